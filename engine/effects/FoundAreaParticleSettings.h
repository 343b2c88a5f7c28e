/*
 * Holds compile-time figures for a short burst; an emitter given this rate and count makes its 50
 * particles in five updates.
 */
#pragma once
#include <cstdint>

#include "engine/effects/SpawnAreaType.h"

namespace engine {

// A burst round a found item.
struct FoundAreaParticleSettings {
    static constexpr int diameter = 2;
    static constexpr std::uint32_t minColor = 0x766935;
    static constexpr std::uint32_t maxColor = 0xFFFFFF;
    static constexpr int spawnAreaType = SpawnAreaType::CIRCLE;
    static constexpr double spawnSpeedX = 0, spawnSpeedY = 2;
    // ParticleEmitter centres these spreads on the speed: x runs from -1 to 1, y from 1.5 to 2.5.
    static constexpr double spawnSpeedXRandom = 2, spawnSpeedYRandom = 1;
    static constexpr int spawnRate = 10;
    static constexpr int spawnCount = 50;
    static constexpr int minLife = 10, maxLife = 50;
};

}  // namespace engine
