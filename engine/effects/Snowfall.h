#pragma once
#include "engine/effects/EffectEmitter.h"

namespace engine {

// Snow drifting down over a 660 x 480 area from a line above it.
class Snowfall : public EffectEmitter {
public:
    Snowfall();
};

}  // namespace engine
