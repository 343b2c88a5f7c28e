#pragma once
#include "engine/effects/EffectEmitter.h"

namespace engine {

// Slow smoke rising from the emitter's position, widening and fading.
class Smoke : public EffectEmitter {
public:
    Smoke();
};

}  // namespace engine
