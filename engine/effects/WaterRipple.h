#pragma once
#include <memory>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

namespace engine {

// Water ripples over a bitmap layer: a wave simulation at 1/scale of the
// layer's resolution whose slopes displace the layer's picture by up to
// `strength` pixels. While attached, the layer shows the displaced picture
// and its own picture becomes the source the owner keeps drawing into;
// update() steps the waves and redraws once a frame.
class WaterRipple {
public:
    WaterRipple(std::shared_ptr<rt::Bitmap> layer, double strength, double scale);
    ~WaterRipple();
    WaterRipple(const WaterRipple&) = delete;
    WaterRipple& operator=(const WaterRipple&) = delete;

    // A drop of `size` pixels across at a layer point, strength 0 to 1.
    void drop(double x, double y, double size, double strength);
    // How strongly the ripples show, 0 to 1.
    void setFactor(double factor);
    double factor() const { return factor_; }
    void update();
    // Gives the layer its own picture back; nothing more happens after it.
    void destroy();

    const std::shared_ptr<rt::BitmapData>& source() const { return source_; }

private:
    std::shared_ptr<rt::Bitmap> layer_;
    std::shared_ptr<rt::BitmapData> source_, output_;
    double strength_, scale_, factor_ = 1;
    int gw_ = 0, gh_ = 0;
    std::vector<float> cur_, prev_, dispX_, dispY_;

    void simulate();
    void draw();
};

}  // namespace engine
