#pragma once
#include <cstdint>
#include <memory>

#include "engine/effects/EffectRenderer.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

namespace engine {

// The particles are drawn into one bitmap covering a canvas rectangle of
// the renderer's coordinates, uploaded once a frame; nothing shows outside it.
class EffectBitmapRenderer : public EffectRenderer {
public:
    EffectBitmapRenderer(double x, double y, int width, int height);
    const std::shared_ptr<rt::BitmapData>& canvas() const { return canvas_; }

protected:
    void show() override;

private:
    double originX_, originY_;
    std::shared_ptr<rt::BitmapData> canvas_;
    std::shared_ptr<rt::Bitmap> view_;
    std::uint64_t emptyVersion_ = 0;  // the canvas version when it was left empty
};

}  // namespace engine
