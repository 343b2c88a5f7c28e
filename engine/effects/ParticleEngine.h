#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"

namespace engine {

class ParticleEmitter;
class ParticleStyle;

// A transparent buffer that moves, ages and draws every particle once a
// frame. Particles are parallel lists of numbers (oldest first) that name
// one of the shared pre-drawn particle bitmaps; motion is Verlet: the speed
// is the difference between the position and the previous position.
class ParticleEngine {
public:
    ParticleEngine(int width, int height);
    ~ParticleEngine();
    ParticleEngine(const ParticleEngine&) = delete;
    ParticleEngine& operator=(const ParticleEngine&) = delete;

    bool particlesBlur = false;       // fading trails instead of a clear each frame
    bool particlesUseBounds = false;  // reflect at the buffer's edges
    bool particlesFizzle = false;     // jitter the speed every frame
    int maxParticles = 1000;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<rt::BitmapData>& bitmapData() const { return buffer_; }
    // Shows the buffer; the owner places it.
    const std::shared_ptr<rt::Bitmap>& view() const { return view_; }

    void addEmitter(std::shared_ptr<ParticleEmitter> emitter);
    const std::vector<std::shared_ptr<ParticleEmitter>>& emitters() const { return emitters_; }
    void addParticle(double x, double y, double vx, double vy, int life, int bitmapIndex);
    // The new number of bitmaps; the new bitmap's index is one less.
    int addParticleBitmap(std::shared_ptr<rt::BitmapData> bitmap);
    int numParticleBitmaps() const { return int(bitmaps_.size()); }
    const std::shared_ptr<rt::BitmapData>& particleBitmap(int index) const;
    // Steps the engine at every frame event of that object (one object at a time).
    void registerFrameEvent(const std::shared_ptr<rt::DisplayObject>& object);

    // Emitters, motion, removal, then render.
    void update();
    void render();
    int numParticles() const { return int(x_.size()); }

    // Read access for tests and callers that place effects by hand.
    double particleX(int i) const { return x_[std::size_t(i)]; }
    double particleY(int i) const { return y_[std::size_t(i)]; }
    double particlePrevX(int i) const { return px_[std::size_t(i)]; }
    double particlePrevY(int i) const { return py_[std::size_t(i)]; }
    int particleLife(int i) const { return life_[std::size_t(i)]; }
    int particleBitmapIndex(int i) const { return bmp_[std::size_t(i)]; }

    // The style emitters take when they are given none: red to yellow
    // circles of diameter 5, made on first use and drawn into this engine's
    // own bitmap list, so its indexes are never those of another engine.
    const std::shared_ptr<ParticleStyle>& defaultStyle();

private:
    int width_, height_;
    std::shared_ptr<rt::BitmapData> buffer_;
    std::shared_ptr<rt::Bitmap> view_;
    std::vector<double> x_, y_, px_, py_;
    std::vector<int> life_, bmp_;
    std::vector<std::shared_ptr<rt::BitmapData>> bitmaps_;
    std::vector<std::shared_ptr<ParticleEmitter>> emitters_;
    std::shared_ptr<ParticleStyle> defaultStyle_;
    std::weak_ptr<rt::DisplayObject> frameSource_;
    rt::ListenerId frameListener_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    // Where the buffer may hold drawn pixels (empty: none), and the buffer
    // version that left it so: a write from elsewhere makes it all count.
    int usedX0_ = 0, usedY0_ = 0, usedX1_ = 0, usedY1_ = 0;
    std::uint64_t usedVersion_ = 0;
    int quietFrames_ = 0;  // frames of fading trails with no particle

    void removeDead(const std::vector<char>& dead);
    void dropOldest(std::size_t n);
    void unregisterFrameEvent();
};

}  // namespace engine
