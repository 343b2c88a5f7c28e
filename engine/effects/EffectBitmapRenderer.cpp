#include "engine/effects/EffectBitmapRenderer.h"

#include <algorithm>

namespace engine {

EffectBitmapRenderer::EffectBitmapRenderer(double x, double y, int width, int height)
    : originX_(x),
      originY_(y),
      canvas_(rt::BitmapData::create(std::max(0, width), std::max(0, height), true, 0)),
      view_(rt::Bitmap::create(canvas_, true)) {
    view_->setPosition(x, y);
}

void EffectBitmapRenderer::show() {
    // Added here rather than at construction, when the renderer is not yet
    // in shared ownership and cannot take children.
    if (!view_->parent()) addChild(view_);
    // A canvas left empty and nothing to draw: the frame stays unchanged.
    bool any = false;
    for (auto& e : emitters_)
        for (auto& p : e->particles()) any = any || drawable(p);
    if (!any && canvas_->version() == emptyVersion_) return;
    canvas_->clear(0);
    for (auto& e : emitters_)
        for (auto& p : e->particles()) {
            if (!drawable(p)) continue;
            rt::Matrix m = placement(p);
            m.translate(-originX_, -originY_);
            rt::ColorTransform ct = tintOf(p);
            canvas_->draw(*p.image, m, &ct, nullptr, true);
        }
    emptyVersion_ = any ? 0 : canvas_->version();
}

}  // namespace engine
