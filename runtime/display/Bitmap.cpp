/*
 * Shows a shared BitmapData on the display list and notices when its pixels change. The renderer
 * calls syncVersion() to compare versions and gather the changed area, and changedPixelsSince()
 * then tells whether that area is all that changed. Replacing the data or the smoothing calls
 * invalidate() without gathering an area.
 */
#include "runtime/display/Bitmap.h"

#include "runtime/render/Canvas.h"

namespace rt {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing)
    : data_(std::move(data)), smoothing_(smoothing) {
    if (data_) seenVersion_ = data_->version();
}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> d) {
    data_ = std::move(d);
    seenVersion_ = data_ ? data_->version() : 0;
    invalidate();
}

void Bitmap::setSmoothing(bool s) {
    if (s == smoothing_) return;
    smoothing_ = s;
    invalidate();
}

Rectangle Bitmap::contentBounds() const { return data_ ? data_->rect() : Rectangle(); }

bool Bitmap::syncVersion() {
    if (!data_) return false;
    // Noted even when the version is unchanged, so a deferred picture on show keeps its pixels.
    data_->noteUse();
    if (data_->version() == seenVersion_) return false;
    Rectangle area;
    bool known = data_->changedSince(seenVersion_, area);
    if (pixelsOnly_ && contentStamp() == pixelsTo_) {
        // Nothing else changed since the last pixels: the areas add up.
        if (!known)
            pixelsOnly_ = false;
        else if (!area.isEmpty())
            pixelsArea_ = pixelsArea_.isEmpty() ? area : pixelsArea_.united(area);
    } else {
        // The new span runs from the stamp taken before invalidate() to the one taken after it.
        pixelsOnly_ = known;
        pixelsFrom_ = contentStamp();
        pixelsArea_ = area;
    }
    seenVersion_ = data_->version();
    invalidate();
    pixelsTo_ = contentStamp();
    return true;
}

bool Bitmap::changedPixelsSince(std::uint64_t since, Rectangle& area) const {
    if (!pixelsOnly_ || since != pixelsFrom_ || contentStamp() != pixelsTo_) return false;
    area = pixelsArea_;
    return true;
}

void Bitmap::drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) {
    if (!data_) return;
    canvas.drawImage(*data_, data_->rect(), world, ct, smoothing_);
}

}  // namespace rt
