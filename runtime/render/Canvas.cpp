/*
 * Draws images, filled polygons and textured triangles into a premultiplied 32-bit bitmap in
 * software. Each drawing method finds the destination pixels it may touch, works out a source
 * colour at each pixel centre, applies the colour transform and blends the result over the target.
 * drawImage() picks the cheapest route the matrix allows, and compositeLayer() goes through it.
 * clip_ limits what is written, while extent_ fixes where stepping and coverage start. Scratch
 * buffers are members that calls overwrite, so one canvas must not draw on two threads at once.
 */
#include "runtime/render/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/render/Pixel.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt {
namespace {

// Sample rows per pixel row in fillPolygons(); with 4 they lie at 0.125, 0.375, 0.625 and 0.875 of
// the pixel's height.
constexpr int kSubRows = 4;

inline std::uint32_t texel(const BitmapData& b, int x, int y) { return b.row(y)[x]; }

// Bilinear sample of premultiplied pixels at (u, v) in pixel space, clamped to [x0,x1)x[y0,y1).
inline std::uint32_t bilinear(const BitmapData& b, double u, double v, int x0, int y0, int x1,
                              int y1) {
    // Texel centres lie at half positions, so the shift makes the whole part name the left texel
    // and the fraction its neighbour's weight: u = 2.75 becomes 2.25, which mixes texel 2 with
    // texel 3 at weight 64 of 256.
    u -= 0.5;
    v -= 0.5;
    double fu = std::floor(u), fv = std::floor(v);
    int ix = int(fu), iy = int(fv);
    std::uint32_t wx = std::uint32_t((u - fu) * 256), wy = std::uint32_t((v - fv) * 256);
    // Neighbours are clamped one by one, so at a border the edge texel is mixed with itself and
    // nothing outside the given region is read.
    int ax = std::clamp(ix, x0, x1 - 1), bx = std::clamp(ix + 1, x0, x1 - 1);
    int ay = std::clamp(iy, y0, y1 - 1), by = std::clamp(iy + 1, y0, y1 - 1);
    std::uint32_t p00 = texel(b, ax, ay), p10 = texel(b, bx, ay), p01 = texel(b, ax, by),
                  p11 = texel(b, bx, by);
    auto lerp = [](std::uint32_t p, std::uint32_t q, std::uint32_t w) {
        std::uint32_t iw = 256 - w;
        // Two channels share one 32-bit word, each with 8 spare bits above it. The weights add up
        // to 256, so a channel reaches at most 255 * 256 = 65280 and cannot spill into the next
        // one.
        std::uint32_t rb = (((p & 0x00FF00FF) * iw + (q & 0x00FF00FF) * w) >> 8) & 0x00FF00FF;
        std::uint32_t ag =
            ((((p >> 8) & 0x00FF00FF) * iw + ((q >> 8) & 0x00FF00FF) * w)) & 0xFF00FF00;
        return ag | rb;
    };
    return lerp(lerp(p00, p10, wx), lerp(p01, p11, wx), wy);
}

// Remainder that is never negative, for n above zero: C++ gives -1 % 5 = -1, which becomes 4 here,
// so a tile also repeats to the left and upwards.
inline int wrap(int v, int n) {
    int r = v % n;
    return r < 0 ? r + n : r;
}

// Returns the premultiplied colour of a paint at a point in canvas coordinates; callers pass pixel
// centres. toPaint takes the point into the paint's own space, where it picks a ramp entry or a
// texel. A Bitmap paint needs a bitmap that is set and not empty, since it is dereferenced here
// and wrap() divides by its size.
std::uint32_t paintAt(const Paint& p, double x, double y) {
    switch (p.kind) {
        case Paint::Kind::Solid:
            return px::premul(p.color);
        case Paint::Kind::Linear: {
            Point q = p.toPaint.transformPoint({x, y});
            // Maps -819.2..819.2 to the ramp's 0..255 with rounding: -819.2 gives entry 0, 0 gives
            // 128 and 819.2 gives 255. The clamp below extends the end colours beyond that range.
            int i = int((q.x + 819.2) / 1638.4 * 255.0 + 0.5);
            return p.ramp[std::clamp(i, 0, 255)];
        }
        case Paint::Kind::Radial: {
            Point q = p.toPaint.transformPoint({x, y});
            // The distance from the origin picks the entry: 0 gives the first, 819.2 and anything
            // farther the last.
            int i = int(std::hypot(q.x, q.y) / 819.2 * 255.0 + 0.5);
            return p.ramp[std::clamp(i, 0, 255)];
        }
        case Paint::Kind::Bitmap: {
            const BitmapData& b = *p.bitmap;
            Point q = p.toPaint.transformPoint({x, y});
            // Smoothing applies only without repeat; a repeated bitmap is read at the nearest
            // texel.
            if (p.smooth && !p.repeat) return bilinear(b, q.x, q.y, 0, 0, b.width(), b.height());
            int ix = int(std::floor(q.x)), iy = int(std::floor(q.y));
            if (p.repeat) {
                ix = wrap(ix, b.width());
                iy = wrap(iy, b.height());
            } else {
                ix = std::clamp(ix, 0, b.width() - 1);
                iy = std::clamp(iy, 0, b.height() - 1);
            }
            return texel(b, ix, iy);
        }
    }
    return 0;
}

}  // namespace

// Smallest whole-pixel rectangle that covers r: x = 1.2 with width 2.5 gives columns 1 up to but
// not including 4. The negated tests also turn a NaN size into an empty rectangle, and the 1e8
// limit keeps the conversion to int in range.
IntRect IntRect::around(const Rectangle& r) {
    if (!(r.width > 0) || !(r.height > 0)) return {};
    auto clampI = [](double v) { return int(std::clamp(v, -1e8, 1e8)); };
    return {clampI(std::floor(r.x)), clampI(std::floor(r.y)), clampI(std::ceil(r.right())),
            clampI(std::ceil(r.bottom()))};
}

Canvas::Canvas(BitmapData& target) : target_(&target) { resetClip(); }

void Canvas::resetClip() { clip_ = extent_ = {0, 0, target_->width(), target_->height()}; }

// Cropping to the target here is what lets the drawing loops index rows and columns without
// further bounds checks.
void Canvas::setClip(const IntRect& r) {
    clip_ = extent_ = r.intersect({0, 0, target_->width(), target_->height()});
}

void Canvas::drawImage(const BitmapData& src, const Rectangle& srcRectIn, const Matrix& m,
                       const ColorTransform& ct, bool smooth) {
    // Cropping to the bitmap first keeps later texel reads inside it, even when the caller asks
    // for a larger part.
    Rectangle srcRect = srcRectIn.intersection(src.rect());
    if (srcRect.isEmpty()) return;
    px::CT c(ct);
    if (c.alphaOnly && c.alpha == 0) return;
    // Steps along a row start at the extent's edge whatever the clip, so a
    // part redrawn alone gets the same pixels as the whole.
    IntRect whole = IntRect::around(m.transformRect(srcRect)).intersect(extent_);
    IntRect dst = whole.intersect(clip_);
    if (dst.empty()) return;
    int sx0 = int(srcRect.x), sy0 = int(srcRect.y);
    int sx1 = int(srcRect.right()), sy1 = int(srcRect.bottom());
    BitmapData& t = *target_;

    bool axisUnit = m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0;
    // With no scaling and a whole-pixel offset each destination pixel matches exactly one source
    // pixel, so rows can be copied or blended without sampling, whatever `smooth` says.
    if (axisUnit && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty)) {
        int ox = int(m.tx), oy = int(m.ty);
        int x0 = std::max(dst.x0, sx0 + ox), x1 = std::min(dst.x1, sx1 + ox);
        int y0 = std::max(dst.y0, sy0 + oy), y1 = std::min(dst.y1, sy1 + oy);
        if (x0 >= x1 || y0 >= y1) return;
        for (int y = y0; y < y1; ++y) {
            const std::uint32_t* s = src.row(y - oy) + (x0 - ox);
            std::uint32_t* d = t.row(y) + x0;
            int n = x1 - x0;
            // Copying replaces the target, which equals blending only when the source is opaque
            // and the colours stay unchanged.
            if (c.identity && (!src.transparent() || src.decodedOpaque())) {
                std::memcpy(d, s, std::size_t(n) * 4);
            } else if (c.identity) {
                px::blendRow(d, s, n);
            } else {
                for (int i = 0; i < n; ++i) px::blendInto(d[i], c.apply(s[i]));
            }
        }
        return;
    }

    Matrix inv = m;
    // A matrix that flattens the picture to a line or a point has no inverse, and nothing is
    // drawn.
    if (!inv.invert()) return;
    if (m.b == 0 && m.c == 0) {
        // Scaled without rotation: source columns and rows are found once per frame.
        int n = dst.x1 - dst.x0;
        if (smooth) {
            drawSmoothScaled(src, inv, dst, sx0, sy0, sx1, sy1, c);
            return;
        }
        colIdx_.resize(std::size_t(n));
        colOk_.resize(std::size_t(n));
        for (int i = 0; i < n; ++i) {
            // Maps the centre of a destination pixel back to a source column. At double size with
            // no offset, pixels 0, 1 and 2 give u = 0.25, 0.75 and 1.25, so columns 0, 0 and 1. A
            // mirrored picture works the same way, with u falling along the row.
            double u = inv.a * (dst.x0 + i + 0.5) + inv.tx;
            // The index is clamped in any case, so this flag is what keeps pixels outside the
            // source part from repeating its edge column.
            colOk_[std::size_t(i)] = u >= sx0 && u < sx1;
            colIdx_[std::size_t(i)] = std::clamp(int(std::floor(u)), sx0, sx1 - 1);
        }
        for (int y = dst.y0; y < dst.y1; ++y) {
            double v = inv.d * (y + 0.5) + inv.ty;
            if (v < sy0 || v >= sy1) continue;
            std::uint32_t* d = t.row(y) + dst.x0;
            const std::uint32_t* srow = src.row(int(v));
            for (int i = 0; i < n; ++i) {
                if (!colOk_[std::size_t(i)]) continue;
                std::uint32_t sp = srow[colIdx_[std::size_t(i)]];
                if (c.identity)
                    px::blendInto(d[i], sp);
                else
                    px::blendInto(d[i], c.apply(sp));
            }
        }
        return;
    }
    for (int y = dst.y0; y < dst.y1; ++y) {
        double u = inv.a * (whole.x0 + 0.5) + inv.c * (y + 0.5) + inv.tx;
        double v = inv.b * (whole.x0 + 0.5) + inv.d * (y + 0.5) + inv.ty;
        std::uint32_t* d = t.row(y);
        // u and v grow by repeated addition, which gathers rounding. Pixels left of dst are
        // therefore stepped over one at a time; jumping straight to dst.x0 could give slightly
        // different values and a visible seam in a partial redraw.
        for (int x = whole.x0; x < dst.x1; ++x, u += inv.a, v += inv.b) {
            if (x < dst.x0 || u < sx0 || v < sy0 || u >= sx1 || v >= sy1) continue;
            std::uint32_t s =
                smooth ? bilinear(src, u, v, sx0, sy0, sx1, sy1) : texel(src, int(u), int(v));
            px::blendInto(d[x], c.apply(s));
        }
    }
}

namespace {

// How much a smoothed sample overlaps its four texels, of 256: left and
// right on the upper row, then on the lower one.
struct Weights {
    // The four add up to 256 exactly, which the 16-bit sums in smoothRowAlpha() depend on.
    std::uint32_t w00, w10, w01, w11;
};
inline Weights weightsOf(std::uint32_t wx, std::uint32_t wy) {
    const std::uint32_t iwx = 256 - wx, iwy = 256 - wy;
    Weights w{(iwx * iwy) >> 8, (wx * iwy) >> 8, (iwx * wy) >> 8, 0};
    // The last weight takes whatever rounding left over. For wx = wy = 1 the others are 254, 0 and
    // 0, so this one is 2; a flat colour thus keeps its exact value.
    w.w11 = 256 - w.w00 - w.w10 - w.w01;
    return w;
}

// One smoothed pixel of a scaled picture: the four texels weighted by
// their overlap, in one rounding, so that every path gives the same value.
inline std::uint32_t weighted(std::uint32_t p00, std::uint32_t p10, std::uint32_t p01,
                              std::uint32_t p11, const Weights& w) {
    std::uint32_t rb = ((p00 & 0x00FF00FF) * w.w00 + (p10 & 0x00FF00FF) * w.w10 +
                        (p01 & 0x00FF00FF) * w.w01 + (p11 & 0x00FF00FF) * w.w11) >>
                       8;
    // Alpha and green are shifted down before the multiplication to make room; the products then
    // already lie in the upper bytes, so unlike red and blue they need no shift back.
    std::uint32_t ag = ((p00 >> 8) & 0x00FF00FF) * w.w00 + ((p10 >> 8) & 0x00FF00FF) * w.w10 +
                       ((p01 >> 8) & 0x00FF00FF) * w.w01 + ((p11 >> 8) & 0x00FF00FF) * w.w11;
    return (ag & 0xFF00FF00) | (rb & 0x00FF00FF);
}

// The two source rows a destination row mixes, and the weight of the lower one in 256ths. Near the
// top or bottom edge both may point to the same row.
struct SmoothRow {
    const std::uint32_t *r0, *r1;
    std::uint32_t wy;
};

// A row of a smoothed picture whose colour transform only scales alpha
// (by `alpha` when Scaled), blended over d. Without branches on clear or
// opaque pixels: a premultiplied pixel with no alpha is all zero, so the
// sum is the same. Per channel the arithmetic is that of weighted(),
// px::scaleFlat() and the blend, so both forms give the same pixels.
template <bool Scaled>
void smoothRowAlpha(std::uint32_t* d, const SmoothRow& r, const Canvas::SmoothColumn* cols,
                    int from, int to, std::uint32_t alpha) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80),
                  full = _mm_set1_epi16(255), a = _mm_set1_epi16(short(alpha));
    // (x * f + 128 + ((x * f + 128) >> 8)) >> 8 on 16-bit lanes: no lane
    // exceeds 16 bits for x and f up to 255.
    auto mul8 = [&](__m128i x, __m128i f) {
        // Rounded division by 255 without a divide: 255 by 255 gives 65153 after the half is
        // added, then 65407, then 255, so full alpha leaves a channel unchanged.
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), half);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // The weighted texels of column i in lanes 0-3 (4-7 hold nothing of use).
    auto sample = [&](int i) {
        const Canvas::SmoothColumn& col = cols[i];
        const Weights w = weightsOf(col.w, r.wy);
        // Lanes 0-3 the channels of the left texel, 4-7 of the right, and
        // their weights alike.
        auto pair = [&](const std::uint32_t* row) {
            // Loads each texel as exactly 4 bytes, so nothing past col.b is read, and widens the
            // channels to 16 bits.
            return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(row[col.a])),
                                                        _mm_cvtsi32_si128(int(row[col.b]))),
                                     zero);
        };
        auto spread = [](std::uint32_t left, std::uint32_t right) {
            // Turns two weights into eight lanes: left, right becomes left, left, right, right,
            // and then four of each, to line up with the channels from pair(). A weight may be
            // 256, which is why it needs more than a byte.
            __m128i w = _mm_cvtsi32_si128(int(left | (right << 16)));
            w = _mm_unpacklo_epi16(w, w);
            return _mm_unpacklo_epi32(w, w);
        };
        // The lanes hold unsigned values up to 65280, since the weights total 256. Shifting by 8
        // bytes lays the right texel's lanes over the left's, so one more addition completes the
        // four-texel sum.
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(pair(r.r0), spread(w.w00, w.w10)),
                                    _mm_mullo_epi16(pair(r.r1), spread(w.w01, w.w11)));
        return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_si128(sum, 8)), 8);
    };
    // Two pixels at a time: lanes 0-3 the first, 4-7 the second.
    auto lay = [&](__m128i s, __m128i dv) {
        if constexpr (Scaled) s = mul8(s, a);
        // Copies each pixel's alpha, in lanes 3 and 7, over all four of its lanes, so that one
        // subtraction gives the target's factor for every channel.
        __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)),
                                         _MM_SHUFFLE(3, 3, 3, 3));
        dv = mul8(_mm_unpacklo_epi8(dv, zero), _mm_sub_epi16(full, sa));
        return _mm_packus_epi16(_mm_add_epi16(s, dv), zero);
    };
    int i = from;
    for (; i + 2 <= to; i += 2) {
        __m128i s = _mm_unpacklo_epi64(sample(i), sample(i + 1));
        __m128i out = lay(s, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i), out);
    }
    // An odd last pixel is loaded and stored as 4 bytes, so the pixel after the run is neither
    // read nor written.
    if (i < to)
        d[i] = std::uint32_t(_mm_cvtsi128_si32(lay(sample(i), _mm_cvtsi32_si128(int(d[i])))));
#else
    for (int i = from; i < to; ++i) {
        const Canvas::SmoothColumn& col = cols[i];
        std::uint32_t sp =
            weighted(r.r0[col.a], r.r0[col.b], r.r1[col.a], r.r1[col.b], weightsOf(col.w, r.wy));
        if constexpr (Scaled) sp = px::scaleFlat(sp, alpha);
        // Plain addition of whole words works because a premultiplied channel never exceeds its
        // alpha: with alpha 100 the source adds at most 100 and the scaled target at most 155, so
        // no channel carries into the next.
        d[i] = sp + px::scaleFlat(d[i], 255 - (sp >> 24));
    }
#endif
}

}  // namespace

// Smooth drawing for matrices that scale or mirror without rotating. The source columns and
// weights are the same in each row, so they are worked out once into smoothCols_, and a row then
// needs only its two source rows and a vertical weight. dst must lie inside the target, because
// pixels are addressed directly.
void Canvas::drawSmoothScaled(const BitmapData& src, const Matrix& inv, const IntRect& dst, int sx0,
                              int sy0, int sx1, int sy1, const px::CT& c) {
    int n = dst.x1 - dst.x0;
    smoothCols_.resize(std::size_t(n));
    SmoothColumn* cols = smoothCols_.data();
    // A column samples the picture where its centre falls inside it; the
    // centres move one way along a row, so those columns are one run.
    int from = n, to = 0;
    for (int i = 0; i < n; ++i) {
        double u = inv.a * (dst.x0 + i + 0.5) + inv.tx;
        if (u >= sx0 && u < sx1) {
            from = std::min(from, i);
            to = i + 1;
        }
        double uu = u - 0.5, f = std::floor(uu);
        // At double size pixel 1 has u = 0.75, so texels 0 and 1 mix with weight 64 on the second.
        // Pixel 0 has u = 0.25, whose left neighbour would be -1; the clamps make both texels 0
        // and the weight no longer matters.
        cols[i].w = std::uint32_t((uu - f) * 256);
        cols[i].a = std::clamp(int(f), sx0, sx1 - 1);
        cols[i].b = std::clamp(int(f) + 1, sx0, sx1 - 1);
    }
    // No column centre falls inside the source part, as can happen when a picture shrinks to less
    // than a pixel.
    if (from >= to) return;
    const std::uint32_t* spx = src.pixels();
    const std::size_t sw = std::size_t(src.width());
    BitmapData& t = *target_;
    std::uint32_t* tpx = t.pixels();
    const std::size_t tw = std::size_t(t.width());
    for (int y = dst.y0; y < dst.y1; ++y) {
        double v = inv.d * (y + 0.5) + inv.ty;
        // Tests the row's centre by the half-open rule used for columns, so pictures that share an
        // edge do not both claim a row whose centre lies on it.
        if (v < sy0 || v >= sy1) continue;
        double vv = v - 0.5, fv = std::floor(vv);
        int iy = int(fv);
        SmoothRow r{spx + std::size_t(std::clamp(iy, sy0, sy1 - 1)) * sw,
                    spx + std::size_t(std::clamp(iy + 1, sy0, sy1 - 1)) * sw,
                    std::uint32_t((vv - fv) * 256)};
        std::uint32_t* d = tpx + std::size_t(y) * tw + dst.x0;
        // With an unchanged alpha the row function drops its scaling step at compile time, so the
        // 255 passed here is not used.
        if (c.alphaOnly && c.identity) {
            smoothRowAlpha<false>(d, r, cols, from, to, 255);
        } else if (c.alphaOnly) {
            smoothRowAlpha<true>(d, r, cols, from, to, c.alpha);
        } else {
            for (int i = from; i < to; ++i) {
                const SmoothColumn& col = cols[i];
                std::uint32_t p00 = r.r0[col.a], p10 = r.r0[col.b], p01 = r.r1[col.a],
                              p11 = r.r1[col.b];
                if ((p00 | p10 | p01 | p11) == 0) continue;
                px::blendInto(d[i], c.apply(weighted(p00, p10, p01, p11, weightsOf(col.w, r.wy))));
            }
        }
    }
}

// Fills closed outlines with antialiased edges. Outlines become a list of edges sorted by their
// top; each pixel row is crossed at kSubRows heights, the spans inside the shape add coverage per
// column, and the paint is blended by that coverage. All polygons take part in one winding count,
// so an inner outline can cut a hole.
void Canvas::fillPolygons(const std::vector<std::vector<Point>>& polys, const Paint& paint,
                          const ColorTransform& ct, bool nonZero) {
    // Always stored top to bottom, with y0 < y1; x0 belongs to y0 and slope is the change of x per
    // unit of y. dir keeps the original direction, 1 for down and -1 for up, for the winding
    // count.
    struct Edge {
        double x0, y0, y1, slope;
        int dir;
    };
    std::vector<Edge> edges;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (auto& poly : polys) {
        std::size_t n = poly.size();
        if (n < 3) continue;
        for (std::size_t i = 0; i < n; ++i) {
            // The modulo joins the last point to the first, so callers need not repeat the
            // starting point.
            Point a = poly[i], b = poly[(i + 1) % n];
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) ||
                !std::isfinite(b.y))
                return;
            minX = std::min(minX, a.x);
            maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y);
            maxY = std::max(maxY, a.y);
            // A level edge crosses no sample row and would divide by zero in the slope; its points
            // still count towards the bounds above.
            if (a.y == b.y) continue;
            int dir = 1;
            if (a.y > b.y) {
                std::swap(a, b);
                dir = -1;
            }
            edges.push_back({a.x, a.y, b.y, (b.x - a.x) / (b.y - a.y), dir});
        }
    }
    if (edges.empty()) return;
    // Coverage is measured from the extent's edge, drawn only inside the clip.
    IntRect box = IntRect::around({minX, minY, maxX - minX, maxY - minY}).intersect(extent_);
    IntRect out = box.intersect(clip_);
    if (out.empty()) return;
    px::CT c(ct);
    if (c.alphaOnly && c.alpha == 0) return;
    // A clear colour may be skipped only when the transform touches nothing but alpha; one that
    // changes colours could make it visible.
    if (paint.kind == Paint::Kind::Solid && (paint.color >> 24) == 0 && c.alphaOnly)
        return;  // invisible
    // A whole-pixel axis-aligned rectangle needs no coverage pass.
    if (polys.size() == 1 && polys[0].size() == 4) {
        const auto& q = polys[0];
        bool axis =
            (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x) ||
            (q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y);
        bool whole = minX == std::floor(minX) && maxX == std::floor(maxX) &&
                     minY == std::floor(minY) && maxY == std::floor(maxY);
        if (axis && whole) {
            BitmapData& t = *target_;
            bool solid = paint.kind == Paint::Kind::Solid;
            std::uint32_t p0 = solid ? c.apply(px::premul(paint.color)) : 0;
            for (int y = out.y0; y < out.y1; ++y) {
                std::uint32_t* d = t.row(y);
                // An opaque result hides what was there, so the row is overwritten without
                // blending.
                if (solid && (p0 >> 24) == 255) {
                    std::fill(d + out.x0, d + out.x1, p0);
                    continue;
                }
                for (int x = out.x0; x < out.x1; ++x)
                    px::blendInto(d[x], solid ? p0 : c.apply(paintAt(paint, x + 0.5, y + 0.5)));
            }
            return;
        }
    }
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    int width = box.x1 - box.x0;
    const int cx0 = out.x0 - box.x0, cx1 = out.x1 - box.x0;  // the columns drawn
    cov_.assign(std::size_t(width) + 1, 0.f);
    std::vector<std::pair<double, int>> xs;
    std::vector<const Edge*> active;
    // Sample rows only move down and edges are sorted by top, so one pass over the list suffices.
    // Edges that begin above the clip all enter on the first row, and those already ended are
    // removed before use.
    std::size_t next = 0;
    const float step = 1.f / kSubRows;
    bool solid = paint.kind == Paint::Kind::Solid;
    std::uint32_t solidPx = solid ? c.apply(px::premul(paint.color)) : 0;
    BitmapData& t = *target_;

    for (int y = out.y0; y < out.y1; ++y) {
        // An empty range: it stays that way when no span reaches the drawn columns, and the row is
        // then skipped.
        int lo = width, hi = -1;
        for (int s = 0; s < kSubRows; ++s) {
            double sy = y + (s + 0.5) / kSubRows;
            while (next < edges.size() && edges[next].y0 <= sy) active.push_back(&edges[next++]);
            // An edge counts from y0 up to but not including y1, so where two edges meet at a
            // point on a sample row only one is crossed when the outline runs on downwards.
            active.erase(std::remove_if(active.begin(), active.end(),
                                        [sy](const Edge* e) { return e->y1 <= sy; }),
                         active.end());
            xs.clear();
            for (const Edge* e : active)
                if (e->y0 <= sy) xs.push_back({e->x0 + (sy - e->y0) * e->slope, e->dir});
            std::sort(xs.begin(), xs.end());
            int wind = 0;
            for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                wind += xs[i].second;
                // Where two outlines of the same direction overlap the count is 2: filled under
                // the non-zero rule, a hole under the even-odd rule.
                bool inside = nonZero ? wind != 0 : (wind & 1) != 0;
                if (!inside) continue;
                // Spans are cut to the box only after counting, because a crossing left of the box
                // still decides whether its first column is inside.
                double xa = std::max(xs[i].first, double(box.x0)) - box.x0;
                double xb = std::min(xs[i + 1].first, double(box.x1)) - box.x0;
                if (xb <= xa) continue;
                int ia = int(xa), ib = int(xb);
                if (ib < cx0 || ia >= cx1) continue;
                lo = std::min(lo, std::max(ia, cx0));
                hi = std::max(hi, std::min(ib, cx1 - 1));
                // Coverage is exact across the width and sampled in height. A span from 2.25 to
                // 4.5 on one sample row adds 0.1875 to column 2, 0.25 to column 3 and 0.125 to
                // column 4; one that begins and ends in the same column adds just its width times
                // step.
                if (ia == ib) {
                    cov_[ia] += float(xb - xa) * step;
                    continue;
                }
                if (ia >= cx0) cov_[ia] += float(ia + 1 - xa) * step;
                for (int k = std::max(ia + 1, cx0), kEnd = std::min(ib, cx1); k < kEnd; ++k)
                    cov_[k] += step;
                if (ib < cx1) cov_[ib] += float(xb - ib) * step;
            }
        }
        if (hi < lo) continue;
        std::uint32_t* d = t.row(y) + box.x0;
        for (int k = lo; k <= hi; ++k) {
            float cv = cov_[k];
            if (cv <= 0.002f) {
                cov_[k] = 0;
                continue;
            }
            // Cleared while it is read, so the buffer is all zero again for the next row without
            // wiping its full width.
            cov_[k] = 0;
            // Float sums may end just short of 1, so near-full coverage counts as full; 0.5 gives
            // 128.
            std::uint32_t a = cv >= 0.998f ? 255u : std::uint32_t(cv * 255.f + 0.5f);
            std::uint32_t p = solid ? solidPx : c.apply(paintAt(paint, box.x0 + k + 0.5, y + 0.5));
            px::blendInto(d[k], px::scale(p, a));
        }
        cov_[std::size_t(width)] = 0;
    }
}

// Draws each group of three indices as a textured triangle. A pixel is covered when its centre
// lies on the inner side of all three edges, and the same edge values, divided by the area, become
// the weights of the corners. Triples with an index out of range, a w not above zero or almost no
// area are skipped, and one or two leftover indices are ignored.
void Canvas::drawTriangles(const BitmapData& tex, const std::vector<TexVertex>& verts,
                           const std::vector<int>& indices, const ColorTransform& ct, bool smooth) {
    px::CT c(ct);
    if (c.alphaOnly && c.alpha == 0) return;
    BitmapData& t = *target_;
    int tw = tex.width(), th = tex.height();
    if (tw <= 0 || th <= 0) return;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        int ia = indices[i], ib = indices[i + 1], ic = indices[i + 2];
        int n = int(verts.size());
        if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
        TexVertex A = verts[ia], B = verts[ib], C = verts[ic];
        if (!(A.w > 0) || !(B.w > 0) || !(C.w > 0)) continue;
        double area = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
        if (!(std::fabs(area) > 1e-9)) continue;
        // Swapping two corners gives every triangle the same turn, so inside is positive for each
        // edge whichever way the caller ordered them.
        if (area < 0) {
            std::swap(B, C);
            area = -area;
        }
        Rectangle bb(std::min({A.x, B.x, C.x}), std::min({A.y, B.y, C.y}), 0, 0);
        bb.width = std::max({A.x, B.x, C.x}) - bb.x;
        bb.height = std::max({A.y, B.y, C.y}) - bb.y;
        // clip_ is enough here: each pixel is computed from its own coordinates, with nothing
        // carried along the row, so a partial redraw gives the same values.
        IntRect box = IntRect::around(bb).intersect(clip_);
        if (box.empty()) continue;
        double qa = 1 / A.w, qb = 1 / B.w, qc = 1 / C.w;
        // Edge function e(P) for edge P0->P1: (P1-P0) x (P-P0); positive inside.
        auto edge = [](const TexVertex& p0, const TexVertex& p1, double x, double y) {
            return (p1.x - p0.x) * (y - p0.y) - (p1.y - p0.y) * (x - p0.x);
        };
        // Top-left rule so that shared edges are drawn once.
        auto bias = [](const TexVertex& p0, const TexVertex& p1) {
            double dy = p1.y - p0.y, dx = p1.x - p0.x;
            // With y growing downwards and a positive area the corners run clockwise on screen, so
            // an edge going up is a left one and a level edge going right is a top one.
            bool topLeft = dy < 0 || (dy == 0 && dx > 0);
            return topLeft ? 0.0 : -1e-9;
        };
        double bBC = bias(B, C), bCA = bias(C, A), bAB = bias(A, B);
        for (int y = box.y0; y < box.y1; ++y) {
            double py = y + 0.5;
            std::uint32_t* d = t.row(y);
            for (int x = box.x0; x < box.x1; ++x) {
                double pxc = x + 0.5;
                double w0 = edge(B, C, pxc, py), w1 = edge(C, A, pxc, py), w2 = edge(A, B, pxc, py);
                if (w0 + bBC < 0 || w1 + bCA < 0 || w2 + bAB < 0) continue;
                if ((w0 == 0 && bBC < 0) || (w1 == 0 && bCA < 0) || (w2 == 0 && bAB < 0)) continue;
                double l0 = w0 / area, l1 = w1 / area, l2 = w2 / area;
                // u and v are not linear across the triangle when the w differ, but u/w, v/w and
                // 1/w are, so those are mixed and then divided. Halfway between u = 0 with w = 1
                // and u = 100 with w = 4, q is 0.625 and u is 12.5 / 0.625 = 20, not 50.
                double q = l0 * qa + l1 * qb + l2 * qc;
                double u = (l0 * A.u * qa + l1 * B.u * qb + l2 * C.u * qc) / q;
                double v = (l0 * A.v * qa + l1 * B.v * qb + l2 * C.v * qc) / q;
                std::uint32_t s;
                if (smooth) {
                    s = bilinear(tex, u, v, 0, 0, tw, th);
                } else {
                    s = texel(tex, std::clamp(int(std::floor(u)), 0, tw - 1),
                              std::clamp(int(std::floor(v)), 0, th - 1));
                }
                px::blendInto(d[x], c.apply(s));
            }
        }
    }
}

// The offsets are whole numbers and there is no scaling, so drawImage() takes its unsampled route
// and the layer's pixels arrive unshifted; parts beyond the clip are cut off, negative offsets
// included.
void Canvas::compositeLayer(const BitmapData& layer, int dx, int dy, const ColorTransform& ct) {
    drawImage(layer, layer.rect(), Matrix(1, 0, 0, 1, dx, dy), ct, false);
}

}  // namespace rt
