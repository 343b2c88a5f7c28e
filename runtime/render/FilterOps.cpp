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

// (sum + win / 2) / win as a multiply and a shift. With mul = (2^k + e) / win
// the result is exact while the largest sum times e stays below 2^k. Small
// windows fit 16 bits (eight values to a vector step), most the rest 32,
// and a 32-bit shift over 64 bits covers every window.
constexpr std::uint32_t kMostValue = 255;
template <int K>
bool fits(int win) {
    const std::uint64_t w = std::uint64_t(win), mul = ((std::uint64_t(1) << K) + w - 1) / w;
    const std::uint64_t e = mul * w - (std::uint64_t(1) << K), most = kMostValue * w + w / 2;
    return most * e < (std::uint64_t(1) << K);
}
template <int K>
std::uint64_t multiplier(int win) {
    return ((std::uint64_t(1) << K) + std::uint64_t(win) - 1) / std::uint64_t(win);
}
struct Avg16 {
    std::uint16_t half, mul;
    explicit Avg16(int win)
        : half(std::uint16_t(win / 2)), mul(std::uint16_t(multiplier<16>(win))) {}
    std::uint8_t operator()(std::uint16_t sum) const {
        return std::uint8_t((std::uint32_t(std::uint16_t(sum + half)) * mul) >> 16);
    }
};
struct Avg32 {
    std::uint32_t half, mul;
    explicit Avg32(int win)
        : half(std::uint32_t(win / 2)), mul(std::uint32_t(multiplier<20>(win))) {}
    std::uint8_t operator()(std::uint32_t sum) const {
        return std::uint8_t(((sum + half) * mul) >> 20);
    }
};
struct Avg64 {
    std::uint32_t half;
    std::uint64_t mul;
    explicit Avg64(int win) : half(std::uint32_t(win / 2)), mul(multiplier<32>(win)) {}
    std::uint8_t operator()(std::uint32_t sum) const {
        return std::uint8_t((std::uint64_t(sum + half) * mul) >> 32);
    }
};

struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    void add(int y, int a, int b) {
        x0 = std::min(x0, a);
        x1 = std::max(x1, b);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
};
constexpr Box kNothing{1 << 30, 1 << 30, 0, 0};

// Adds the span of values other than zero in row y (read through `value`).
template <class T, class V>
void addRow(Box& b, int y, const T* row, int n, V value) {
    unsigned any = 0;
    for (int x = 0; x < n; ++x) any |= value(row[x]);
    if (!any) return;
    int a = 0, e = n;
    while (!value(row[a])) ++a;
    while (!value(row[e - 1])) --e;
    b.add(y, a, e);
}

Box occupied(const Plane& p) {
    Box b = kNothing;
    for (int y = 0; y < p.h; ++y)
        addRow(b, y, p.v.data() + std::size_t(y) * p.w, p.w,
               [](std::uint8_t v) { return unsigned(v); });
    return b;
}

// Where the pixels that are not clear lie.
Box occupied(const BitmapData& b) {
    Box box = kNothing;
    for (int y = 0; y < b.height(); ++y)
        addRow(box, y, b.row(y), b.width(), [](std::uint32_t p) { return unsigned(p >> 24); });
    return box;
}

// Two buffers of the blur's final box with a margin of the radius on every
// side. Every pass reads one and writes the other within the box as it has
// grown; outside it both stay zero, as the margins do, so windows need no
// bounds and values past the plane's edges count as zero.
struct Work {
    std::vector<std::uint8_t> a, b;
    std::vector<std::uint32_t> wide;
    std::vector<std::uint16_t> narrow;
};
Work& work() {
    thread_local Work w;  // kept: a blur of a small text allocates nothing
    return w;
}

struct Grid {
    int stride, ox, oy;  // buffer column and row of plane (0, 0)
    std::size_t at(int x, int y) const {
        return std::size_t(y + oy) * std::size_t(stride) + std::size_t(x + ox);
    }
};

// A window of 2R + 1 columns summed in registers.
template <int R>
void taps(const std::uint8_t* src, std::uint8_t* dst, const Grid& g, const Box& box, int nx0,
          int nx1, const Avg16& avg) {
    const int count = nx1 - nx0;
    for (int y = box.y0; y < box.y1; ++y) {
        const std::uint8_t* s = src + g.at(nx0, y);
        std::uint8_t* o = dst + g.at(nx0, y);
        for (int i = 0; i < count; ++i) {
            std::uint16_t sum = 0;
            for (int k = -R; k <= R; ++k) sum = std::uint16_t(sum + s[i + k]);
            o[i] = avg(sum);
        }
    }
}
constexpr int kMostTapRadius = 4;
using Taps = void (*)(const std::uint8_t*, std::uint8_t*, const Grid&, const Box&, int, int,
                      const Avg16&);
Taps tapsFor(int r) {
    static constexpr Taps kTaps[] = {taps<0>, taps<1>, taps<2>, taps<3>, taps<4>};
    return kTaps[r];
}

// The rows of `box` blurred across into columns nx0 .. nx1 - 1: windows
// small enough for 16-bit sums add their columns up, eight values a vector
// step; larger ones take the difference of prefix sums.
template <class A, class S>
void acrossPass(const std::uint8_t* src, std::uint8_t* dst, const Grid& g, const Box& box, int nx0,
                int nx1, int r, const A& avg, std::vector<S>& acc) {
    const int count = nx1 - nx0;
    if constexpr (sizeof(S) == 2) {
        if (r <= kMostTapRadius) {
            tapsFor(r)(src, dst, g, box, nx0, nx1, avg);
            return;
        }
        acc.resize(std::size_t(count));
        S* sum = acc.data();
        for (int y = box.y0; y < box.y1; ++y) {
            const std::uint8_t* s = src + g.at(nx0, y);
            std::fill(sum, sum + count, S(0));
            for (int k = -r; k <= r; ++k)
                for (int i = 0; i < count; ++i) sum[i] = S(sum[i] + s[i + k]);
            std::uint8_t* o = dst + g.at(nx0, y);
            for (int i = 0; i < count; ++i) o[i] = avg(sum[i]);
        }
        return;
    }
    acc.resize(std::size_t(count) + 2 * std::size_t(r) + 1);
    S* pre =
        acc.data();  // pre[t] = the sum of the row's values from nx0 - r up to before nx0 - r + t
    pre[0] = 0;
    for (int y = box.y0; y < box.y1; ++y) {
        const std::uint8_t* s = src + g.at(nx0 - r, y);
        S run = 0;
        for (int t = 0; t < count + 2 * r; ++t) pre[t + 1] = run = S(run + s[t]);
        std::uint8_t* o = dst + g.at(nx0, y);
        for (int i = 0; i < count; ++i) o[i] = avg(S(pre[i + 2 * r + 1] - pre[i]));
    }
}

// The columns of `box` blurred down into rows ny0 .. ny1 - 1, all columns
// together: a running sum per column, a row in and a row out per step.
template <class A, class S>
void downPass(const std::uint8_t* src, std::uint8_t* dst, const Grid& g, const Box& box, int ny0,
              int ny1, int r, const A& avg, std::vector<S>& acc) {
    const int n = box.x1 - box.x0;
    acc.assign(std::size_t(n), S(0));
    S* sum = acc.data();
    for (int y = ny0 - r; y <= ny0 + r; ++y) {
        const std::uint8_t* s = src + g.at(box.x0, y);
        for (int x = 0; x < n; ++x) sum[x] = S(sum[x] + s[x]);
    }
    for (int y = ny0; y + 1 < ny1; ++y) {
        std::uint8_t* o = dst + g.at(box.x0, y);
        const std::uint8_t *in = src + g.at(box.x0, y + r + 1), *out = src + g.at(box.x0, y - r);
        for (int x = 0; x < n; ++x) {
            o[x] = avg(sum[x]);
            sum[x] = S(sum[x] + in[x] - out[x]);
        }
    }
    std::uint8_t* o = dst + g.at(box.x0, ny1 - 1);  // the last row: no window after it
    for (int x = 0; x < n; ++x) o[x] = avg(sum[x]);
}

// One direction's pass with the narrowest exact average for its window.
using Pass = void (*)(const std::uint8_t*, std::uint8_t*, const Grid&, const Box&, int, int, int,
                      Work&);
template <bool kAcross, class A, class S>
void passWith(const std::uint8_t* src, std::uint8_t* dst, const Grid& g, const Box& box, int n0,
              int n1, int r, Work& w) {
    std::vector<S>& acc = [&]() -> std::vector<S>& {
        if constexpr (sizeof(S) == 2)
            return w.narrow;
        else
            return w.wide;
    }();
    if constexpr (kAcross)
        acrossPass(src, dst, g, box, n0, n1, r, A(2 * r + 1), acc);
    else
        downPass(src, dst, g, box, n0, n1, r, A(2 * r + 1), acc);
}
template <bool kAcross>
Pass passFor(int r) {
    if (fits<16>(2 * r + 1)) return passWith<kAcross, Avg16, std::uint16_t>;
    if (fits<20>(2 * r + 1)) return passWith<kAcross, Avg32, std::uint32_t>;
    return passWith<kAcross, Avg64, std::uint32_t>;
}

// Each pass is a box of 2r + 1 values (none past the plane's edges count)
// rounded to 8 bits, across then down. Outside the box holding values other
// than zero every pass gives zero, and the box grows by the radius with
// each pass, clipped to the plane.
Box blurBox(Plane& p, Box box, int rx, int ry, int quality) {
    const int w = p.w, h = p.h;
    const Box f{std::max(0, box.x0 - rx * quality), std::max(0, box.y0 - ry * quality),
                std::min(w, box.x1 + rx * quality), std::min(h, box.y1 + ry * quality)};
    const Grid g{f.x1 - f.x0 + 2 * rx, rx - f.x0, ry - f.y0};
    const std::size_t size = std::size_t(g.stride) * std::size_t(f.y1 - f.y0 + 2 * ry);
    Work& wk = work();
    wk.a.assign(size, 0);
    wk.b.assign(size, 0);
    std::uint8_t* src = wk.a.data();
    std::uint8_t* dst = wk.b.data();
    for (int y = box.y0; y < box.y1; ++y)
        std::copy_n(p.v.data() + std::size_t(y) * w + box.x0, box.x1 - box.x0,
                    src + g.at(box.x0, y));
    const Pass across = rx > 0 ? passFor<true>(rx) : nullptr,
               down = ry > 0 ? passFor<false>(ry) : nullptr;
    // A pass grows the box along its direction: [lo, hi) within [0, limit).
    auto step = [&](Pass pass, int r, int& lo, int& hi, int limit) {
        const int n0 = std::max(0, lo - r), n1 = std::min(limit, hi + r);
        pass(src, dst, g, box, n0, n1, r, wk);
        lo = n0;
        hi = n1;
        std::swap(src, dst);
    };
    for (int q = 0; q < quality; ++q) {
        if (across) step(across, rx, box.x0, box.x1, w);
        if (down) step(down, ry, box.y0, box.y1, h);
    }
    for (int y = box.y0; y < box.y1; ++y)
        std::copy_n(src + g.at(box.x0, y), box.x1 - box.x0,
                    p.v.data() + std::size_t(y) * w + box.x0);
    return box;
}

// Blurs the plane whose values other than zero lie in `box`; gives the box
// they may lie in afterwards.
Box blurIn(Plane& p, Box box, double blurX, double blurY, int quality) {
    const int rx = radiusOf(blurX), ry = radiusOf(blurY);
    if (p.w <= 0 || p.h <= 0 || (rx == 0 && ry == 0) || box.empty()) return box;
    return blurBox(p, box, rx, ry, std::clamp(quality, 1, 15));
}

}  // namespace

int blurPad(double blur, int quality) { return radiusOf(blur) * std::clamp(quality, 1, 15); }

void blurPlane(Plane& p, double blurX, double blurY, int quality) {
    blurIn(p, occupied(p), blurX, blurY, quality);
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
    const int w = b.width(), h = b.height();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = b.row(y);
        std::uint8_t* o = p.v.data() + std::size_t(y + pad) * p.w + pad;
        for (int x = 0; x < w; ++x) o[x] = std::uint8_t(row[x] >> 24);
    }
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
    const Box sbox = occupied(src);
    Box cbox{sbox.x0 + castPad, sbox.y0 + castPad, sbox.x1 + castPad, sbox.y1 + castPad};
    if (inner) {
        for (auto& v : cast.v) v = std::uint8_t(255 - v);
        cbox = occupied(cast);
    }
    cbox = blurIn(cast, cbox, blurX, blurY, quality);

    auto out = BitmapData::create(src.width() + 2 * pad, src.height() + 2 * pad, true, 0);
    std::uint32_t rgb = color & 0xFFFFFF;
    // The shadow's pixel for every value of the cast plane.
    std::uint32_t shade[256];
    for (int v = 0; v < 256; ++v) {
        double c = std::min(255.0, v * strength) * alpha;
        shade[v] = px::premul((std::uint32_t(std::lround(c)) << 24) | rgb);
    }
    ox = -pad;
    oy = -pad;
    if (!inner) {
        // The cast plane lies on the output shifted by the offset; both are
        // clear (shade[0] is) outside the blurred box and the source.
        const int x0 = std::max(0, cbox.x0 + idx), x1 = std::min(out->width(), cbox.x1 + idx);
        for (int y = std::max(0, cbox.y0 + idy); y < std::min(out->height(), cbox.y1 + idy); ++y) {
            std::uint32_t* row = out->row(y);
            const std::uint8_t* crow = cast.v.data() + std::size_t(y - idy) * cast.w;
            for (int x = x0; x < x1; ++x) row[x] = shade[crow[x - idx]];
        }
        // Clear source pixels leave the shadow as it is in every mode.
        if (!hideObject || knockout)
            for (int sy = sbox.y0; sy < sbox.y1; ++sy) {
                const std::uint32_t* s = src.row(sy);
                std::uint32_t* row = out->row(sy + pad) + pad;
                if (knockout)
                    for (int x = sbox.x0; x < sbox.x1; ++x)
                        row[x] = px::scale(row[x], 255 - (s[x] >> 24));
                else
                    for (int x = sbox.x0; x < sbox.x1; ++x) row[x] = px::over(s[x], row[x]);
            }
        out->touch();
        return out;
    }
    const std::uint32_t outside = shade[255];
    for (int y = 0; y < out->height(); ++y) {
        std::uint32_t* row = out->row(y);
        const std::uint32_t* srow = src.row(y);
        const int cy = y + castPad - idy;
        const std::uint8_t* crow =
            cy >= 0 && cy < cast.h ? cast.v.data() + std::size_t(cy) * cast.w : nullptr;
        for (int x = 0; x < out->width(); ++x) {
            const int cx = x + castPad - idx;
            std::uint32_t s = srow[x];
            std::uint32_t sh = crow && cx >= 0 && cx < cast.w ? shade[crow[cx]] : outside;
            std::uint32_t inside = px::scale(sh, s >> 24);  // only within the shape
            row[x] = knockout || hideObject ? inside : px::over(inside, s);
        }
    }
    out->touch();
    return out;
}

}  // namespace rt::filterops
