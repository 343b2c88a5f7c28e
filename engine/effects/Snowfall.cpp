/*
 * Configures a steady emitter whose flakes share one dot image and differ in scale.
 */
#include "engine/effects/Snowfall.h"

#include "engine/effects/RadialDot.h"

namespace engine {

Snowfall::Snowfall() {
    rate = 150;
    addInitializer(sharedImage(RadialDot::make(2)));
    addInitializer(positionOnLine(-5, -5, 655, -5));
    addInitializer(velocity(0, 65));
    addInitializer(scaleBetween(0.75, 2));
    addAction(move());
    // The start line at y = -5 lies inside this rectangle.
    addAction(deathZone(-10, -10, 670, 470));
    addAction(randomDrift(20, 20));
}

}  // namespace engine
