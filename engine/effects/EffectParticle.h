#pragma once
#include <cstdint>
#include <memory>

#include "runtime/display/BitmapData.h"

namespace engine {

// One particle of the time-based effects (snow, smoke, fire): seconds and
// pixels per second rather than the frame steps of the play's engine.
struct EffectParticle {
    double x = 0, y = 0, vx = 0, vy = 0;
    double age = 0, lifetime = 0;               // a lifetime of 0 never ends by age
    double energy = 1;                          // 1 at birth, 0 at the end of its lifetime
    double scale = 1, alpha = 1, rotation = 0;  // rotation in radians
    std::uint32_t color = 0xFFFFFFFF;           // ARGB tint of a white image
    bool dead = false;
    std::shared_ptr<rt::BitmapData> image;
};

}  // namespace engine
