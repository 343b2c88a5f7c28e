/*
 * Holds the set-up and tear-down shared by transitions that draw into a single layer.
 */
#include "engine/transitions/core/LayerTransition.h"

#include "engine/TransitionManager.h"

namespace engine {

void LayerTransition::openLayer(int durationMs, bool smoothing) {
    TransitionManager& m = *transitionManager();
    startClock(durationMs);
    layer_ = rt::Bitmap::create(m.bitmap1->clone(), smoothing);
    m.addChild(layer_);
    work_ = rt::BitmapData::create(m.bitmap1->width(), m.bitmap1->height(), true, 0);
}

// After true the caller must return at once: layer_ and work_ are empty, or belong to a new run if
// a complete handler started one.
bool LayerTransition::closeLayerWhenOver() {
    if (progress() <= 1) return false;
    TransitionManager& m = *transitionManager();
    m.removeChild(layer_);
    layer_.reset();
    work_.reset();
    m.complete();
    return true;
}

}  // namespace engine
