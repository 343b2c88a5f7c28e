#include "engine/effects/EffectEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Random.h"

namespace engine {
namespace {

constexpr double kStep = 1.0 / 30;
// Above this a step is a stall (a hidden window, a debugger), not motion.
constexpr double kLongestStep = 0.1;

double draw() { return rt::Random::effects().next(); }
double between(double a, double b) { return a + draw() * (b - a); }

std::uint32_t lerpColor(std::uint32_t to, std::uint32_t from, double energy) {
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        out |= std::uint32_t(std::lround(b + (a - b) * energy)) << shift;
    }
    return out;
}

}  // namespace

void EffectEmitter::update(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    seconds = std::min(seconds, kLongestStep);
    if (running_ && rate > 0) {
        owed_ += rate * seconds;
        const int n = int(std::min(owed_, 10000.0));
        owed_ -= n;
        for (int i = 0; i < n; ++i) {
            EffectParticle p;
            p.x = x;
            p.y = y;
            for (auto& init : initializers_) init(*this, p);
            particles_.push_back(std::move(p));
        }
    }
    for (auto& p : particles_)
        for (auto& act : actions_) {
            act(*this, p, seconds);
            if (p.dead) break;
        }
    std::erase_if(particles_, [](const EffectParticle& p) { return p.dead; });
}

void EffectEmitter::runAhead(double seconds) {
    for (double done = 0; done + 1e-9 < seconds; done += kStep)
        update(std::min(kStep, seconds - done));
}

EffectEmitter::Initializer EffectEmitter::lifetime(double min, double max) {
    return [=](EffectEmitter&, EffectParticle& p) { p.lifetime = between(min, max); };
}

EffectEmitter::Initializer EffectEmitter::positionOnLine(double x1, double y1, double x2,
                                                         double y2) {
    return [=](EffectEmitter&, EffectParticle& p) {
        double r = draw();
        p.x = x1 + (x2 - x1) * r;
        p.y = y1 + (y2 - y1) * r;
    };
}

EffectEmitter::Initializer EffectEmitter::positionAtEmitter() {
    return [](EffectEmitter& e, EffectParticle& p) {
        p.x = e.x;
        p.y = e.y;
    };
}

EffectEmitter::Initializer EffectEmitter::positionInDisc(double radius) {
    return [=](EffectEmitter& e, EffectParticle& p) {
        // Uniform over the area, not crowded at the centre.
        double r = radius * std::sqrt(draw());
        double a = draw() * 2 * std::numbers::pi;
        p.x = e.x + r * std::cos(a);
        p.y = e.y + r * std::sin(a);
    };
}

EffectEmitter::Initializer EffectEmitter::velocity(double vx, double vy) {
    return [=](EffectEmitter&, EffectParticle& p) {
        p.vx = vx;
        p.vy = vy;
    };
}

EffectEmitter::Initializer EffectEmitter::velocityInSector(double inner, double outer,
                                                           double minAngle, double maxAngle) {
    return [=](EffectEmitter&, EffectParticle& p) {
        double speed = between(inner, outer);
        double a = between(minAngle, maxAngle);
        p.vx = speed * std::cos(a);
        p.vy = speed * std::sin(a);
    };
}

EffectEmitter::Initializer EffectEmitter::scaleBetween(double min, double max) {
    return [=](EffectEmitter&, EffectParticle& p) { p.scale = between(min, max); };
}

EffectEmitter::Initializer EffectEmitter::sharedImage(std::shared_ptr<rt::BitmapData> image) {
    return [image](EffectEmitter&, EffectParticle& p) { p.image = image; };
}

EffectEmitter::Initializer EffectEmitter::newImage(
    std::function<std::shared_ptr<rt::BitmapData>()> make) {
    return [make](EffectEmitter&, EffectParticle& p) { p.image = make(); };
}

EffectEmitter::Action EffectEmitter::age() {
    return [](EffectEmitter&, EffectParticle& p, double s) {
        p.age += s;
        if (p.lifetime <= 0) return;
        p.energy = std::max(0.0, 1 - p.age / p.lifetime);
        if (p.age >= p.lifetime) p.dead = true;
    };
}

EffectEmitter::Action EffectEmitter::move() {
    return [](EffectEmitter&, EffectParticle& p, double s) {
        p.x += p.vx * s;
        p.y += p.vy * s;
    };
}

EffectEmitter::Action EffectEmitter::deathZone(double left, double top, double right,
                                               double bottom) {
    return [=](EffectEmitter&, EffectParticle& p, double) {
        if (!(p.x >= left && p.x <= right && p.y >= top && p.y <= bottom)) p.dead = true;
    };
}

EffectEmitter::Action EffectEmitter::randomDrift(double dx, double dy) {
    return [=](EffectEmitter&, EffectParticle& p, double s) {
        p.vx += (draw() - 0.5) * 2 * dx * s;
        p.vy += (draw() - 0.5) * 2 * dy * s;
    };
}

EffectEmitter::Action EffectEmitter::linearDrag(double drag) {
    return [=](EffectEmitter&, EffectParticle& p, double s) {
        double keep = std::max(0.0, 1 - drag * s);
        p.vx *= keep;
        p.vy *= keep;
    };
}

EffectEmitter::Action EffectEmitter::accelerate(double ax, double ay) {
    return [=](EffectEmitter&, EffectParticle& p, double s) {
        p.vx += ax * s;
        p.vy += ay * s;
    };
}

EffectEmitter::Action EffectEmitter::scaleImage(double from, double to) {
    return
        [=](EffectEmitter&, EffectParticle& p, double) { p.scale = to + (from - to) * p.energy; };
}

EffectEmitter::Action EffectEmitter::fade(double from, double to) {
    return
        [=](EffectEmitter&, EffectParticle& p, double) { p.alpha = to + (from - to) * p.energy; };
}

EffectEmitter::Action EffectEmitter::colorChange(std::uint32_t from, std::uint32_t to) {
    return
        [=](EffectEmitter&, EffectParticle& p, double) { p.color = lerpColor(to, from, p.energy); };
}

EffectEmitter::Action EffectEmitter::rotateToDirection() {
    return [](EffectEmitter&, EffectParticle& p, double) {
        if (p.vx != 0 || p.vy != 0) p.rotation = std::atan2(p.vy, p.vx);
    };
}

}  // namespace engine
