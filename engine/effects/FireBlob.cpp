/*
 * Computes a white ellipse pixel by pixel, leaving corners clear and varying only the alpha.
 */
#include "engine/effects/FireBlob.h"

#include <cmath>

namespace engine {

std::shared_ptr<rt::BitmapData> FireBlob::make() {
    auto blob = rt::BitmapData::create(WIDTH, HEIGHT, true, 0);
    const double cx = WIDTH / 2.0, cy = HEIGHT / 2.0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
            double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1) continue;
            // Falls faster than a straight line: d = 0.5 gives 0.5 * 0.85 = 0.425, an alpha of
            // 108.
            double a = (1 - d) * (1 - d * 0.3);
            blob->setPixel32(x, y, (std::uint32_t(std::lround(255 * a)) << 24) | 0xFFFFFF);
        }
    return blob;
}

}  // namespace engine
