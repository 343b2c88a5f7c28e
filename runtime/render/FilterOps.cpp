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

// One box pass over a line of n values with stride s.
template <typename Get, typename Set>
void boxLine(int n, int r, Get get, Set set, std::vector<int>& tmp) {
    tmp.resize(std::size_t(n));
    int win = 2 * r + 1;
    long sum = 0;
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? get(i) : 0;
    for (int i = 0; i < n; ++i) {
        tmp[std::size_t(i)] = int((sum + win / 2) / win);
        int out = i - r, in = i + r + 1;
        if (out >= 0) sum -= get(out);
        if (in < n) sum += get(in);
    }
    for (int i = 0; i < n; ++i) set(i, tmp[std::size_t(i)]);
}

}  // namespace

int blurPad(double blur, int quality) { return radiusOf(blur) * std::clamp(quality, 1, 15); }

void blurPlane(Plane& p, double blurX, double blurY, int quality) {
    int rx = radiusOf(blurX), ry = radiusOf(blurY);
    quality = std::clamp(quality, 1, 15);
    std::vector<int> tmp;
    for (int q = 0; q < quality; ++q) {
        if (rx > 0)
            for (int y = 0; y < p.h; ++y) {
                std::uint8_t* row = p.v.data() + std::size_t(y) * p.w;
                boxLine(p.w, rx, [row](int i) { return int(row[i]); },
                        [row](int i, int v) { row[i] = std::uint8_t(v); }, tmp);
            }
        if (ry > 0)
            for (int x = 0; x < p.w; ++x) {
                std::uint8_t* col = p.v.data() + x;
                int w = p.w;
                boxLine(p.h, ry, [col, w](int i) { return int(col[std::size_t(i) * w]); },
                        [col, w](int i, int v) { col[std::size_t(i) * w] = std::uint8_t(v); }, tmp);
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
        std::uint32_t r = std::min<std::uint32_t>(ch[2].v[i], a), g = std::min<std::uint32_t>(ch[1].v[i], a),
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
                                   double strength, int quality, bool inner, bool knockout, bool hideObject) {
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
    for (int y = 0; y < out->height(); ++y) {
        std::uint32_t* row = out->row(y);
        for (int x = 0; x < out->width(); ++x) {
            int sx = x - pad, sy = y - pad;  // source coordinates
            std::uint32_t s = (sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height()) ? src.row(sy)[sx] : 0;
            std::uint32_t sa = s >> 24;
            // The cast plane shifted by the distance.
            int cx = sx + castPad - idx, cy = sy + castPad - idy;
            double c = (cx < 0 || cy < 0 || cx >= cast.w || cy >= cast.h) ? (inner ? 255.0 : 0.0)
                                                                        : double(cast.v[std::size_t(cy) * cast.w + cx]);
            c = std::min(255.0, c * strength) * alpha;
            std::uint32_t ca = std::uint32_t(std::lround(c));
            std::uint32_t sh = px::premul((ca << 24) | rgb);
            std::uint32_t result;
            if (inner) {
                std::uint32_t inside = px::scale(sh, sa);  // only within the shape
                if (knockout) result = inside;
                else if (hideObject) result = inside;
                else result = px::over(inside, s);
            } else {
                if (knockout) result = px::scale(sh, 255 - sa);
                else if (hideObject) result = sh;
                else result = px::over(s, sh);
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
