#pragma once
#include <memory>

#include "engine/transitions/core/TransitionBase.h"
#include "runtime/display/Bitmap.h"

namespace engine {

// The old screen fades to black, then the new one fades in.
class FadeToBlackTransition : public TransitionBase {
public:
    FadeToBlackTransition() : TransitionBase("Fade-thru-Black") {}
    void run() override;
    void update() override;

private:
    std::shared_ptr<rt::Bitmap> layer_;
    std::shared_ptr<rt::BitmapData> work_;
};

}  // namespace engine
