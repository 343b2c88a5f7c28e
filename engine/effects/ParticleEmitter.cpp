/*
 * Turns an emitter's public settings into particles, a batch per update. Each particle gets a
 * random speed, place, life and bitmap index, then passes to the engine as plain numbers. A finite
 * emitter counts numParticles down and marks itself dead at zero; the engine drops it after that
 * update. With the default 40 particles at 10 per update, this happens on the fourth.
 */
#include "engine/effects/ParticleEmitter.h"

#include <cmath>
#include <numbers>

#include "engine/effects/ParticleEngine.h"
#include "engine/effects/ParticleStyle.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"

namespace engine {

std::shared_ptr<ParticleEmitter> ParticleEmitter::create(ParticleEngine& engine) {
    auto e = std::make_shared<ParticleEmitter>(engine);
    engine.addEmitter(e);
    return e;
}

// On an engine without a default style yet, this also adds that style's bitmaps to the engine.
ParticleEmitter::ParticleEmitter(ParticleEngine& engine) : particleStyle(engine.defaultStyle()) {}

void ParticleEmitter::setSpawnArea(int type, double x, double y, double width, double height) {
    spawnAreaType = type;
    spawnAreaPositionX = x;
    spawnAreaPositionY = y;
    spawnAreaWidth = width;
    spawnAreaHeight = height < 0 ? width : height;
}

void ParticleEmitter::update(ParticleEngine& engine) {
    if (dead) return;
    rt::RandomStream& rnd = rt::Random::effects();
    const double px = spawnAreaPositionX, py = spawnAreaPositionY;
    const double w = spawnAreaWidth, h = spawnAreaHeight;
    for (int n = 0; n < spawnRate; ++n) {
        if (!infinite && numParticles <= 0) break;
        double vx = spawnSpeedX + rnd.next() * spawnSpeedXRandom - spawnSpeedXRandom / 2;
        double vy = spawnSpeedY + rnd.next() * spawnSpeedYRandom - spawnSpeedYRandom / 2;
        double x = px, y = py;
        switch (spawnAreaType) {
            case SpawnAreaType::CIRCLE: {
                double a = rnd.next() * 2 * std::numbers::pi;
                // Each axis has its own factor, so points gather towards the centre. The position
                // is the centre here and w and h are reaches to either side, whereas a rectangle
                // starts at its corner.
                double r1 = rnd.next();
                double r2 = rnd.next();
                x = px + std::sin(a) * w * r1;
                y = py + std::cos(a) * h * r2;
                break;
            }
            case SpawnAreaType::RECTANGLE:
            case SpawnAreaType::BORDER:
                x = px + rnd.next() * w;
                y = py + rnd.next() * h;
                if (spawnAreaType == SpawnAreaType::BORDER) {
                    // Snaps one axis to its nearer side: with px = 0 and w = 10, x = 3 goes to 0
                    // and x = 7 to 10.
                    if (rnd.next() < 0.5)
                        x = x < px + w / 2 ? px : px + w;
                    else
                        y = y < py + h / 2 ? py : py + h;
                }
                break;
            default:
                break;
        }
        // The life goes through the scripting conversion: a NaN gives 0 and
        // the particle dies at once instead of reaching an undefined cast.
        int life = rt::toInt32(minLife + rnd.next() * (double(maxLife) - minLife));
        int bitmap = particleStyle ? particleStyle->nextParticle() : 0;
        engine.addParticle(x, y, vx, vy, life, bitmap);
        if (!infinite) --numParticles;
    }
    if (!infinite && numParticles <= 0) dead = true;
}

}  // namespace engine
