#include "runtime/render/FilterOps.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Pixel.h"

namespace rt::filterops {
namespace {

int radiusOf(double blur) {
    if (!(blur >= 2)) return 0;
    return std::min(127, int(std::lround(std::min(blur, 255.0) / 2)));
}

// (sum + win / 2) / win as a multiply and a shift, exact for every sum a
// window of 8-bit values can reach (checked, as the loops rely on it).
struct Average {
    std::uint32_t half, mul;
    static constexpr int kShift = 20;
    explicit Average(int win)
        : half(std::uint32_t(win / 2)),
          mul(((1u << kShift) + std::uint32_t(win) - 1) / std::uint32_t(win)) {
        for (std::uint32_t sum = 0; sum <= 255u * std::uint32_t(win); ++sum)
            if ((*this)(sum) != (sum + half) / std::uint32_t(win)) {
                mul = 0;  // never happens for windows up to 255
                break;
            }
        win_ = std::uint32_t(win);
    }
    std::uint32_t operator()(std::uint32_t sum) const {
        return mul ? ((sum + half) * mul) >> kShift : (sum + half) / win_;
    }
    std::uint32_t win_ = 1;
};

}  // namespace

int blurPad(double blur, int quality) { return radiusOf(blur) * std::clamp(quality, 1, 15); }

// Each pass is a running sum of 2r + 1 values (none past the edges count):
// rows through their prefix sums, then all columns together a row at a
// time. Only the box holding values other than zero is worked on; it grows
// by the radius with each pass, and outside it every pass gives zero.
void blurPlane(Plane& p, double blurX, double blurY, int quality) {
    int rx = radiusOf(blurX), ry = radiusOf(blurY);
    quality = std::clamp(quality, 1, 15);
    const int w = p.w, h = p.h;
    if (w <= 0 || h <= 0 || (rx == 0 && ry == 0)) return;
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = p.v.data() + std::size_t(y) * w;
        int a = 0, b = w;
        while (a < w && row[a] == 0) ++a;
        if (a == w) continue;
        while (row[b - 1] == 0) --b;
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x1 <= x0) return;  // all zero stays all zero
    // Outside the box both planes stay zero: what is written lies inside it.
    std::vector<std::uint8_t> out(p.v.size(), 0);
    const Average avgX(2 * rx + 1), avgY(2 * ry + 1);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(w));
    std::vector<std::uint32_t> prefix(static_cast<std::size_t>(w) + 1);
    for (int q = 0; q < quality; ++q) {
        if (rx > 0) {
            const int nx0 = std::max(0, x0 - rx), nx1 = std::min(w, x1 + rx);
            std::uint32_t* pre = prefix.data();  // pre[i - x0] = sum of row[x0 .. i - 1]
            for (int y = y0; y < y1; ++y) {
                const std::uint8_t* row = p.v.data() + std::size_t(y) * w;
                std::uint8_t* o = out.data() + std::size_t(y) * w;
                pre[0] = 0;
                for (int i = x0; i < x1; ++i) pre[i - x0 + 1] = pre[i - x0] + row[i];
                for (int i = nx0; i < nx1; ++i) {
                    const int a = std::max(i - rx, x0), b = std::min(i + rx + 1, x1);
                    o[i] = std::uint8_t(avgX(b > a ? pre[b - x0] - pre[a - x0] : 0));
                }
            }
            x0 = nx0;
            x1 = nx1;
            p.v.swap(out);
        }
        if (ry > 0) {
            const int ny0 = std::max(0, y0 - ry), ny1 = std::min(h, y1 + ry);
            const int n = x1 - x0;
            std::uint32_t* sm = sums.data();
            std::fill(sm, sm + n, 0u);
            auto rowAt = [&](int y) { return p.v.data() + std::size_t(y) * w + x0; };
            // The window of row y is [y - ry, y + ry], of which rows y0 .. y1 - 1 count.
            for (int i = y0; i < std::min(y1, ny0 + ry + 1); ++i) {
                const std::uint8_t* r = rowAt(i);
                for (int x = 0; x < n; ++x) sm[x] += r[x];
            }
            for (int y = ny0; y < ny1; ++y) {
                std::uint8_t* o = out.data() + std::size_t(y) * w + x0;
                for (int x = 0; x < n; ++x) o[x] = std::uint8_t(avgY(sm[x]));
                if (y - ry >= y0 && y - ry < y1) {
                    const std::uint8_t* r = rowAt(y - ry);
                    for (int x = 0; x < n; ++x) sm[x] -= r[x];
                }
                if (y + ry + 1 >= y0 && y + ry + 1 < y1) {
                    const std::uint8_t* r = rowAt(y + ry + 1);
                    for (int x = 0; x < n; ++x) sm[x] += r[x];
                }
            }
            y0 = ny0;
            y1 = ny1;
            p.v.swap(out);
        }
    }
}

void blurPixels(BitmapData& b, double blurX, double blurY, int quality) {
    if (radiusOf(blurX) == 0 && radiusOf(blurY) == 0) return;
    Plane ch[4];
    for (int c = 0; c < 4; ++c) {
        ch[c].w = b.width();
        ch[c].h = b.height();
        ch[c].v.resize(std::size_t(b.width()) * b.height());
    }
    const std::uint32_t* px = b.pixels();
    for (std::size_t i = 0; i < ch[0].v.size(); ++i)
        for (int c = 0; c < 4; ++c) ch[c].v[i] = std::uint8_t(px[i] >> (8 * c));
    for (auto& c : ch) blurPlane(c, blurX, blurY, quality);
    std::uint32_t* out = b.pixels();
    for (std::size_t i = 0; i < ch[0].v.size(); ++i) {
        std::uint32_t a = ch[3].v[i];
        // Premultiplied channels never exceed alpha after rounding.
        std::uint32_t r = std::min<std::uint32_t>(ch[2].v[i], a),
                      g = std::min<std::uint32_t>(ch[1].v[i], a),
                      bl = std::min<std::uint32_t>(ch[0].v[i], a);
        out[i] = (a << 24) | (r << 16) | (g << 8) | bl;
    }
    b.touch();
}

Plane alphaOf(const BitmapData& b, int pad) {
    Plane p;
    p.w = b.width() + 2 * pad;
    p.h = b.height() + 2 * pad;
    p.v.assign(std::size_t(p.w) * p.h, 0);
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            p.v[std::size_t(y + pad) * p.w + x + pad] = std::uint8_t(b.row(y)[x] >> 24);
    return p;
}

std::shared_ptr<BitmapData> shadow(const BitmapData& src, int& ox, int& oy, double dx, double dy,
                                   std::uint32_t color, double alpha, double blurX, double blurY,
                                   double strength, int quality, bool inner, bool knockout,
                                   bool hideObject) {
    alpha = std::clamp(std::isfinite(alpha) ? alpha : 1.0, 0.0, 1.0);
    strength = std::clamp(std::isfinite(strength) ? strength : 1.0, 0.0, 255.0);
    int blurP = std::max(blurPad(blurX, quality), blurPad(blurY, quality));
    int shift = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    int pad = inner ? 0 : blurP + shift;
    int idx = int(std::lround(dx)), idy = int(std::lround(dy));

    // The shape that casts: the source's alpha (outer) or its complement (inner).
    int castPad = inner ? blurP + shift : pad;
    Plane cast = alphaOf(src, castPad);
    if (inner)
        for (auto& v : cast.v) v = std::uint8_t(255 - v);
    blurPlane(cast, blurX, blurY, quality);

    auto out = BitmapData::create(src.width() + 2 * pad, src.height() + 2 * pad, true, 0);
    std::uint32_t rgb = color & 0xFFFFFF;
    // The shadow's pixel for every value of the cast plane.
    std::uint32_t shade[256];
    for (int v = 0; v < 256; ++v) {
        double c = std::min(255.0, v * strength) * alpha;
        shade[v] = px::premul((std::uint32_t(std::lround(c)) << 24) | rgb);
    }
    const std::uint32_t outside = shade[inner ? 255 : 0];
    for (int y = 0; y < out->height(); ++y) {
        std::uint32_t* row = out->row(y);
        const int sy = y - pad, cy = sy + castPad - idy;  // source and cast plane rows
        const std::uint32_t* srow = sy >= 0 && sy < src.height() ? src.row(sy) : nullptr;
        const std::uint8_t* crow =
            cy >= 0 && cy < cast.h ? cast.v.data() + std::size_t(cy) * cast.w : nullptr;
        for (int x = 0; x < out->width(); ++x) {
            const int sx = x - pad, cx = sx + castPad - idx;
            std::uint32_t s = srow && sx >= 0 && sx < src.width() ? srow[sx] : 0;
            std::uint32_t sh = crow && cx >= 0 && cx < cast.w ? shade[crow[cx]] : outside;
            std::uint32_t sa = s >> 24;
            std::uint32_t result;
            if (inner) {
                std::uint32_t inside = px::scale(sh, sa);  // only within the shape
                if (knockout)
                    result = inside;
                else if (hideObject)
                    result = inside;
                else
                    result = px::over(inside, s);
            } else {
                if (knockout)
                    result = px::scale(sh, 255 - sa);
                else if (hideObject)
                    result = sh;
                else
                    result = px::over(s, sh);
            }
            row[x] = result;
        }
    }
    ox = -pad;
    oy = -pad;
    out->touch();
    return out;
}

}  // namespace rt::filterops
