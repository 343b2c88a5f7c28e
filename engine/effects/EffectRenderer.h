#pragma once
#include <memory>
#include <vector>

#include "engine/effects/EffectEmitter.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Sprite.h"

namespace engine {

// Steps its emitters once a frame by the time since the last frame and
// shows their particles; the two kinds below differ in how they show them.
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
    std::vector<std::shared_ptr<EffectEmitter>> emitters_;

private:
    rt::ListenerId frameListener_ = 0;
    double lastMs_ = 0;
};

// Every particle is a display object of its own.
class EffectDisplayRenderer : public EffectRenderer {
protected:
    void show() override;

private:
    std::vector<std::shared_ptr<rt::Bitmap>> shown_;
};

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
};

}  // namespace engine
