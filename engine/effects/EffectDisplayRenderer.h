#pragma once
#include <memory>
#include <vector>

#include "engine/effects/EffectRenderer.h"
#include "runtime/display/Bitmap.h"

namespace engine {

// Every particle is drawn as an image of its own, placed and tinted as a
// display object of its own would be, with the same pixels; but the
// renderer draws them itself rather than through one child each: a
// thousand motes would otherwise be a thousand nodes to place, record and
// walk every frame.
class EffectDisplayRenderer : public EffectRenderer {
public:
    EffectDisplayRenderer();
    rt::Rectangle contentBounds() const override;
    void drawContent(rt::Canvas& canvas, const rt::Matrix& world,
                     const rt::ColorTransform& ct) override;
    // The particles shown by the last frame.
    std::size_t shownCount() const { return shown_.size(); }

protected:
    void show() override;

private:
    struct Shown {
        std::shared_ptr<rt::BitmapData> image;
        rt::Matrix placement;  // as a display object would hold it
        rt::ColorTransform tint;
        rt::Rectangle box;  // where it lands, in this node's space
    };
    std::vector<Shown> shown_;
    rt::Rectangle bounds_;
    // Gives a placement the rounding of a display object's own transform.
    std::shared_ptr<rt::Bitmap> placer_;
};

}  // namespace engine
