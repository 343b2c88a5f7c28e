#pragma once
#include <memory>
#include <vector>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Sprite.h"

namespace engine {

// One strip of a turning page and, through its child, the strips beyond
// it. Along is the axis the page turns across (x for a page turned to the
// left, y for one turned upwards). The front shows the old picture's part
// beyond the spine, the back the new picture's part before it, mirrored so
// it reads correctly once the strip is turned over.
class PageStrip : public rt::Sprite {
public:
    static constexpr int NUM_COLS = 5;
    enum class Side { None, Back, Front };

    // Turns the chain for one frame: this strip takes the first angle
    // (radians), the rest go to the strips beyond it. The outermost strip
    // gets none and lies flat against the one before it.
    void update(const std::vector<double>& angles, double parentRotation = 0);

    int index() const { return index_; }
    double step() const { return step_; }
    Side side() const { return side_; }
    const std::shared_ptr<PageStrip>& child() const { return child_; }

protected:
    PageStrip(bool vertical, std::shared_ptr<rt::BitmapData> oldPicture,
              std::shared_ptr<rt::BitmapData> newPicture, int index);
    // The next strip, made by the concrete chain type.
    virtual std::shared_ptr<PageStrip> makeChild() const = 0;
    // Builds the faces and the rest of the chain; called by the concrete type.
    void build();

    bool vertical_;
    std::shared_ptr<rt::BitmapData> old_, new_;
    int index_;

private:
    double step_ = 0;
    Side side_ = Side::None;
    std::shared_ptr<rt::Bitmap> face_;
    std::shared_ptr<rt::BitmapData> front_, back_;
    double frontOffset_ = 0, backOffset_ = 0;
    std::shared_ptr<PageStrip> child_;

    void show(Side side);
};

}  // namespace engine
