#pragma once
#include <cstdint>

#include "engine/effects/SpawnAreaType.h"

namespace engine {

// A red spray where a tap missed.
struct BadClickParticleSettings {
    static constexpr int diameter = 2;
    static constexpr std::uint32_t minColor = 0xFF0000;
    static constexpr std::uint32_t maxColor = 0xBB0000;
    static constexpr int spawnAreaType = SpawnAreaType::POINT;
    static constexpr double spawnSpeedX = 0, spawnSpeedY = 0;
    static constexpr double spawnSpeedXRandom = 10, spawnSpeedYRandom = 10;
    static constexpr int spawnRate = 20;
    static constexpr int spawnCount = 50;
    static constexpr int minLife = 10, maxLife = 20;
};

}  // namespace engine
