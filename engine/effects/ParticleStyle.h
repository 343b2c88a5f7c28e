#pragma once
#include <array>
#include <cstdint>

namespace engine {

class ParticleEngine;

// Ten pre-drawn particle bitmaps in shades from one colour towards another,
// added to an engine's bitmap list.
class ParticleStyle {
public:
    static constexpr int PARTICLE_VARIATIONS = 10;

    ParticleStyle(ParticleEngine& engine, int diameter, std::uint32_t color1, std::uint32_t color2);

    // One of the ten bitmap indexes, uniformly at random.
    int nextParticle() const;
    const std::array<int, PARTICLE_VARIATIONS>& variations() const { return variations_; }
    // Shade i: each channel moved i / 10 of the way from color1 to color2.
    static std::uint32_t shade(std::uint32_t color1, std::uint32_t color2, int i);

private:
    std::array<int, PARTICLE_VARIATIONS> variations_{};
};

}  // namespace engine
