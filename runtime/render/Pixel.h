#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/display/ColorTransform.h"

// Premultiplied ARGB32 helpers shared by the drawing code.
namespace rt::px {

inline std::uint32_t mul8(std::uint32_t x, std::uint32_t a) {
    std::uint32_t t = x * a + 128;
    return ((t >> 8) + t) >> 8;
}

// Scales all four channels of a premultiplied pixel by a (0..255).
inline std::uint32_t scale(std::uint32_t p, std::uint32_t a) {
    if (a >= 255) return p;
    if (a == 0) return 0;
    std::uint32_t rb = (p & 0x00FF00FF) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FF) * a + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return ag | rb;
}

// scale() without its shortcuts, which give the same pixels: for pictures
// small enough that their edges make the branches unpredictable.
inline std::uint32_t scaleFlat(std::uint32_t p, std::uint32_t a) {
    std::uint32_t rb = (p & 0x00FF00FF) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t ag = ((p >> 8) & 0x00FF00FF) * a + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00FF00FF)) & 0xFF00FF00;
    return ag | rb;
}

// Source over destination, both premultiplied.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    if (sa == 0) return d;
    return s + scale(d, 255 - sa);
}

inline void blendInto(std::uint32_t& d, std::uint32_t s) {
    std::uint32_t sa = s >> 24;
    if (sa == 255)
        d = s;
    else if (sa != 0)
        d = s + scale(d, 255 - sa);
}

// blendInto over a row; runs of clear or opaque source pixels, common in
// pictures with transparent surroundings, are passed or copied four at a time.
inline void blendRow(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2], e = s[i + 3];
        if (((a | b | c | e) >> 24) == 0) continue;
        if (((a & b & c & e) >> 24) == 255) {
            d[i] = a;
            d[i + 1] = b;
            d[i + 2] = c;
            d[i + 3] = e;
            continue;
        }
        blendInto(d[i], a);
        blendInto(d[i + 1], b);
        blendInto(d[i + 2], c);
        blendInto(d[i + 3], e);
    }
    for (; i < n; ++i) blendInto(d[i], s[i]);
}

inline std::uint32_t premul(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    return (a << 24) | (mul8((argb >> 16) & 0xFF, a) << 16) | (mul8((argb >> 8) & 0xFF, a) << 8) |
           mul8(argb & 0xFF, a);
}

inline std::uint32_t unpremul(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (ch((p >> 16) & 0xFF) << 16) | (ch((p >> 8) & 0xFF) << 8) | ch(p & 0xFF);
}

// A colour transform prepared for the inner loops.
struct CT {
    bool identity = true;
    bool alphaOnly = true;
    std::uint32_t alpha = 255;  // alpha-only factor
    ColorTransform t;
    CT() = default;
    explicit CT(const ColorTransform& c) : t(c) {
        identity = c.isIdentity();
        alphaOnly = c.alphaOnly();
        alpha =
            static_cast<std::uint32_t>(std::clamp(std::lround(c.alphaMultiplier * 255), 0L, 255L));
    }
    std::uint32_t apply(std::uint32_t p) const {
        if (identity) return p;
        if (alphaOnly) return scale(p, alpha);
        return premul(t.apply(unpremul(p)));
    }
};

}  // namespace rt::px
