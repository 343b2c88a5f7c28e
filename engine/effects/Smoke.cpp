/*
 * Combines a shared dot image with slow motion, growth and fading, all fixed at construction.
 */
#include "engine/effects/Smoke.h"

#include <numbers>

#include "engine/effects/RadialDot.h"

namespace engine {

Smoke::Smoke() {
    constexpr double pi = std::numbers::pi;
    rate = 10;
    addInitializer(lifetime(11, 12));
    addInitializer(sharedImage(RadialDot::make(6)));
    addInitializer(positionAtEmitter());
    // The sector is centred on -pi/2, straight up, and opens pi/14 to each side.
    addInitializer(velocityInSector(30, 40, -4 * pi / 7, -3 * pi / 7));
    addAction(age());
    addAction(move());
    addAction(linearDrag(0.01));
    addAction(scaleImage(1, 15));
    addAction(fade(0.15, 0));
    addAction(randomDrift(15, 15));
}

}  // namespace engine
