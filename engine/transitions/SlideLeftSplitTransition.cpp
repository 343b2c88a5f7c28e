/*
 * Prepares two wide pictures in run(), each with an old half followed by its new half, and lets
 * update() move a window over both. The windows are one column narrower than half the screen, and
 * the black fill shows between them.
 */
#include "engine/transitions/SlideLeftSplitTransition.h"

#include <cmath>

#include "engine/TransitionManager.h"

namespace engine {

void SlideLeftSplitTransition::run() {
    TransitionManager& m = *transitionManager();
    startClock(DURATION_MS);
    const rt::BitmapData& oldP = *m.bitmap1;
    const rt::BitmapData& newP = *m.bitmap2;
    const double w = oldP.width(), h = oldP.height();
    const double half = std::floor(w / 2), strip = half - 1;
    layer_ = rt::Bitmap::create(oldP.clone());
    m.addChild(layer_);
    left_ = oldP.clone();
    // For a width of 800, half is 400 and strip 399: the new left half fills columns 398 to 796,
    // which is where the window ends up.
    left_->copyPixels(newP, {0, 0, strip, h}, {half - GAP, 0});
    right_ = oldP.clone();
    right_->copyPixels(oldP, {half + 1, 0, strip, h}, {0, 0});
    right_->copyPixels(newP, {half + 1, 0, strip, h}, {half - GAP, 0});
}

void SlideLeftSplitTransition::update() {
    TransitionManager& m = *transitionManager();
    double t = progress();
    if (t > 1) {
        m.removeChild(layer_);
        layer_.reset();
        left_.reset();
        right_.reset();
        m.complete();
        return;
    }
    rt::BitmapData& out = *layer_->bitmapData();
    const double h = out.height();
    const double half = std::floor(out.width() / 2.0), strip = half - 1;
    // The offset runs from 0 to half - GAP, 398 in that example, and is floored to stay on whole
    // pixels.
    const double wx = std::floor(cubicInterpolate(t) * (half - GAP));
    out.fillRect(out.rect(), 0xFF000000);
    out.copyPixels(*left_, {wx, 0, strip, h}, {0, 0}, true);
    // Starting at half + 1 leaves columns 399 and 400 black at a width of 800.
    out.copyPixels(*right_, {wx, 0, strip, h}, {half + 1, 0}, true);
}

}  // namespace engine
