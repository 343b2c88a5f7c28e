#include "engine/effects/EffectRenderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Event.h"
#include "runtime/core/Loop.h"

namespace engine {

rt::Matrix EffectRenderer::placement(const EffectParticle& p) {
    rt::Matrix m;
    m.translate(-p.image->width() / 2.0, -p.image->height() / 2.0);
    m.scale(p.scale, p.scale);
    if (p.rotation != 0) m.rotate(p.rotation);
    m.translate(p.x, p.y);
    return m;
}

rt::ColorTransform EffectRenderer::tintOf(const EffectParticle& p) {
    auto ch = [&](int shift) { return ((p.color >> shift) & 0xFF) / 255.0; };
    return rt::ColorTransform(ch(16), ch(8), ch(0), std::clamp(p.alpha, 0.0, 1.0) * ch(24));
}

bool EffectRenderer::drawable(const EffectParticle& p) {
    return p.image && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.scale) &&
           std::isfinite(p.rotation) && std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6;
}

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

}  // namespace engine
