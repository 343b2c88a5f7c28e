#pragma once
#include <memory>

#include "engine/transitions/core/LayerTransition.h"

namespace engine {

// The old screen fades to black, then the new one fades in.
class FadeToBlackTransition : public LayerTransition {
public:
    FadeToBlackTransition() : LayerTransition("Fade-thru-Black") {}
    void run() override;
    void update() override;
};

}  // namespace engine
