#pragma once
#include <memory>

#include "engine/transitions/core/LayerTransition.h"

namespace engine {

// The old screen fades out over the new one.
class CrossFadeTransition : public LayerTransition {
public:
    CrossFadeTransition() : LayerTransition("Cross-Fade") {}
    void run() override;
    void update() override;
};

}  // namespace engine
