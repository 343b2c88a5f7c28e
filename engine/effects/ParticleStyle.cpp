/*
 * Draws a set of dots in graded shades and hands them to the engine, keeping only their indexes.
 * Emitters then pick one index at random per particle, so no bitmap is made while particles spawn.
 */
#include "engine/effects/ParticleStyle.h"

#include <algorithm>

#include "engine/effects/ParticleEngine.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"
#include "runtime/display/Shape.h"

namespace engine {

std::uint32_t ParticleStyle::shade(std::uint32_t color1, std::uint32_t color2, int i) {
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        int a = int((color1 >> shift) & 0xFF), b = int((color2 >> shift) & 0xFF);
        // Dividing by the number of shades means the last one stops nine tenths of the way: from 0
        // to 255, i = 9 gives 229.5 before conversion.
        int c = rt::toInt32(a + (b - a) * double(i) / PARTICLE_VARIATIONS);
        out |= std::uint32_t(std::clamp(c, 0, 255)) << shift;
    }
    return out;
}

ParticleStyle::ParticleStyle(ParticleEngine& engine, int diameter, std::uint32_t color1,
                             std::uint32_t color2) {
    const int d = std::clamp(diameter, 1, 256);
    for (int i = 0; i < PARTICLE_VARIATIONS; ++i) {
        std::uint32_t color = shade(color1, color2, i);
        std::shared_ptr<rt::BitmapData> bmp;
        if (d == 1) {
            bmp = rt::BitmapData::create(1, 1, true, 0xFF000000 | color);
        } else {
            bmp = rt::BitmapData::create(d, d, true, 0);
            auto dot = std::make_shared<rt::Shape>();
            dot->graphics().beginFill(color);
            dot->graphics().drawCircle(d / 2.0, d / 2.0, d / 2.0);
            dot->graphics().endFill();
            bmp->draw(*dot);
        }
        // The engine returns its new bitmap count, so the index is one less, whatever the list
        // held before.
        variations_[std::size_t(i)] = engine.addParticleBitmap(std::move(bmp)) - 1;
    }
}

int ParticleStyle::nextParticle() const {
    int i = int(rt::Random::effects().next() * PARTICLE_VARIATIONS);
    // The clamp keeps the lookup inside the array even if rounding yields 10.
    return variations_[std::size_t(std::clamp(i, 0, PARTICLE_VARIATIONS - 1))];
}

}  // namespace engine
