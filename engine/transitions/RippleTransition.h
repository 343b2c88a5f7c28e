#pragma once
#include <memory>

#include "engine/effects/WaterRipple.h"
#include "engine/transitions/core/TransitionBase.h"
#include "runtime/display/Bitmap.h"

namespace engine {

// Drops fall on the old screen, which fades out over the new one while
// the water settles.
class RippleTransition : public TransitionBase {
public:
    RippleTransition() : TransitionBase("Ripple") {}
    ~RippleTransition() override;
    void run() override;
    void update() override;

private:
    std::shared_ptr<rt::Bitmap> layer_;
    std::shared_ptr<rt::BitmapData> picture_, work_;
    std::unique_ptr<WaterRipple> ripple_;
};

}  // namespace engine
