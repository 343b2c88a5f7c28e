/*
 * Builds a square bitmap just large enough for the dot and writes one colour with an alpha falling
 * linearly from the centre.
 */
#include "engine/effects/RadialDot.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<rt::BitmapData> RadialDot::make(double radius, std::uint32_t rgb) {
    // A NaN or infinite radius counts as 1. A radius of 2.5 gives a side of 5.
    const double r = std::clamp(std::isfinite(radius) ? radius : 1, 0.5, 256.0);
    const int side = int(std::ceil(2 * r));
    auto dot = rt::BitmapData::create(side, side, true, 0);
    const double c = side / 2.0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double d = std::hypot(x + 0.5 - c, y + 0.5 - c) / r;
            if (d >= 1) continue;
            auto a = std::uint32_t(std::lround(255 * (1 - d)));
            dot->setPixel32(x, y, (a << 24) | (rgb & 0xFFFFFF));
        }
    return dot;
}

}  // namespace engine
