/*
 * Software drawing on a buffer of floating-point pixels with premultiplied alpha, meaning that
 * colour channels already include the factor alpha. Shapes, glows, gradients and pictures all end
 * in blendPixel, which clips and composites, while shading, blur and fading change the stored
 * pixels directly. Resizing, cropping and silhouettes build a new image. The two save methods go
 * through toBytes, which divides the alpha out again. Pixel centres lie at half coordinates, hence
 * the recurring 0.5.
 */
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>

#include "Fmath.h"
#include "Rng.h"

namespace tools {

using namespace fmath;

// Premultiplies on the way in: 0xFF0000 with alpha 0.5 becomes {0.5, 0, 0, 0.5}. Bits above the
// low 24 are ignored.
Rgba rgb(uint32_t hex, float alpha) {
    return {((hex >> 16) & 255) / 255.0f * alpha, ((hex >> 8) & 255) / 255.0f * alpha,
            (hex & 255) / 255.0f * alpha, alpha};
}

// Interpolating premultiplied values keeps a fully transparent neighbour from bleeding its colour
// in. t is not clamped.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

void Image::clear(Rgba c) { std::fill(px_.begin(), px_.end(), c); }

void Image::verticalGradient(Rgba top, Rgba bottom, int y0, int y1) {
    // Clamping before t is computed fits the whole gradient to the visible rows instead of cutting
    // part of it off.
    y0 = std::max(0, y0);
    y1 = std::min(h_, y1);
    for (int y = y0; y < y1; ++y) {
        // Dividing by one less than the row count makes the last row exactly the bottom colour:
        // over 250 rows, row 249 gets t = 1. A single row would divide by zero, so it takes the
        // top colour.
        float t = y1 - y0 > 1 ? static_cast<float>(y - y0) / (y1 - y0 - 1) : 0.f;
        Rgba c = mix(top, bottom, t);
        for (int x = 0; x < w_; ++x) blendPixel(x, y, c, 1);
    }
}

void Image::blendPixel(int x, int y, Rgba c, float cov) {
    // Clipping here lets callers pass coordinates outside the image.
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || cov <= 0) return;
    Rgba& d = at(x, y);
    // Source-over for premultiplied colour, so c is scaled by coverage but not by its alpha again.
    // Half-transparent white {0.5, 0.5, 0.5, 0.5} over opaque black gives 0.5 grey with alpha 1.
    float k = 1 - c.a * cov;
    d.r = c.r * cov + d.r * k;
    d.g = c.g * cov + d.g * k;
    d.b = c.b * cov + d.b * k;
    d.a = c.a * cov + d.a * k;
}

void Image::fillEllipse(double cx, double cy, double rx, double ry, Rgba c) {
    if (rx <= 0 || ry <= 0) return;
    // The extra pixel on each side leaves room for the soft edge.
    int x0 = std::max(0, static_cast<int>(floorD(cx - rx - 1)));
    int x1 = std::min(w_ - 1, static_cast<int>(floorD(cx + rx + 1)));
    int y0 = std::max(0, static_cast<int>(floorD(cy - ry - 1)));
    int y1 = std::min(h_ - 1, static_cast<int>(floorD(cy + ry + 1)));
    double m = std::min(rx, ry);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            // Approximates the distance to the edge in pixels, negative inside. For a circle of
            // radius 20, a pixel centre 20.25 away has d = 0.25 and coverage 0.25. In a stretched
            // ellipse the smaller radius sets the scale, so the edge is somewhat softer at the
            // ends of the long axis.
            double d = (sqrtD(dx * dx + dy * dy) - 1) * m;
            float cov = static_cast<float>(clamp01(0.5 - d));
            if (cov > 0) blendPixel(x, y, c, cov);
        }
}

// Scanline fill with the even-odd rule: four sample lines per pixel row, each with exact
// horizontal coverage. Coverage is summed for the whole row before blending, so a pixel is
// composited once and not four times.
void Image::fillPolygon(const std::vector<Pt>& pts, Rgba c) {
    if (pts.size() < 3) return;
    double minY = pts[0].y, maxY = pts[0].y;
    for (const Pt& p : pts) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int y0 = std::max(0, static_cast<int>(floorD(minY)));
    int y1 = std::min(h_ - 1, static_cast<int>(floorD(maxY)));
    std::vector<float> cov(static_cast<size_t>(w_) + 2);
    std::vector<double> xs;
    const int sub = 4;
    for (int y = y0; y <= y1; ++y) {
        std::fill(cov.begin(), cov.end(), 0.f);
        // An empty range to begin with, so a row that no span touches blends nothing.
        int lo = w_, hi = -1;
        for (int s = 0; s < sub; ++s) {
            double sy = y + (s + 0.5) / sub;
            xs.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Pt& a = pts[i];
                const Pt& b = pts[(i + 1) % pts.size()];
                // Including one end of the edge and excluding the other counts a vertex shared by
                // two edges once, which keeps the crossings in pairs. Horizontal edges never
                // qualify, so the division below can't be by zero.
                if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            // After sorting, the inside lies between crossings 0 and 1, 2 and 3, and so on.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                double xa = std::max(0.0, xs[i]), xb = std::min(static_cast<double>(w_), xs[i + 1]);
                if (xb <= xa) continue;
                int ia = static_cast<int>(floorD(xa)), ib = static_cast<int>(floorD(xb));
                lo = std::min(lo, ia);
                hi = std::max(hi, std::min(ib, w_ - 1));
                float wgt = 1.0f / sub;
                if (ia == ib) {
                    cov[ia] += static_cast<float>(xb - xa) * wgt;
                } else {
                    // A span from 2.5 to 5.25 adds 0.5 to pixel 2, 1 to pixels 3 and 4 and 0.25 to
                    // pixel 5, each times the quarter weight of a sample line.
                    cov[ia] += static_cast<float>(ia + 1 - xa) * wgt;
                    for (int x = ia + 1; x < ib; ++x) cov[x] += wgt;
                    // A span clipped at the right border ends at ib == w_, which is no pixel.
                    if (ib < w_) cov[ib] += static_cast<float>(xb - ib) * wgt;
                }
            }
        }
        // The cap absorbs rounding when the four quarter weights are added up.
        for (int x = lo; x <= hi; ++x) blendPixel(x, y, c, std::min(1.f, cov[x]));
    }
}

// The far edges are exclusive for whole numbers: y from 40 to 48 fills rows 40 to 47. Fractional
// edges come out partly covered.
void Image::fillRect(double x0, double y0, double x1, double y1, Rgba c) {
    fillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, c);
}

void Image::glow(double cx, double cy, double radius, Rgba c) {
    int x0 = std::max(0, static_cast<int>(cx - radius)),
        x1 = std::min(w_ - 1, static_cast<int>(cx + radius));
    int y0 = std::max(0, static_cast<int>(cy - radius)),
        y1 = std::min(h_ - 1, static_cast<int>(cy + radius));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double d = sqrtD(dx * dx + dy * dy) / radius;
            if (d >= 1) continue;
            // Squaring makes the light fall off fast from the centre: halfway out a quarter is
            // left, and nothing at the radius.
            double f = (1 - d) * (1 - d);
            blendPixel(x, y, c, static_cast<float>(f));
        }
}

// Bilinear lookup. The half-pixel shift makes u = 2.5 hit pixel 2 exactly, with fx = 0.
static Rgba sample(const Image& s, double u, double v) {
    u -= 0.5;
    v -= 0.5;
    int x = static_cast<int>(floorD(u)), y = static_cast<int>(floorD(v));
    float fx = static_cast<float>(u - x), fy = static_cast<float>(v - y);
    auto get = [&](int xx, int yy) -> Rgba {
        // Positions outside count as transparent, so the borders of a turned or scaled picture
        // fade out smoothly.
        if (xx < 0 || yy < 0 || xx >= s.width() || yy >= s.height()) return {};
        return s.at(xx, yy);
    };
    Rgba a = get(x, y), b = get(x + 1, y), c = get(x, y + 1), d = get(x + 1, y + 1);
    return mix(mix(a, b, fx), mix(c, d, fx), fy);
}

// Walks the destination pixels and maps each back into the source, which leaves no holes at any
// angle or scale.
void Image::draw(const Image& src, const DrawOp& op) {
    if (src.empty() || op.scale <= 0) return;
    double ca = cosD(op.angle), sa = sinD(op.angle);
    double hw = src.width() * op.scale / 2, hh = src.height() * op.scale / 2;
    // Half the size of the upright box around the turned picture; at a quarter turn width and
    // height trade places.
    double ex = std::abs(ca) * hw + std::abs(sa) * hh, ey = std::abs(sa) * hw + std::abs(ca) * hh;
    int x0 = std::max(0, static_cast<int>(floorD(op.cx - ex - 1)));
    int x1 = std::min(w_ - 1, static_cast<int>(floorD(op.cx + ex + 1)));
    int y0 = std::max(0, static_cast<int>(floorD(op.cy - ey - 1)));
    int y1 = std::min(h_ - 1, static_cast<int>(floorD(op.cy + ey + 1)));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            double dx = x + 0.5 - op.cx, dy = y + 0.5 - op.cy;
            // Undoes the rotation and then the scale, giving an offset from the source centre.
            double u = (ca * dx + sa * dy) / op.scale, v = (-sa * dx + ca * dy) / op.scale;
            // Mirrors in source space, so the picture is flipped first and turned afterwards.
            if (op.flip) u = -u;
            Rgba c = sample(src, u + src.width() / 2.0, v + src.height() / 2.0);
            if (c.a <= 0.0005f) continue;
            float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            c.r = lum + (c.r - lum) * op.saturation;
            c.g = lum + (c.g - lum) * op.saturation;
            c.b = lum + (c.b - lum) * op.saturation;
            if (op.tintAmount > 0) {
                // Scaling the tint by brightness keeps the picture's light and dark parts visible.
                // The brightness is already premultiplied, so the tint gets its share of alpha
                // with it.
                float l2 = std::min(1.f, lum * 1.15f);
                c.r += (op.tint.r * l2 - c.r) * op.tintAmount;
                c.g += (op.tint.g * l2 - c.g) * op.tintAmount;
                c.b += (op.tint.b * l2 - c.b) * op.tintAmount;
            }
            // Keeps each channel within alpha, as premultiplied colour requires. It must happen
            // before op.alpha is applied, which then scales all four channels alike.
            c.r = std::clamp(c.r * op.brightness, 0.f, c.a);
            c.g = std::clamp(c.g * op.brightness, 0.f, c.a);
            c.b = std::clamp(c.b * op.brightness, 0.f, c.a);
            c.r *= op.alpha;
            c.g *= op.alpha;
            c.b *= op.alpha;
            c.a *= op.alpha;
            blendPixel(x, y, c, 1);
        }
}

// Picks a smaller level so that bilinear sampling doesn't skip source pixels: scale 0.2 becomes
// 0.4 on level 1 and 0.8 on level 2. levels must hold at least one image, each half the size of
// the one before. op is a copy, so the caller's scale is untouched.
void Image::drawMip(const std::vector<Image>& levels, DrawOp op) {
    size_t level = 0;
    while (op.scale < 0.5 && level + 1 < levels.size()) {
        op.scale *= 2;
        ++level;
    }
    draw(levels[level], op);
}

void Image::drawAt(const Image& src, int ox, int oy, float alpha) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            Rgba c = src.at(x, y);
            c.r *= alpha;
            c.g *= alpha;
            c.b *= alpha;
            c.a *= alpha;
            blendPixel(ox + x, oy + y, c, 1);
        }
}

// Hashes the four surrounding lattice points to values from 0 to 1 and blends them with a smooth
// curve, so there are no visible creases at cell borders. The same position and seed give the same
// value.
double valueNoise(double x, double y, uint32_t seed) {
    int xi = static_cast<int>(floorD(x)), yi = static_cast<int>(floorD(y));
    double fx = smooth(x - xi), fy = smooth(y - yi);
    auto h = [&](int a, int b) { return (hash3(a, b, seed) & 0xFFFF) / 65535.0; };
    return lerp(lerp(h(xi, yi), h(xi + 1, yi), fx), lerp(h(xi, yi + 1), h(xi + 1, yi + 1), fx), fy);
}

// Adds layers of finer and weaker noise, then divides by the summed weights (0.9375 for four
// octaves) to stay within 0 to 1. Needs at least one octave, or that sum is zero.
double fbm(double x, double y, uint32_t seed, int octaves) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * valueNoise(x, y, seed + i * 7919u);
        norm += amp;
        x *= 2.03;
        y *= 2.03;
        amp *= 0.5;
    }
    return sum / norm;
}

void Image::noiseShade(double cell, float amount, uint32_t seed, int y0, int y1) {
    // A negative y1 means down to the bottom of the image.
    if (y1 < 0) y1 = h_;
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
        for (int x = 0; x < w_; ++x) {
            float n = static_cast<float>(fbm(x / cell, y / cell, seed, 4)) - 0.5f;
            // n runs from -0.5 to 0.5, so an amount of 0.2 scales brightness between 0.8 and 1.2.
            float k = 1 + amount * n * 2;
            Rgba& p = at(x, y);
            p.r = std::clamp(p.r * k, 0.f, p.a);
            p.g = std::clamp(p.g * k, 0.f, p.a);
            p.b = std::clamp(p.b * k, 0.f, p.a);
        }
}

void Image::vignette(float strength) {
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            double dx = (x - w_ / 2.0) / (w_ / 2.0), dy = (y - h_ / 2.0) / (h_ / 2.0);
            // Distances are relative to half the image size. Nothing changes while the squared
            // distance is below 0.35, and the full strength applies from 1.55 on, short of the
            // corners at 2. Alpha stays as it is.
            float k = 1 - strength * static_cast<float>(smooth((dx * dx + dy * dy - 0.35) / 1.2));
            Rgba& p = at(x, y);
            p.r *= k;
            p.g *= k;
            p.b *= k;
        }
}

// Averages along rows and then along columns, which equals a square window but reads 2 * (2r + 1)
// pixels instead of (2r + 1) squared.
void Image::boxBlur(int r) {
    if (r <= 0) return;
    std::vector<Rgba> tmp(px_.size());
    auto pass = [&](bool horiz) {
        int n = horiz ? w_ : h_, m = horiz ? h_ : w_;
        for (int j = 0; j < m; ++j) {
            for (int i = 0; i < n; ++i) {
                Rgba s{};
                int cnt = 0;
                for (int k = std::max(0, i - r); k <= std::min(n - 1, i + r); ++k) {
                    const Rgba& p = horiz ? at(k, j) : at(j, k);
                    s.r += p.r;
                    s.g += p.g;
                    s.b += p.b;
                    s.a += p.a;
                    ++cnt;
                }
                // Divides by the full window even where it overhangs the border, so the outside
                // counts as transparent. With r = 1, the first pixel of an opaque row keeps two
                // thirds of its alpha.
                float inv = 1.0f / (2 * r + 1);
                (void)cnt;
                Rgba o{s.r * inv, s.g * inv, s.b * inv, s.a * inv};
                tmp[horiz ? static_cast<size_t>(j) * w_ + i : static_cast<size_t>(i) * w_ + j] = o;
            }
        }
        // Hands the result of the first pass to the second as input; the old pixels left in tmp
        // are overwritten completely.
        px_.swap(tmp);
    };
    pass(true);
    pass(false);
}

void Image::multiplyAlpha(float a) {
    for (Rgba& p : px_) {
        p.r *= a;
        p.g *= a;
        p.b *= a;
        p.a *= a;
    }
}

// Leaves alpha alone, so a k above 1 could push colour past alpha and break the premultiplied
// form.
void Image::darken(float k) {
    for (Rgba& p : px_) {
        p.r *= k;
        p.g *= k;
        p.b *= k;
    }
}

Image Image::halved() const {
    Image o(std::max(1, w_ / 2), std::max(1, h_ / 2));
    for (int y = 0; y < o.h_; ++y)
        for (int x = 0; x < o.w_; ++x) {
            Rgba s{};
            for (int k = 0; k < 4; ++k) {
                // The two bits of k step through a 2 by 2 block. With an odd width the last column
                // is left out: 17 becomes 8 and reads columns 0 to 15. The clamp matters for a
                // side of length 1, which can't be halved.
                int sx = std::min(w_ - 1, 2 * x + (k & 1)), sy = std::min(h_ - 1, 2 * y + (k >> 1));
                const Rgba& p = at(sx, sy);
                s.r += p.r;
                s.g += p.g;
                s.b += p.b;
                s.a += p.a;
            }
            o.at(x, y) = {s.r / 4, s.g / 4, s.b / 4, s.a / 4};
        }
    return o;
}

// Weights each source pixel by the area it shares with the target pixel. Going from 3 to 2 pixels,
// target 0 covers 0 to 1.5 and takes pixel 0 with weight 1 and pixel 1 with weight 0.5, divided by
// 1.5. Enlarging repeats pixels without smoothing.
Image Image::scaledTo(int w, int h) const {
    Image o(w, h);
    double sx = static_cast<double>(w_) / w, sy = static_cast<double>(h_) / h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double fx0 = x * sx, fx1 = (x + 1) * sx, fy0 = y * sy, fy1 = (y + 1) * sy;
            Rgba s{};
            double tot = 0;
            for (int yy = static_cast<int>(fy0); yy < std::min(h_, static_cast<int>(fy1 + 0.999));
                 ++yy) {
                double wy = std::min(fy1, yy + 1.0) - std::max(fy0, static_cast<double>(yy));
                if (wy <= 0) continue;
                for (int xx = static_cast<int>(fx0);
                     xx < std::min(w_, static_cast<int>(fx1 + 0.999)); ++xx) {
                    double wx = std::min(fx1, xx + 1.0) - std::max(fx0, static_cast<double>(xx));
                    if (wx <= 0) continue;
                    float wgt = static_cast<float>(wx * wy);
                    const Rgba& p = at(xx, yy);
                    s.r += p.r * wgt;
                    s.g += p.g * wgt;
                    s.b += p.b * wgt;
                    s.a += p.a * wgt;
                    tot += wgt;
                }
            }
            float inv = tot > 0 ? static_cast<float>(1 / tot) : 0;
            o.at(x, y) = {s.r * inv, s.g * inv, s.b * inv, s.a * inv};
        }
    return o;
}

Image Image::crop(int x, int y, int w, int h) const {
    Image o(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int sx = x + i, sy = y + j;
            // The rectangle may reach beyond the image; pixels out there keep the value a new
            // image starts with.
            if (sx >= 0 && sy >= 0 && sx < w_ && sy < h_) o.at(i, j) = at(sx, sy);
        }
    return o;
}

// The bounds are inclusive, so the width is x1 - x0 + 1. If no pixel has alpha above 1/255, x1 and
// y1 stay at -1, and callers can recognise that by x1 < x0.
void Image::opaqueBounds(int& x0, int& y0, int& x1, int& y1) const {
    x0 = w_;
    y0 = h_;
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            if (at(x, y).a > 1.0f / 255) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
}

Image Image::silhouette(Rgba c) const {
    Image o(w_, h_);
    for (size_t i = 0; i < px_.size(); ++i) {
        float a = px_[i].a;
        // c is premultiplied already, so scaling all of it by the pixel's alpha keeps the result
        // premultiplied.
        o.px_[i] = {c.r * a, c.g * a, c.b * a, c.a * a};
    }
    return o;
}

std::vector<uint8_t> Image::toBytes() const {
    std::vector<uint8_t> out(px_.size() * 4);
    for (size_t i = 0; i < px_.size(); ++i) {
        const Rgba& p = px_[i];
        float a = std::clamp(p.a, 0.f, 1.f);
        auto ch = [&](float v) {
            // Undoes the premultiplication: colour 0.25 at alpha 0.5 is stored as 0.5, byte 128.
            // Alpha 0 would divide by zero, so those pixels become black.
            float s = a > 0 ? v / a : 0;
            return static_cast<uint8_t>(std::clamp(s, 0.f, 1.f) * 255.f + 0.5f);
        };
        out[i * 4] = ch(p.r);
        out[i * 4 + 1] = ch(p.g);
        out[i * 4 + 2] = ch(p.b);
        out[i * 4 + 3] = static_cast<uint8_t>(a * 255.f + 0.5f);
    }
    return out;
}

bool Image::savePng(const std::string& path) const {
    std::vector<uint8_t> bytes = toBytes();
    // The surface borrows the buffer without copying it, so bytes must outlive s.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), w_, h_, 32, w_ * 4,
                                                        SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok)
        std::fprintf(stderr, "contentgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

bool Image::saveJpg(const std::string& path, int quality) const {
    std::vector<uint8_t> bytes = toBytes();
    std::vector<uint8_t> rgbBytes(static_cast<size_t>(w_) * h_ * 3);
    for (size_t i = 0; i < static_cast<size_t>(w_) * h_; ++i) {
        float a = bytes[i * 4 + 3] / 255.f;  // flatten on black
        for (int k = 0; k < 3; ++k)
            rgbBytes[i * 3 + k] = static_cast<uint8_t>(bytes[i * 4 + k] * a + 0.5f);
    }
    // Rows are packed without padding, so the pitch is exactly three bytes per pixel; rgbBytes has
    // to live until the surface is freed.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgbBytes.data(), w_, h_, 24, w_ * 3,
                                                        SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    bool ok = IMG_SaveJPG(s, path.c_str(), quality) == 0;
    SDL_FreeSurface(s);
    if (!ok)
        std::fprintf(stderr, "contentgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return ok;
}

}  // namespace tools
