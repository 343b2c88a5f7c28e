/*
 * Blends first the old picture and then the new one over a layer filled with black, changing over
 * where the eased progress reaches 0.5.
 */
#include "engine/transitions/FadeToBlackTransition.h"

#include <algorithm>

#include "engine/TransitionManager.h"

namespace engine {

void FadeToBlackTransition::run() { openLayer(scaledDuration(1000), false); }

void FadeToBlackTransition::update() {
    if (closeLayerWhenOver()) return;
    TransitionManager& m = *transitionManager();
    double t = std::min(progress(), 1.0);  // the clock may have moved since the check
    rt::BitmapData& out = *layer_->bitmapData();
    const rt::Rectangle all = out.rect();
    out.fillRect(all, 0xFF000000);
    double e = cubicInterpolate(t);
    // e = 0.25 leaves the old picture half its alpha; e = 0.5 gives 2 * e - 1 = 0, so the swap
    // happens on plain black.
    if (e < 0.5) {
        work_->copyPixels(*m.bitmap1, all, {0, 0});
        work_->multiplyAlpha(1 - 2 * e);
    } else {
        work_->copyPixels(*m.bitmap2, all, {0, 0});
        work_->multiplyAlpha(2 * e - 1);
    }
    out.copyPixels(*work_, all, {0, 0}, true);
}

}  // namespace engine
