/*
 * Sets up the whole effect in the constructor, with one blob image made once per emitter and
 * shared by its particles.
 */
#include "engine/effects/Fire.h"

#include <numbers>

#include "engine/effects/FireBlob.h"

namespace engine {

Fire::Fire() {
    constexpr double pi = std::numbers::pi;
    rate = 60;
    addInitializer(lifetime(2, 3));
    addInitializer(sharedImage(FireBlob::make()));
    addInitializer(positionInDisc(3));
    // With y growing downwards, angles from -pi to 0 cover the upper half circle.
    addInitializer(velocityInSector(10, 30, -pi, 0));
    addAction(age());
    addAction(move());
    addAction(linearDrag(1));
    addAction(accelerate(0, -30));
    addAction(colorChange(0xFFFFCC00, 0x00CC0000));
    addAction(scaleImage(1, 1.2));
    addAction(rotateToDirection());
}

}  // namespace engine
