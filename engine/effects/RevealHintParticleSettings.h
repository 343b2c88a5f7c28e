#pragma once
#include <cstdint>

#include "engine/effects/SpawnAreaType.h"

namespace engine {

// The glittering border round a hinted item. The particle count is the
// caller's (the hint asks for 350).
struct RevealHintParticleSettings {
    static constexpr bool blur = false;
    static constexpr bool useBounds = false;
    static constexpr bool fizzle = true;
    static constexpr int maxParticles = 100;
    static constexpr int diameter = 4;
    static constexpr std::uint32_t minColor = 0x000000;
    static constexpr std::uint32_t maxColor = 0xFFFFFF;
    static constexpr int spawnAreaType = SpawnAreaType::BORDER;
    static constexpr double spawnSpeedX = 0, spawnSpeedY = -1;
    static constexpr double spawnSpeedXRandom = 0, spawnSpeedYRandom = 2;
    static constexpr int spawnRate = 20;
    static constexpr int minLife = 40, maxLife = 80;
};

}  // namespace engine
