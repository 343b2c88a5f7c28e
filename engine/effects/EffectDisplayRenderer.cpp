#include "engine/effects/EffectDisplayRenderer.h"

#include <unordered_set>

namespace engine {

void EffectDisplayRenderer::show() {
    std::unordered_set<const rt::Bitmap*> live;
    std::vector<std::shared_ptr<rt::Bitmap>> next;
    for (auto& e : emitters_)
        for (auto& p : e->particles()) {
            if (!drawable(p)) continue;
            if (!p.view) p.view = rt::Bitmap::create(p.image, true);
            p.view->setTransformMatrix(placement(p));
            p.view->setColorTransform(tintOf(p));
            live.insert(p.view.get());
            next.push_back(p.view);
        }
    for (auto& v : shown_)
        if (!live.count(v.get())) removeChild(v);
    std::unordered_set<const rt::Bitmap*> had;
    for (auto& v : shown_) had.insert(v.get());
    for (auto& v : next)
        if (!had.count(v.get())) addChild(v);
    shown_ = std::move(next);
}

}  // namespace engine
