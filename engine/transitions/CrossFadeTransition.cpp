/*
 * Copies the new picture into the layer each frame, then blends the old one over it with an alpha
 * that falls along the cubic curve.
 */
#include "engine/transitions/CrossFadeTransition.h"

#include <algorithm>

#include "engine/TransitionManager.h"

namespace engine {

void CrossFadeTransition::run() { openLayer(scaledDuration(1000), true); }

void CrossFadeTransition::update() {
    if (closeLayerWhenOver()) return;
    TransitionManager& m = *transitionManager();
    double t = std::min(progress(), 1.0);  // the clock may have moved since the check
    rt::BitmapData& out = *layer_->bitmapData();
    const rt::Rectangle all = out.rect();
    out.copyPixels(*m.bitmap2, all, {0, 0});
    work_->copyPixels(*m.bitmap1, all, {0, 0});
    // At t = 0.25 the curve gives 0.0625, so the old picture keeps 0.9375 of its alpha.
    work_->multiplyAlpha(1 - cubicInterpolate(t));
    out.copyPixels(*work_, all, {0, 0}, true);
}

}  // namespace engine
