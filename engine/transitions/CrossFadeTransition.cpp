#include "engine/transitions/CrossFadeTransition.h"

#include "engine/TransitionManager.h"

namespace engine {

void CrossFadeTransition::run() {
    TransitionManager& m = *transitionManager();
    startClock(scaledDuration(1000));
    layer_ = rt::Bitmap::create(m.bitmap1->clone(), true);
    m.addChild(layer_);
    work_ = rt::BitmapData::create(m.bitmap1->width(), m.bitmap1->height(), true, 0);
}

void CrossFadeTransition::update() {
    TransitionManager& m = *transitionManager();
    double t = progress();
    if (t > 1) {
        m.removeChild(layer_);
        layer_.reset();
        work_.reset();
        m.complete();
        return;
    }
    rt::BitmapData& out = *layer_->bitmapData();
    const rt::Rectangle all = out.rect();
    out.copyPixels(*m.bitmap2, all, {0, 0});
    work_->copyPixels(*m.bitmap1, all, {0, 0});
    work_->multiplyAlpha(1 - cubicInterpolate(t));
    out.copyPixels(*work_, all, {0, 0}, true);
}

}  // namespace engine
