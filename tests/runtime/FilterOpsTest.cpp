// The blur and the shadow take shortcuts (only the occupied box is worked
// on, windows are summed in vector steps, divisions become multiplies);
// these tests hold them to the plain definition, value for value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/render/FilterOps.h"
#include "runtime/render/Pixel.h"

using namespace rt;
using rt::filterops::Plane;

namespace {

int radius(double blur) {
    return blur >= 2 ? std::min(127, int(std::lround(std::min(blur, 255.0) / 2))) : 0;
}

// Box blurs of 2r + 1 values, rows then columns, each pass rounded to 8
// bits; values past the plane's edges count as zero.
void plainBlur(Plane& p, double blurX, double blurY, int quality) {
    const int rx = radius(blurX), ry = radius(blurY);
    auto pass = [&](int r, bool across) {
        if (r == 0) return;
        std::vector<std::uint8_t> out(p.v.size());
        const int win = 2 * r + 1;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                int sum = 0;
                for (int k = -r; k <= r; ++k) sum += across ? p.at(x + k, y) : p.at(x, y + k);
                out[std::size_t(y) * p.w + x] = std::uint8_t((sum + win / 2) / win);
            }
        p.v = out;
    };
    for (int q = 0; q < std::clamp(quality, 1, 15); ++q) {
        pass(rx, true);
        pass(ry, false);
    }
}

// Deterministic test values: noise, a solid block, a frame on the plane's
// edges, or sparse dots; `holes` of every few values left zero.
Plane pattern(int w, int h, int kind, unsigned seed) {
    Plane p;
    p.w = w;
    p.h = h;
    p.v.resize(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const std::uint8_t noise = std::uint8_t(seed >> 16);
            std::uint8_t v = 0;
            switch (kind) {
                case 0:
                    v = (seed >> 24) % 3 ? noise : 0;
                    break;
                case 1:
                    v = x > w / 3 && x < 2 * w / 3 && y > h / 3 && y < 2 * h / 3 ? 255 : 0;
                    break;
                case 2:
                    v = x == 0 || y == 0 || x == w - 1 || y == h - 1 ? noise : 0;
                    break;
                default:
                    v = (seed >> 24) % 11 == 0 ? 255 : 0;
                    break;
            }
            p.v[std::size_t(y) * w + x] = v;
        }
    return p;
}

struct BlurCase {
    int w, h, kind;
    double blurX, blurY;
    int quality;
};

// Radii from none to the largest, through every way a window is summed
// and averaged; quality outside 1..15; blurs that reach the plane's edges.
const BlurCase kBlurs[] = {
    {9, 7, 0, 1.5, 1.5, 3}, {20, 12, 0, 2, 2, 1},   {40, 16, 1, 3, 3, 8},   {23, 31, 0, 4, 9, 2},
    {17, 9, 2, 8, 0, 3},    {30, 25, 3, 0, 8, 4},   {33, 21, 1, 13, 11, 2}, {45, 30, 0, 15, 15, 1},
    {50, 20, 3, 17, 40, 2}, {70, 14, 0, 300, 3, 1}, {12, 60, 2, 3, 130, 2}, {1, 1, 0, 6, 6, 16},
    {25, 5, 0, 5, 5, 0},    {64, 3, 1, 60, 4, 15},
};

TEST(FilterOpsTest, BlurEqualsPlainBoxBlurs) {
    for (const auto& c : kBlurs) {
        Plane fast = pattern(c.w, c.h, c.kind, unsigned(c.w * 131 + c.h));
        Plane plain = fast;
        filterops::blurPlane(fast, c.blurX, c.blurY, c.quality);
        plainBlur(plain, c.blurX, c.blurY, c.quality);
        EXPECT_EQ(fast.v, plain.v) << c.w << "x" << c.h << " kind " << c.kind << " blur " << c.blurX
                                   << "," << c.blurY << " quality " << c.quality;
    }
}

// The shadow by its definition: the blurred alpha (or, inner, its
// complement) shifted, coloured, then combined with the source per mode.
std::shared_ptr<BitmapData> plainShadow(const BitmapData& src, double dx, double dy,
                                        std::uint32_t color, double alpha, double blur,
                                        double strength, int quality, bool inner, bool knockout,
                                        bool hideObject) {
    const int reach =
        filterops::blurPad(blur, quality) + int(std::ceil(std::max(std::fabs(dx), std::fabs(dy))));
    const int pad = inner ? 0 : reach, castPad = inner ? reach : pad;
    Plane cast = filterops::alphaOf(src, castPad);
    if (inner)
        for (auto& v : cast.v) v = std::uint8_t(255 - v);
    plainBlur(cast, blur, blur, quality);
    auto out = BitmapData::create(src.width() + 2 * pad, src.height() + 2 * pad, true, 0);
    const int idx = int(std::lround(dx)), idy = int(std::lround(dy));
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) {
            const int sx = x - pad, sy = y - pad, cx = sx + castPad - idx, cy = sy + castPad - idy;
            const bool inCast = cx >= 0 && cy >= 0 && cx < cast.w && cy < cast.h;
            const int v = inCast ? cast.at(cx, cy) : inner ? 255 : 0;
            const double a = std::min(255.0, v * strength) * alpha;
            const std::uint32_t sh =
                px::premul((std::uint32_t(std::lround(a)) << 24) | (color & 0xFFFFFF));
            const bool inSrc = sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height();
            const std::uint32_t s = inSrc ? src.row(sy)[sx] : 0, sa = s >> 24;
            std::uint32_t r;
            if (inner)
                r = knockout || hideObject ? px::scale(sh, sa) : px::over(px::scale(sh, sa), s);
            else
                r = knockout ? px::scale(sh, 255 - sa) : hideObject ? sh : px::over(s, sh);
            out->row(y)[x] = r;
        }
    return out;
}

TEST(FilterOpsTest, ShadowEqualsItsDefinitionInEveryMode) {
    // A small picture with clear margins, soft and solid parts, like text.
    auto src = BitmapData::create(26, 14, true, 0);
    Plane a = pattern(26, 14, 0, 7);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 26; ++x) {
            const std::uint32_t v = x > 4 && x < 21 && y > 3 && y < 11 ? a.at(x, y) : 0;
            src->row(y)[x] = px::premul((v << 24) | 0x3080F0);
        }
    struct Case {
        double dx, dy, blur, strength;
        int quality;
        bool inner, knockout, hideObject;
    };
    const Case cases[] = {
        {0, 0, 3, 5, 8, false, false, false},     {2.8, 2.8, 4, 1, 1, false, false, false},
        {-3.4, 1.2, 6, 2, 2, false, true, false}, {1, -2, 2, 1, 3, false, false, true},
        {0, 0, 0, 1, 1, false, false, false},     {3, 0, 5, 1.5, 2, true, false, false},
        {-2, 2, 3, 1, 1, true, true, false},      {0, 3, 4, 1, 2, true, false, true},
    };
    for (const auto& c : cases) {
        int ox = 0, oy = 0;
        auto fast = filterops::shadow(*src, ox, oy, c.dx, c.dy, 0x102030, 0.8, c.blur, c.blur,
                                      c.strength, c.quality, c.inner, c.knockout, c.hideObject);
        auto plain = plainShadow(*src, c.dx, c.dy, 0x102030, 0.8, c.blur, c.strength, c.quality,
                                 c.inner, c.knockout, c.hideObject);
        ASSERT_EQ(fast->width(), plain->width());
        ASSERT_EQ(fast->height(), plain->height());
        EXPECT_EQ(ox, (fast->width() - src->width()) / -2);
        int differ = 0;
        for (int y = 0; y < fast->height(); ++y)
            for (int x = 0; x < fast->width(); ++x) differ += fast->row(y)[x] != plain->row(y)[x];
        EXPECT_EQ(differ, 0) << "shift " << c.dx << "," << c.dy << " blur " << c.blur << " inner "
                             << c.inner << " knockout " << c.knockout << " hide " << c.hideObject;
    }
}

}  // namespace
