#pragma once
#include <memory>

#include "engine/transitions/core/TransitionBase.h"
#include "runtime/display/Bitmap.h"

namespace engine {

// The old screen fades out over the new one.
class CrossFadeTransition : public TransitionBase {
public:
    CrossFadeTransition() : TransitionBase("Cross-Fade") {}
    void run() override;
    void update() override;

private:
    std::shared_ptr<rt::Bitmap> layer_;
    std::shared_ptr<rt::BitmapData> work_;
};

}  // namespace engine
