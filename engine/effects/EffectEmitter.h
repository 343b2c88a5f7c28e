#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/effects/EffectParticle.h"

namespace engine {

// An emitter of time-based particles: a steady counter, initialisers for
// new particles and actions that run on every particle each step, in the
// order they were added.
class EffectEmitter {
public:
    using Initializer = std::function<void(EffectEmitter&, EffectParticle&)>;
    using Action = std::function<void(EffectEmitter&, EffectParticle&, double seconds)>;

    virtual ~EffectEmitter() = default;

    double x = 0, y = 0;  // the emitter's position
    double rate = 0;      // particles per second
    void addInitializer(Initializer i) { initializers_.push_back(std::move(i)); }
    void addAction(Action a) { actions_.push_back(std::move(a)); }

    void start() { running_ = true; }
    void stop() { running_ = false; }
    bool running() const { return running_; }
    // One step of simulated time.
    void update(double seconds);
    // Simulates a span ahead in steps of a frame at 30 fps.
    void runAhead(double seconds);

    const std::vector<EffectParticle>& particles() const { return particles_; }
    std::vector<EffectParticle>& particles() { return particles_; }

    // -- the initialisers and actions the effects are made of --
    static Initializer lifetime(double min, double max);
    static Initializer positionOnLine(double x1, double y1, double x2, double y2);
    static Initializer positionAtEmitter();
    static Initializer positionInDisc(double radius);
    static Initializer velocity(double vx, double vy);
    // Speed between inner and outer, direction between the two angles (radians, y down).
    static Initializer velocityInSector(double inner, double outer, double minAngle,
                                        double maxAngle);
    static Initializer scaleBetween(double min, double max);
    static Initializer sharedImage(std::shared_ptr<rt::BitmapData> image);
    static Initializer newImage(std::function<std::shared_ptr<rt::BitmapData>()> make);

    static Action age();
    static Action move();
    static Action deathZone(double left, double top, double right, double bottom);
    static Action randomDrift(double dx, double dy);
    static Action linearDrag(double drag);
    static Action accelerate(double ax, double ay);
    static Action scaleImage(double from, double to);
    static Action fade(double from, double to);
    static Action colorChange(std::uint32_t from, std::uint32_t to);
    static Action rotateToDirection();

private:
    bool running_ = false;
    double owed_ = 0;  // fraction of a particle carried to the next step
    std::vector<Initializer> initializers_;
    std::vector<Action> actions_;
    std::vector<EffectParticle> particles_;
};

}  // namespace engine
