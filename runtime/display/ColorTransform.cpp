/*
 * Builds per-channel colour transforms and runs them over packed ARGB pixels. setColor and tint
 * only fill in multipliers and offsets; apply later combines these with a pixel's channels.
 * Rounding and clamping happen in apply alone, so chained transforms may carry values outside
 * 0..255 until then.
 */
#include "runtime/display/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace rt {

void ColorTransform::setColor(std::uint32_t rgb) {
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = (rgb >> 16) & 0xFF;
    greenOffset = (rgb >> 8) & 0xFF;
    blueOffset = rgb & 0xFF;
}

ColorTransform ColorTransform::tint(std::uint32_t rgb, double amount) {
    amount = std::clamp(amount, 0.0, 1.0);
    ColorTransform t;
    // Multiplier and offset share out the amount: a channel of 200 tinted towards 100 with amount
    // 0.25 becomes 200 * 0.75 + 25 = 175 in apply. Alpha keeps its defaults.
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 1 - amount;
    t.redOffset = ((rgb >> 16) & 0xFF) * amount;
    t.greenOffset = ((rgb >> 8) & 0xFF) * amount;
    t.blueOffset = (rgb & 0xFF) * amount;
    return t;
}

std::uint32_t ColorTransform::apply(std::uint32_t p) const {
    auto ch = [](double v) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
    };
    std::uint32_t a = ch(((p >> 24) & 0xFF) * alphaMultiplier + alphaOffset);
    std::uint32_t r = ch(((p >> 16) & 0xFF) * redMultiplier + redOffset);
    std::uint32_t g = ch(((p >> 8) & 0xFF) * greenMultiplier + greenOffset);
    std::uint32_t b = ch((p & 0xFF) * blueMultiplier + blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

bool ColorTransform::operator==(const ColorTransform& o) const {
    return redMultiplier == o.redMultiplier && greenMultiplier == o.greenMultiplier &&
           blueMultiplier == o.blueMultiplier && alphaMultiplier == o.alphaMultiplier &&
           redOffset == o.redOffset && greenOffset == o.greenOffset && blueOffset == o.blueOffset &&
           alphaOffset == o.alphaOffset;
}

}  // namespace rt
