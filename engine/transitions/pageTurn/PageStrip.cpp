/*
 * Builds a page as a chain of nested strips, each hinged on the outer edge of the one before.
 * build() cuts a front and a back picture for its strip and then makes the next one. update()
 * passes the remaining angles and the summed rotation down the chain, and that sum decides which
 * face a strip shows.
 */
#include "engine/transitions/pageTurn/PageStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/transitions/pageTurn/PageBend.h"

namespace engine {
namespace {

// Pixels [a0, a1) along the axis of a picture, as a strip of its own,
// mirrored along the axis when asked.
std::shared_ptr<rt::BitmapData> slice(const rt::BitmapData& src, bool vertical, int a0, int a1,
                                      bool mirror) {
    const int n = std::max(0, a1 - a0);
    const int across = vertical ? src.width() : src.height();
    auto out = rt::BitmapData::create(vertical ? across : n, vertical ? n : across, true, 0);
    for (int j = 0; j < n; ++j) {
        // Mirrored, the slice starts with its last source pixel: for 266 to 334, the first one out
        // is 333.
        const int from = mirror ? a1 - 1 - j : a0 + j;
        if (vertical)
            out->copyPixels(src, {0, double(from), double(across), 1}, {0, double(j)});
        else
            out->copyPixels(src, {double(from), 0, 1, double(across)}, {double(j), 0});
    }
    return out;
}

}  // namespace

PageStrip::PageStrip(bool vertical, std::shared_ptr<rt::BitmapData> oldPicture,
                     std::shared_ptr<rt::BitmapData> newPicture, int index)
    : vertical_(vertical),
      old_(std::move(oldPicture)),
      new_(std::move(newPicture)),
      index_(index) {}

void PageStrip::build() {
    const int length = vertical_ ? old_->height() : old_->width();
    const double half = length / 2.0;
    // Half the picture is shared by NUM_COLS + 1 = 6 strips, so a length of 800 gives steps of
    // 66.67.
    step_ = length / double(NUM_COLS + 1) / 2;
    const double start = half + step_ * index_;
    // Cuts are widened to whole pixels, and the offset puts the fraction back: strip 1 of 800
    // starts at 466.67, is cut from 466 and sits at -0.67. The min() keeps rounding from reading
    // past the edge.
    const int a0 = int(std::floor(start)), a1 = std::min(length, int(std::ceil(start + step_)));
    front_ = slice(*old_, vertical_, a0, a1, false);
    frontOffset_ = a0 - start;
    const double end = half - step_ * index_;
    const int b0 = std::max(0, int(std::floor(end - step_))), b1 = int(std::ceil(end));
    back_ = slice(*new_, vertical_, b0, b1, true);
    backOffset_ = end - b1;
    face_ = rt::Bitmap::create(nullptr, true);
    addChild(face_);
    // Ends the recursion: the strip with index NUM_COLS gets no child.
    if (index_ < NUM_COLS) {
        child_ = makeChild();
        if (vertical_)
            child_->setY(step_);
        else
            child_->setX(step_);
        addChild(child_);
    }
    // side_ is still None here, so this call gets past the equality check in show() and gives the
    // face its first picture.
    show(Side::Front);
}

void PageStrip::show(Side side) {
    if (side == side_) return;
    side_ = side;
    const bool back = side == Side::Back;
    face_->setBitmapData(back ? back_ : front_);
    const double offset = back ? backOffset_ : frontOffset_;
    if (vertical_)
        face_->setY(offset);
    else
        face_->setX(offset);
}

void PageStrip::update(const std::vector<double>& angles, double parentRotation) {
    const double angle = angles.empty() ? 0 : angles.front();
    double rotation;
    if (vertical_) {
        rotation = angle * PageBend::RAD_TO_DEG;
        setRotationX(rotation);
    } else {
        // The sign is turned for the y axis, so the negative angles from PageBend become positive
        // rotations here and stay negative in the vertical case; the side test below therefore
        // checks both directions.
        rotation = -angle * PageBend::RAD_TO_DEG;
        setRotationY(rotation);
    }
    // Rotations are relative to the parent, so only the sum tells which way a strip faces. For a
    // page at 40 degrees the first five sums are about 40, 50, 62.5, 78 and 98, and the fifth
    // already shows its back.
    const double total = rotation + parentRotation;
    show(total > 90 || total < -90 ? Side::Back : Side::Front);
    if (child_) {
        std::vector<double> rest;
        if (angles.size() > 1) rest.assign(angles.begin() + 1, angles.end());
        child_->update(rest, total);
    }
}

}  // namespace engine
