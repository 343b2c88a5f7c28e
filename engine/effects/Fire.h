#pragma once
#include "engine/effects/EffectEmitter.h"

namespace engine {

// Flames licking upwards from a small disc, yellow turning to clear red.
class Fire : public EffectEmitter {
public:
    Fire();
};

}  // namespace engine
