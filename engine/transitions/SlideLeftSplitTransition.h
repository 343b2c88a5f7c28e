#pragma once
#include <memory>

#include "engine/transitions/core/TransitionBase.h"
#include "runtime/display/Bitmap.h"

namespace engine {

// Both halves slide left, each from its old half to its new one, with a
// black gap of two columns between them.
class SlideLeftSplitTransition : public TransitionBase {
public:
    static constexpr int DURATION_MS = 2000;
    static constexpr int GAP = 2;

    SlideLeftSplitTransition() : TransitionBase("Slide-Left (Split)") {}
    void run() override;
    void update() override;

private:
    std::shared_ptr<rt::Bitmap> layer_;
    std::shared_ptr<rt::BitmapData> left_, right_;
};

}  // namespace engine
