#pragma once
#include <memory>

#include "engine/transitions/core/TransitionBase.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"

namespace engine {

// The screen turns about its horizontal centre line and shows the new
// screen on its back.
class FlipPlane3dTransition : public TransitionBase {
public:
    FlipPlane3dTransition() : TransitionBase("3d View Flip (Vertical)") {}
    void run() override;
    void update() override;

private:
    std::shared_ptr<rt::Sprite> plane_;
    std::shared_ptr<rt::Bitmap> copy_;
    bool turned_ = false;
};

}  // namespace engine
