/*
 * Fades the old picture into the new one inside a layer that a water effect works on. The layer
 * shows picture_ itself, so what update() draws into that buffer is what appears. Each frame adds
 * drops, sets the effect's strength, rebuilds the blend and then advances the water.
 */
#include "engine/transitions/RippleTransition.h"

#include <algorithm>
#include <cmath>

#include "engine/TransitionManager.h"
#include "runtime/core/Random.h"

namespace engine {
namespace {

constexpr double kStrength = 50;
constexpr double kScale = 16;
constexpr double kRainDrop = 50;
constexpr double kPointerDrop = 30;

}  // namespace

RippleTransition::~RippleTransition() = default;

void RippleTransition::run() {
    TransitionManager& m = *transitionManager();
    startClock(scaledDuration(4000));
    picture_ = m.bitmap1->clone();
    layer_ = rt::Bitmap::create(picture_);
    m.addChild(layer_);
    work_ = rt::BitmapData::create(picture_->width(), picture_->height(), true, 0);
    ripple_ = std::make_unique<WaterRipple>(layer_, kStrength, kScale);
    picture_->assign(*m.bitmap2);
}

void RippleTransition::update() {
    TransitionManager& m = *transitionManager();
    double t = progress();
    if (t > 1) {
        // Taken off this object first: a complete handler may run it again.
        auto ripple = std::move(ripple_);
        m.removeChild(layer_);
        // These are released before complete() as well, since a run started from there fills the
        // same members and a later reset would wipe them.
        layer_.reset();
        picture_.reset();
        work_.reset();
        m.complete();
        ripple.reset();  // the water goes after complete
        return;
    }
    // Random drops fall in the first tenth of the run, 400 ms of 4000 when transitionTime is 1;
    // the pointer's drops go on to the end.
    if (t < 0.1) {
        rt::RandomStream& rnd = rt::Random::effects();
        double x = std::floor(rnd.next() * picture_->width());
        double y = std::floor(rnd.next() * picture_->height());
        ripple_->drop(x, y, kRainDrop, 1);
    }
    ripple_->drop(m.mouseX(), m.mouseY(), kPointerDrop, 1);
    ripple_->setFactor(t > 0.75 ? std::max(0.0, 1 - 4 * (t - 0.65)) : 1);
    const rt::Rectangle all = picture_->rect();
    picture_->copyPixels(*m.bitmap2, all, {0, 0});
    work_->copyPixels(*m.bitmap1, all, {0, 0});
    // multiplyAlpha changes the buffer in place, so the old picture is copied in afresh every
    // frame.
    work_->multiplyAlpha(1 - cubicInterpolate(t));
    picture_->copyPixels(*work_, all, {0, 0}, true);
    ripple_->update();
}

}  // namespace engine
