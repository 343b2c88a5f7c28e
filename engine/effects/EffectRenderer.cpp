#include "engine/effects/EffectRenderer.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "runtime/core/Event.h"
#include "runtime/core/Loop.h"

namespace engine {
namespace {

rt::Matrix placement(const EffectParticle& p) {
    rt::Matrix m;
    m.translate(-p.image->width() / 2.0, -p.image->height() / 2.0);
    m.scale(p.scale, p.scale);
    if (p.rotation != 0) m.rotate(p.rotation);
    m.translate(p.x, p.y);
    return m;
}

rt::ColorTransform tintOf(const EffectParticle& p) {
    auto ch = [&](int shift) { return ((p.color >> shift) & 0xFF) / 255.0; };
    return rt::ColorTransform(ch(16), ch(8), ch(0), std::clamp(p.alpha, 0.0, 1.0) * ch(24));
}

bool drawable(const EffectParticle& p) {
    return p.image && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.scale) &&
           std::isfinite(p.rotation) && std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6;
}

}  // namespace

EffectRenderer::EffectRenderer() : lastMs_(rt::Loop::instance().now()) {
    frameListener_ = addEventListener(rt::EventType::ENTER_FRAME, [this](rt::Event&) {
        double now = rt::Loop::instance().now();
        double seconds = (now - lastMs_) / 1000;
        lastMs_ = now;
        step(seconds);
    });
}

EffectRenderer::~EffectRenderer() { stop(); }

void EffectRenderer::addEmitter(std::shared_ptr<EffectEmitter> emitter) {
    if (emitter) emitters_.push_back(std::move(emitter));
}

void EffectRenderer::stop() {
    if (frameListener_) removeEventListener(frameListener_);
    frameListener_ = 0;
    for (auto& e : emitters_) e->stop();
}

void EffectRenderer::step(double seconds) {
    for (auto& e : emitters_) e->update(seconds);
    show();
}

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
    canvas_->clear(0);
    for (auto& e : emitters_)
        for (auto& p : e->particles()) {
            if (!drawable(p)) continue;
            rt::Matrix m = placement(p);
            m.translate(-originX_, -originY_);
            rt::ColorTransform ct = tintOf(p);
            canvas_->draw(*p.image, m, &ct, nullptr, true);
        }
}

}  // namespace engine
