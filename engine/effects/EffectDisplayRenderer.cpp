#include "engine/effects/EffectDisplayRenderer.h"

#include <algorithm>

namespace engine {
namespace {

void sortedViews(const std::vector<std::shared_ptr<rt::Bitmap>>& views,
                 std::vector<const rt::Bitmap*>& out) {
    out.clear();
    for (auto& v : views) out.push_back(v.get());
    std::sort(out.begin(), out.end());
}

}  // namespace

void EffectDisplayRenderer::show() {
    next_.clear();
    for (auto& e : emitters_)
        for (auto& p : e->particles()) {
            if (!drawable(p)) continue;
            if (!p.view) p.view = rt::Bitmap::create(p.image, true);
            p.view->setTransformMatrix(placement(p));
            p.view->setColorTransform(tintOf(p));
            next_.push_back(p.view);
        }
    // Sorted lists rather than hash sets: a thousand views a frame would
    // otherwise cost a thousand allocations.
    sortedViews(next_, live_);
    sortedViews(shown_, had_);
    for (auto& v : shown_)
        if (!std::binary_search(live_.begin(), live_.end(), v.get())) removeChild(v);
    for (auto& v : next_)
        if (!std::binary_search(had_.begin(), had_.end(), v.get())) addChild(v);
    shown_.swap(next_);
}

}  // namespace engine
