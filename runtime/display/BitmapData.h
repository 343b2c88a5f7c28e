#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace rt {

class DisplayObject;
class BitmapFilter;

// Pixels on the CPU, stored premultiplied ARGB32 (0xAARRGGBB with colour
// channels already multiplied by alpha) so compositing is one multiply-add
// per channel. The public pixel accessors speak straight (unpremultiplied)
// ARGB, as image data is usually written. An opaque bitmap keeps alpha at 255.
//
// Every change bumps version(); views (Bitmap, cached textures) compare
// versions rather than re-reading pixels.
class BitmapData : public std::enable_shared_from_this<BitmapData> {
public:
    BitmapData(int width, int height, bool transparent = true,
               std::uint32_t fillColor = 0xFFFFFFFF);
    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              std::uint32_t fillColor = 0xFFFFFFFF);
    // The largest side decode() accepts, read from the header before decoding.
    static constexpr int kMaxDecodedSide = 8192;
    // PNG or JPEG from bytes; none (with a logged error naming `what`) when
    // unreadable or when its header declares a side beyond kMaxDecodedSide.
    static std::shared_ptr<BitmapData> decode(const void* bytes, std::size_t size,
                                              const std::string& what = "image");
    // The size a PNG or JPEG header declares; false when the bytes are
    // neither or their header is cut short.
    static bool declaredSize(const void* bytes, std::size_t size, std::uint32_t& width,
                             std::uint32_t& height);
    static std::shared_ptr<BitmapData> loadFile(const std::string& path);
    // Straight ARGB32 (0xAARRGGBB) rows with the given stride in pixels.
    static std::shared_ptr<BitmapData> fromStraightArgb(int w, int h, const std::uint32_t* px,
                                                        int stride);

    bool encodePng(std::vector<std::uint8_t>& out) const;
    bool savePng(const std::string& path) const;

    int width() const { return w_; }
    int height() const { return h_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(w_), double(h_)}; }

    std::uint32_t getPixel(int x, int y) const;    // 0xRRGGBB
    std::uint32_t getPixel32(int x, int y) const;  // straight 0xAARRGGBB
    void setPixel(int x, int y, std::uint32_t rgb);
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rectangle& r, std::uint32_t argb);
    // Copies a region; with mergeAlpha the source is composited over the
    // destination instead of replacing it.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                    bool mergeAlpha = false);
    // Renders a display object (and its children) into the bitmap through
    // the stage's drawing path; the object's own transform is ignored.
    void draw(DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
              const Rectangle* clip = nullptr, bool smoothing = false);
    // Draws another bitmap through a matrix.
    void draw(const BitmapData& source, const Matrix& matrix = {},
              const ColorTransform* ct = nullptr, const Rectangle* clip = nullptr,
              bool smoothing = false);
    // With findColor, the bounds of pixels where (pixel & mask) == color;
    // otherwise of pixels where it differs. Colours are straight ARGB.
    Rectangle getColorBoundsRect(std::uint32_t mask, std::uint32_t color,
                                 bool findColor = true) const;
    // Bounds of the pixels that are not fully transparent.
    Rectangle opaqueBounds() const { return getColorBoundsRect(0xFF000000, 0, false); }
    std::shared_ptr<BitmapData> clone() const;
    void colorTransform(const Rectangle& r, const ColorTransform& ct);
    void applyFilter(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                     const BitmapFilter& filter);
    // Scales every pixel's alpha (and so its premultiplied colour).
    void multiplyAlpha(double factor);
    void clear(std::uint32_t argb = 0) { fillRect(rect(), argb); }
    // Replaces the pixels with another bitmap's (sizes may differ).
    void assign(const BitmapData& other);

    // Raw premultiplied pixels; call touch() after writing through them
    // (with the area written, when it is known, so less is redrawn).
    std::uint32_t* pixels() { return px_.data(); }
    const std::uint32_t* pixels() const { return px_.data(); }
    std::uint32_t* row(int y) { return px_.data() + std::size_t(y) * w_; }
    const std::uint32_t* row(int y) const { return px_.data() + std::size_t(y) * w_; }
    void touch() { changed(0, 0, w_, h_); }
    void touch(const Rectangle& area);
    std::uint64_t version() const { return version_; }
    // The area changed after version `since`: false when the changes since
    // then are too many to be told apart (take the whole bitmap then).
    bool changedSince(std::uint64_t since, Rectangle& area) const;

    static std::uint32_t premultiply(std::uint32_t argb);
    static std::uint32_t unpremultiply(std::uint32_t pm);

private:
    int w_, h_;
    bool transparent_;
    std::vector<std::uint32_t> px_;
    std::uint64_t version_ = 1;
    // The areas of the last few changes, by version (version v at v % size).
    struct Change {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    static constexpr std::size_t kChanges = 8;
    std::array<Change, kChanges> changes_{};
    std::uint64_t knownFrom_ = 1;  // changes after this version are in changes_
    void changed(int x0, int y0, int x1, int y1);
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
