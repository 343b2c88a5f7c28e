#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Matrix.h"

namespace rt {

namespace px {
struct CT;
}

// How a filled area is coloured.
struct Paint {
    enum class Kind { Solid, Linear, Radial, Bitmap };
    Kind kind = Kind::Solid;
    std::uint32_t color = 0xFF000000;  // straight ARGB (solid)
    std::vector<std::uint32_t> ramp;   // 256 premultiplied entries (gradients)
    std::shared_ptr<BitmapData> bitmap;
    Matrix toPaint;  // device pixel -> gradient or bitmap space
    bool repeat = true;
    bool smooth = false;
};

struct IntRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // half-open
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    IntRect intersect(const IntRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    bool intersects(const IntRect& o) const { return !intersect(o).empty(); }
    // The smallest rectangle holding both (an empty one adds nothing).
    IntRect united(const IntRect& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    IntRect grown(int by) const {
        return empty() ? *this : IntRect{x0 - by, y0 - by, x1 + by, y1 + by};
    }
    long long area() const { return empty() ? 0 : (long long)(x1 - x0) * (y1 - y0); }
    bool operator==(const IntRect& o) const = default;
    static IntRect around(const Rectangle& r);
};

// A vertex of a textured triangle: device position, texture position in
// pixels and the perspective divisor w (1 for flat drawing).
struct TexVertex {
    double x, y, u, v, w = 1;
};

// The one software drawing path: every backend, BitmapData::draw and the
// filter caches composite through it into a premultiplied BitmapData.
class Canvas {
public:
    explicit Canvas(BitmapData& target);

    BitmapData& target() { return *target_; }
    // Where drawing may land at all (the target, or the clip set on it).
    const IntRect& extent() const { return extent_; }
    // Where drawing lands now: the extent, or a part of it being redrawn.
    const IntRect& clip() const { return clip_; }
    void setClip(const IntRect& r);
    void resetClip();
    // Limits drawing to a part of the extent. The pixels drawn there are
    // exactly those a drawing of the whole extent would give.
    void restrictTo(const IntRect& r) { clip_ = extent_.intersect(r); }
    void unrestrict() { clip_ = extent_; }

    // Draws srcRect of src through m (source pixels -> device pixels).
    void drawImage(const BitmapData& src, const Rectangle& srcRect, const Matrix& m,
                   const ColorTransform& ct, bool smooth);
    // Fills polygons given in device coordinates.
    void fillPolygons(const std::vector<std::vector<Point>>& polys, const Paint& paint,
                      const ColorTransform& ct, bool nonZero = false);
    void drawTriangles(const BitmapData& tex, const std::vector<TexVertex>& verts,
                       const std::vector<int>& indices, const ColorTransform& ct, bool smooth);
    // Composites a premultiplied layer of the same kind at an integer offset.
    void compositeLayer(const BitmapData& layer, int dx, int dy, const ColorTransform& ct);

    // Where a column of a smoothed, scaled picture samples it.
    struct SmoothColumn {
        int a, b;         // the two source columns
        std::uint32_t w;  // the weight of b, of 256
    };

private:
    BitmapData* target_;
    IntRect extent_, clip_;
    std::vector<float> cov_;
    std::vector<int> colIdx_;
    std::vector<SmoothColumn> smoothCols_;
    std::vector<char> colOk_;
    void drawSmoothScaled(const BitmapData& src, const Matrix& inv, const IntRect& dst, int sx0,
                          int sy0, int sx1, int sy1, const px::CT& c);
};

}  // namespace rt
