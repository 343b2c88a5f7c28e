#pragma once
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Shows a BitmapData, which may be shared by many bitmaps. Pointer tests
// use its rectangle.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    static std::shared_ptr<Bitmap> create(std::shared_ptr<BitmapData> data = nullptr,
                                          bool smoothing = false) {
        return std::make_shared<Bitmap>(std::move(data), smoothing);
    }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s);

    Rectangle contentBounds() const override;
    Bitmap* asBitmap() override { return this; }
    void drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) override;
    // Called by the renderer: marks the bitmap when its pixels changed since the last frame.
    bool syncVersion();
    // True when, since content stamp `since`, only pixels changed, all
    // within `area` (local space); false for any other change or when the
    // changes are not known.
    bool changedPixelsSince(std::uint64_t since, Rectangle& area) const;
    // The renderer has seen the changes: the next ones are gathered afresh.
    void takeChangedPixels() { pixelsOnly_ = false; }

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
    std::uint64_t seenVersion_ = 0;
    // Pixel changes gathered from content stamp pixelsFrom_ to pixelsTo_.
    bool pixelsOnly_ = false;
    std::uint64_t pixelsFrom_ = 0, pixelsTo_ = 0;
    Rectangle pixelsArea_;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

}  // namespace rt
