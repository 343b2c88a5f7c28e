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
    if (!data_ || data_->version() == seenVersion_) return false;
    seenVersion_ = data_->version();
    invalidate();
    return true;
}

void Bitmap::drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) {
    if (!data_) return;
    canvas.drawImage(*data_, data_->rect(), world, ct, smoothing_);
}

}  // namespace rt
