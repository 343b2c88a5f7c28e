/*
 * Recolours a bitmap pixel by pixel through a matrix and builds the matrix that blends colours
 * towards grey. The matrix works on straight colour, so apply undoes premultiplication before it
 * and redoes it after. Setting the saturation by name rebuilds the whole matrix, replacing one
 * given to the constructor.
 */
#include "runtime/render/ColorMatrixFilter.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/Pixel.h"

namespace rt {
namespace {
// Luminance weights of the desaturation.
constexpr double kR = 0.3086, kG = 0.6094, kB = 0.0820;
}  // namespace

ColorMatrixFilter::ColorMatrixFilter() : matrix(saturationMatrix(1)) {}

ColorMatrixFilter::Matrix20 ColorMatrixFilter::saturationMatrix(double s) {
    if (!std::isfinite(s)) s = 1;
    double i = 1 - s;
    // The weights add up to 1, so each colour row does too and greys keep their value at any s. At
    // s = 2 the red row is 1.6914, -0.6094, -0.082; results outside 0..255 are clamped in apply.
    return {i * kR + s, i * kG,     i * kB,     0, 0,  //
            i * kR,     i * kG + s, i * kB,     0, 0,  //
            i * kR,     i * kG,     i * kB + s, 0, 0,  //
            0,          0,          0,          1, 0};
}

std::shared_ptr<ColorMatrixFilter> ColorMatrixFilter::saturation(double s) {
    auto f = std::make_shared<ColorMatrixFilter>(saturationMatrix(s));
    f->saturation_ = s;
    return f;
}

std::shared_ptr<BitmapData> ColorMatrixFilter::apply(const BitmapData& src, int& ox, int& oy) const {
    ox = oy = 0;
    auto out = BitmapData::create(src.width(), src.height(), true, 0);
    const Matrix20& m = matrix;
    auto ch = [](double v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    const std::uint32_t* in = src.pixels();
    std::uint32_t* o = out->pixels();
    std::size_t n = std::size_t(src.width()) * src.height();
    std::uint32_t lastIn = 0, lastOut = 0;
    bool have = false;
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t p = in[k];
        // Runs of equal pixels reuse the last result. Without have, a clear first pixel would
        // match the initial lastIn of 0 and skip the matrix, whose offsets can make even clear
        // pixels visible.
        if (have && p == lastIn) {
            o[k] = lastOut;
            continue;
        }
        std::uint32_t s = px::unpremul(p);
        double a = s >> 24, r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
        std::uint32_t R = ch(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
        std::uint32_t G = ch(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
        std::uint32_t B = ch(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
        std::uint32_t A = ch(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]);
        o[k] = px::premul((A << 24) | (R << 16) | (G << 8) | B);
        lastIn = p;
        lastOut = o[k];
        have = true;
    }
    out->touch();
    return out;
}

bool ColorMatrixFilter::getValue(const std::string& n, double& out) const {
    if (n != "saturation") return false;
    out = saturation_;
    return true;
}

bool ColorMatrixFilter::setValue(const std::string& n, double v) {
    if (n != "saturation") return false;
    saturation_ = v;
    matrix = saturationMatrix(v);
    return true;
}

}  // namespace rt
