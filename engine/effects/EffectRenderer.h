#pragma once
#include <memory>
#include <vector>

#include "engine/effects/EffectEmitter.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Sprite.h"

namespace engine {

// Steps its emitters once a frame by the time since the last frame and
// shows their particles; its kinds differ in how they show them.
class EffectRenderer : public rt::Sprite {
public:
    EffectRenderer();
    ~EffectRenderer() override;

    void addEmitter(std::shared_ptr<EffectEmitter> emitter);
    const std::vector<std::shared_ptr<EffectEmitter>>& emitters() const { return emitters_; }
    // Stops the emitters and the frame steps; what is shown stays as it is.
    void stop();
    // One frame: step by the given seconds, then show.
    void step(double seconds);

protected:
    virtual void show() = 0;
    // Where a particle's image goes, its tint, and whether it can be drawn at all.
    static rt::Matrix placement(const EffectParticle& p);
    static rt::ColorTransform tintOf(const EffectParticle& p);
    static bool drawable(const EffectParticle& p);
    std::vector<std::shared_ptr<EffectEmitter>> emitters_;

private:
    rt::ListenerId frameListener_ = 0;
    double lastMs_ = 0;
};

}  // namespace engine
