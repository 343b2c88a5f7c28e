/*
 * Hangs a copy of the old picture in a sprite, turns the sprite from 0 to 180 degrees and puts the
 * new picture into the copy halfway.
 */
#include "engine/transitions/FlipPlane3dTransition.h"

#include "engine/TransitionManager.h"

namespace engine {

void FlipPlane3dTransition::run() {
    TransitionManager& m = *transitionManager();
    startClock(scaledDuration(1000));
    turned_ = false;
    const double h = m.bitmap1->height();
    plane_ = std::make_shared<rt::Sprite>();
    // The sprite's origin sits on the centre line and the copy is shifted back by the same half
    // height, so the rotation pivots there.
    plane_->setY(h / 2);
    copy_ = rt::Bitmap::create(m.bitmap1->clone(), true);
    copy_->setY(-h / 2);
    plane_->addChild(copy_);
    m.addChild(plane_);
}

void FlipPlane3dTransition::update() {
    TransitionManager& m = *transitionManager();
    double t = progress();
    if (t > 1) {
        m.removeChild(plane_);
        plane_.reset();
        copy_.reset();
        m.complete();
        return;
    }
    double e = cubicInterpolate(t);
    if (e > 0.5 && !turned_) {
        // Mirrored so that it reads upright once the plane is past 90 degrees.
        turned_ = true;
        copy_->bitmapData()->assign(*m.bitmap2);
        // A scale of -1 draws upwards from y, so y changes sign to cover the same area.
        copy_->setScaleY(-1);
        copy_->setY(m.bitmap2->height() / 2.0);
    }
    plane_->setRotationX(e * 180);
}

}  // namespace engine
