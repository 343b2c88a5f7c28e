#pragma once
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Shows a BitmapData, which may be shared by many bitmaps. Pointer tests
// use its rectangle.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    static std::shared_ptr<Bitmap> create(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false) {
        return std::make_shared<Bitmap>(std::move(data), smoothing);
    }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    Rectangle contentBounds() const override;
    void drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) override;
    // Called by the renderer: marks the bitmap when its pixels changed since the last frame.
    bool syncVersion();

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
    std::uint64_t seenVersion_ = 0;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
