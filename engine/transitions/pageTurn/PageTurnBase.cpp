/*
 * Lays a copy of the old screen under a chain of strips and turns that chain about the centre
 * line. run() sets up both along with the perspective, the first update() puts the new half into
 * the background, and each drawn frame turns progress into a page angle, then into bends for the
 * chain. The subclass chooses the strip type through makeChain().
 */
#include "engine/transitions/pageTurn/PageTurnBase.h"

#include <algorithm>
#include <vector>

#include "engine/TransitionManager.h"
#include "engine/transitions/pageTurn/PageBend.h"

namespace engine {

void PageTurnBase::run() {
    TransitionManager& m = *transitionManager();
    startClock(DURATION_MS);
    firstFrame_ = true;
    // A clone, because the first frame draws into it and the manager's old picture must stay as it
    // is.
    background_ = rt::Bitmap::create(m.bitmap1->clone(), true);
    m.addChild(background_);
    chain_ = makeChain();
    // A strip's hinge is its own origin, so the chain is placed with that origin on the spine.
    if (vertical_)
        chain_->setY(m.bitmap1->height() / 2.0);
    else
        chain_->setX(m.bitmap1->width() / 2.0);
    m.addChild(chain_);
    auto projection = std::make_shared<rt::PerspectiveProjection>();
    projection->fieldOfView = FIELD_OF_VIEW;
    projection->centerX = m.stageWidthPx() / 2.0;
    projection->centerY = m.stageHeightPx() / 2.0;
    projection->centerSet = true;
    m.setPerspectiveProjection(projection);
}

void PageTurnBase::update() {
    TransitionManager& m = *transitionManager();
    double t = progress();
    if (t > 1) {
        m.removeChild(background_);
        m.removeChild(chain_);
        background_.reset();
        chain_.reset();
        m.complete();
        return;
    }
    if (firstFrame_) {
        // The new half waits under the half that turns.
        firstFrame_ = false;
        const rt::BitmapData& n = *m.bitmap2;
        const double w = n.width(), h = n.height();
        rt::Rectangle half =
            vertical_ ? rt::Rectangle(0, h / 2, w, h / 2) : rt::Rectangle(w / 2, 0, w / 2, h);
        background_->bitmapData()->copyPixels(n, half, {half.x, half.y});
    }
    // The quadratic curve gives 0.125 at t = 0.25, so the page stands at 22.5 degrees; at t = 0.5
    // it stands at 90.
    const double degrees = std::clamp(180 * quadInterpolate(t), 0.0, 180.0);
    auto bends = PageBend::angles(degrees);
    chain_->update(std::vector<double>(bends.begin(), bends.end()));
}

}  // namespace engine
