#pragma once
#include <memory>

#include "engine/effects/SpawnAreaType.h"

namespace engine {

class ParticleEngine;
class ParticleStyle;

// Feeds an engine with new particles from a point, a circle, a rectangle or
// a rectangle's border, spawnRate a frame, until numParticles are made.
class ParticleEmitter {
public:
    // Joins the engine at once; the first particles come at its next update.
    static std::shared_ptr<ParticleEmitter> create(ParticleEngine& engine);
    explicit ParticleEmitter(ParticleEngine& engine);

    int spawnAreaType = SpawnAreaType::POINT;
    double spawnAreaPositionX = 0, spawnAreaPositionY = 0;
    double spawnAreaWidth = 10, spawnAreaHeight = 10;
    int spawnRate = 10;
    int numParticles = 40;
    bool infinite = false;
    bool dead = false;
    double spawnSpeedX = 0, spawnSpeedY = 0;
    double spawnSpeedXRandom = 0, spawnSpeedYRandom = 0;
    int minLife = 200, maxLife = 300;
    std::shared_ptr<ParticleStyle> particleStyle;

    // A height below 0 means "the width": a square area.
    void setSpawnArea(int type, double x, double y, double width = 0, double height = -1);
    void update(ParticleEngine& engine);
};

}  // namespace engine
