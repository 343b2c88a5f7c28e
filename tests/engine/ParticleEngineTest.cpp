/*
 * Steps a particle engine by hand and checks positions, lives, bitmap indexes and drawn pixels.
 * Particles are added directly or come from an emitter, which takes its draws from the effects
 * random stream. That stream and the loop's clock are process-wide, so the fixture resets them
 * before a test. Where chance would affect the result, the draws are scripted in the order the
 * emitter uses them. A style registers its bitmaps with one engine, so its indexes have meaning
 * only there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "engine/effects/BadClickParticleSettings.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/effects/ParticleEngine.h"
#include "engine/effects/ParticleStyle.h"
#include "engine/effects/RevealHintParticleSettings.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/display/Sprite.h"

namespace {

using engine::ParticleEmitter;
using engine::ParticleEngine;
using engine::ParticleStyle;
using engine::SpawnAreaType;

class ParticleTest : public ::testing::Test {
protected:
    // The fixed seed makes unscripted draws repeatable, and clearing both streams keeps values
    // scripted elsewhere from being served first.
    void SetUp() override {
        rt::Loop::reset(std::make_shared<rt::ManualClock>());
        rt::Random::seedAll(7);
        rt::Random::effects().clearScript();
        rt::Random::play().clearScript();
    }
    void TearDown() override {
        rt::Random::effects().clearScript();
        rt::Random::play().clearScript();
    }
};

// The shade of a style's bitmap, read at its centre (opaque there).
std::uint32_t centreColour(ParticleEngine& e, int index) {
    // Halving rounds down, so diameter 4 is read at (2, 2) and a single pixel at (0, 0).
    const auto& b = e.particleBitmap(index);
    return b->getPixel32(b->width() / 2, b->height() / 2);
}

// 350 particles at 10 a frame last exactly 35 frames, and the emitter has to leave the engine's
// list in the update that spends the last ones. From frame 11 on, ten old particles must go to
// make room for ten new ones.
TEST_F(ParticleTest, HintEmitterRunsThirtyFiveFramesUnderTheCap) {
    ParticleEngine e(600, 1024);
    e.particlesFizzle = true;
    e.maxParticles = engine::RevealHintParticleSettings::maxParticles;
    auto style = std::make_shared<ParticleStyle>(e, 4, 0x000000, 0xFFFFFF);
    auto em = ParticleEmitter::create(e);
    em->setSpawnArea(SpawnAreaType::BORDER, 100, 200, 50, 40);
    em->spawnRate = 10;
    em->numParticles = 350;
    // Long lives, so only the cap can take particles out while it runs.
    em->minLife = 1000;
    em->maxLife = 1001;
    em->particleStyle = style;
    for (int frame = 1; frame <= 35; ++frame) {
        ASSERT_EQ(e.emitters().size(), 1u) << "before frame " << frame;
        e.update();
        ASSERT_LE(e.numParticles(), 100);
        // The oldest particle left is at most 10 frames old.
        EXPECT_GE(e.particleLife(0), 1000 - 10) << "frame " << frame;
    }
    // The test's own pointer keeps the emitter readable after the engine has dropped it.
    EXPECT_TRUE(em->dead);
    EXPECT_TRUE(e.emitters().empty());
    EXPECT_EQ(em->numParticles, 0);
    EXPECT_EQ(e.numParticles(), 100);
}

TEST_F(ParticleTest, EndlessEmitterNeverDies) {
    ParticleEngine e(100, 100);
    auto em = ParticleEmitter::create(e);
    em->infinite = true;
    em->numParticles = 3;
    for (int i = 0; i < 5; ++i) e.update();
    EXPECT_FALSE(em->dead);
    EXPECT_EQ(e.emitters().size(), 1u);
    // Five updates at the default rate of 10 give 50, so the count of 3 does not limit an infinite
    // emitter.
    EXPECT_EQ(e.numParticles(), 50);
}

// Shade i lies i tenths of the way to the second colour, channel by channel and cut to whole
// numbers, so the second colour itself is not reached. From 0x00 to 0xFF, shade 1 is 25.5 cut to
// 0x19 and shade 9 is 229.5 cut to 0xE5.
TEST_F(ParticleTest, StyleShadesRunFromFirstColourTowardsSecond) {
    struct Case {
        const char* name;
        int diameter;
        std::uint32_t c1, c2;
        std::uint32_t expected[10];
    } cases[] = {
        {"hint grey",
         4,
         engine::RevealHintParticleSettings::minColor,
         engine::RevealHintParticleSettings::maxColor,
         {0x000000, 0x191919, 0x333333, 0x4C4C4C, 0x666666, 0x7F7F7F, 0x999999, 0xB2B2B2, 0xCCCCCC,
          0xE5E5E5}},
        {"missed tap red falls",
         4,
         engine::BadClickParticleSettings::minColor,
         engine::BadClickParticleSettings::maxColor,
         {0xFF0000, 0xF80000, 0xF10000, 0xEA0000, 0xE30000, 0xDD0000, 0xD60000, 0xCF0000, 0xC80000,
          0xC10000}},
        {"single pixels, channels both ways",
         1,
         0x00FF80,
         0xFF0080,
         {0x00FF80, 0x19E580, 0x33CC80, 0x4CB280, 0x669980, 0x7F7F80, 0x996680, 0xB24C80, 0xCC3380,
          0xE51980}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEngine e(10, 10);
        e.addParticleBitmap(rt::BitmapData::create(1, 1));  // indexes start after it
        ParticleStyle s(e, c.diameter, c.c1, c.c2);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(s.variations()[std::size_t(i)], i + 1);
            const auto& b = e.particleBitmap(i + 1);
            EXPECT_EQ(b->width(), c.diameter);
            EXPECT_EQ(centreColour(e, i + 1), 0xFF000000 | c.expected[i]) << "shade " << i;
        }
    }
}

// The circle has its centre at (2, 2) and radius 2. It still touches part of the corner pixel, so
// the test allows some alpha there, below one half. Pixel (1, 1) lies wholly inside.
TEST_F(ParticleTest, CircleBitmapIsTransparentAtItsCorners) {
    ParticleEngine e(10, 10);
    ParticleStyle s(e, 4, 0xFF0000, 0xFF0000);
    const auto& b = e.particleBitmap(s.variations()[0]);
    EXPECT_LT(b->getPixel32(0, 0) >> 24, 0x80u);
    EXPECT_EQ(b->getPixel32(1, 1) >> 24, 0xFFu);
}

TEST_F(ParticleTest, VerletStepKeepsSpeedWithDamping) {
    ParticleEngine e(100, 100);
    // The arguments are position, speed, life and bitmap index. One update moves by 0.99 of the
    // speed, so x goes from 10 to 11.98 and y from 20 to 19.01, and the old point becomes the
    // previous position.
    e.addParticle(10, 20, 2, -1, 5, 0);
    e.update();
    EXPECT_DOUBLE_EQ(e.particleX(0), 10 + 2 * 0.99);
    EXPECT_DOUBLE_EQ(e.particleY(0), 20 - 0.99);
    EXPECT_DOUBLE_EQ(e.particlePrevX(0), 10);
    EXPECT_DOUBLE_EQ(e.particlePrevY(0), 20);
    EXPECT_EQ(e.particleLife(0), 4);
}

// With zero speed a particle keeps its x, so x serves as its name here. Index 0 is the oldest one
// left.
TEST_F(ParticleTest, LifeEndsAndCapDropsOldestFirst) {
    ParticleEngine e(100, 100);
    e.maxParticles = 2;
    e.addParticle(1, 0, 0, 0, 1, 0);  // dies in this update
    e.addParticle(2, 0, 0, 0, 9, 0);  // oldest survivor, dropped by the cap
    e.addParticle(3, 0, 0, 0, 9, 0);
    e.addParticle(4, 0, 0, 0, 9, 0);
    e.update();
    ASSERT_EQ(e.numParticles(), 2);
    EXPECT_EQ(e.particleX(0), 3);
    EXPECT_EQ(e.particleX(1), 4);
}

// A point is reflected by the distance it overshot: 103 in a height of 100 becomes 200 - 103 = 97.
// The previous y stays at 103, so the difference between the two, -6, now points inwards.
TEST_F(ParticleTest, BoundsMirrorPositionsBackInside) {
    struct Case {
        double x, y, wantX, wantY;
    } cases[] = {
        {50, 103, 50, 97},  // y = H + 3 comes back to H - 3
        {50, -4, 50, 4},
        {105, 50, 95, 50},
        {-1.5, 50, 1.5, 50},
    };
    for (const auto& c : cases) {
        ParticleEngine e(100, 100);
        e.particlesUseBounds = true;
        e.addParticle(c.x, c.y, 0, 0, 5, 0);
        e.update();
        EXPECT_DOUBLE_EQ(e.particleX(0), c.wantX);
        EXPECT_DOUBLE_EQ(e.particleY(0), c.wantY);
        // The previous position keeps the unmirrored point.
        EXPECT_DOUBLE_EQ(e.particlePrevY(0), c.y);
    }
}

TEST_F(ParticleTest, SpawnAreasPlaceParticlesFromTheirDraws) {
    // Draw order per particle: vx, vy, the area's draws, life, style.
    struct Case {
        const char* name;
        int type;
        std::initializer_list<double> areaDraws;
        double wantX, wantY;
    } cases[] = {
        {"point", SpawnAreaType::POINT, {}, 100, 200},
        {"rectangle", SpawnAreaType::RECTANGLE, {0.25, 0.5}, 105, 220},
        {"circle, angle a quarter turn", SpawnAreaType::CIRCLE, {0.25, 0.5, 1}, 110, 200},
        {"border, left side", SpawnAreaType::BORDER, {0.25, 0.5, 0.2}, 100, 220},
        {"border, right side", SpawnAreaType::BORDER, {0.75, 0.5, 0.2}, 120, 220},
        {"border, bottom", SpawnAreaType::BORDER, {0.25, 0.5, 0.7}, 105, 240},
        {"border, top", SpawnAreaType::BORDER, {0.25, 0.25, 0.7}, 105, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEngine e(600, 600);
        auto em = ParticleEmitter::create(e);
        em->setSpawnArea(c.type, 100, 200, 20, 40);
        em->spawnRate = 1;
        em->numParticles = 1;
        em->spawnSpeedX = 1;
        em->spawnSpeedXRandom = 4;
        em->spawnSpeedY = -1;
        em->spawnSpeedYRandom = 2;
        em->minLife = 40;
        em->maxLife = 80;
        auto& fx = rt::Random::effects();
        fx.script({0.75, 0.25});
        fx.script(c.areaDraws);
        fx.script({0.999, 0.35});
        // Only the emitter's draws: the engine adds none without fizzle.
        em->update(e);
        // No engine step has run, so the particle still has its spawn point and its full life.
        ASSERT_EQ(e.numParticles(), 1);
        EXPECT_NEAR(e.particleX(0), c.wantX, 1e-9);
        EXPECT_NEAR(e.particleY(0), c.wantY, 1e-9);
        // The random part is centred on the base speed: 0.75 of a range of 4, less half the range,
        // adds 1 to the base of 1. For y, 0.25 of 2 less 1 turns -1 into -1.5.
        EXPECT_NEAR(e.particleX(0) - e.particlePrevX(0), 1 + 0.75 * 4 - 2, 1e-9);
        EXPECT_NEAR(e.particleY(0) - e.particlePrevY(0), -1 + 0.25 * 2 - 1, 1e-9);
        // 40 + 0.999 x 40 is 79.96, kept as 79. The style draw of 0.35 over ten shades is 3.5,
        // kept as index 3.
        EXPECT_EQ(e.particleLife(0), 79);  // cut to a whole number, below maxLife
        EXPECT_EQ(e.particleBitmapIndex(0), em->particleStyle->variations()[3]);
        EXPECT_TRUE(em->dead);
    }
}

// A missing height takes the width and a missing width is 0, so setting a point also wipes the
// size left by an earlier call.
TEST_F(ParticleTest, SetSpawnAreaWithOnlyAWidthIsSquare) {
    ParticleEngine e(10, 10);
    ParticleEmitter em(e);
    em.setSpawnArea(SpawnAreaType::RECTANGLE, 1, 2, 30);
    EXPECT_EQ(em.spawnAreaWidth, 30);
    EXPECT_EQ(em.spawnAreaHeight, 30);
    em.setSpawnArea(SpawnAreaType::POINT, 1, 2);
    EXPECT_EQ(em.spawnAreaWidth, 0);
    EXPECT_EQ(em.spawnAreaHeight, 0);
}

TEST_F(ParticleTest, DefaultStyleBelongsToEachEngine) {
    ParticleEngine first(20, 20);
    ParticleStyle own(first, 2, 0xFFFFFF, 0xFFFFFF);  // takes indexes 0 to 9 of the first engine
    auto a = ParticleEmitter::create(first);
    // The default style registers its ten bitmaps after those of `own`. Reused in the second
    // engine, indexes from 10 up would name nothing, as that one holds just 0 to 9.
    EXPECT_EQ(a->particleStyle->variations()[0], 10);

    ParticleEngine second(20, 20);
    auto b = ParticleEmitter::create(second);
    ASSERT_NE(b->particleStyle, a->particleStyle);
    EXPECT_EQ(second.numParticleBitmaps(), 10);
    for (int i : b->particleStyle->variations()) EXPECT_TRUE(second.particleBitmap(i)) << i;
    // Its particles show: red-to-yellow dots of diameter 5.
    b->setSpawnArea(SpawnAreaType::POINT, 5, 5);
    second.update();
    // (7, 7) is the middle of a 5 by 5 dot placed at (5, 5). Red is 0xFF in all shades from red to
    // yellow, so the check holds whichever one is drawn.
    EXPECT_EQ(second.bitmapData()->getPixel32(7, 7) >> 24, 0xFFu);
    EXPECT_EQ(second.bitmapData()->getPixel32(7, 7) & 0xFF0000, 0xFF0000u);
}

// Converting a NaN, an infinity or 1e300 to an integer is undefined in C++, so such positions have
// to be turned away before they become pixel indexes.
TEST_F(ParticleTest, CopiesAreClippedAndBadNumbersDrawNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double x, y;
        int opaqueX, opaqueY;  // a pixel the copy must cover, or -1
    } cases[] = {
        {"above the top", 3, -2, 4, 0},
        {"left of the edge", -2, 3, 0, 4},
        {"bottom right corner", 18, 18, 19, 19},
        {"wholly outside", 40, -40, -1, -1},
        {"NaN", nan, 5, -1, -1},
        {"infinite", 5, -inf, -1, -1},
        {"beyond any integer", 1e300, -1e300, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleEngine e(20, 20);
        ParticleStyle s(e, 4, 0x00FF00, 0x00FF00);
        // The position is the copy's top left corner. At (3, -2) the two upper rows fall off the
        // buffer, and buffer pixel (4, 0) shows the dot's pixel (1, 2), which is inside the
        // circle.
        e.addParticle(c.x, c.y, 0, 0, 5, s.variations()[0]);
        e.update();
        const auto& buf = *e.bitmapData();
        if (c.opaqueX >= 0) {
            EXPECT_EQ(buf.getPixel32(c.opaqueX, c.opaqueY), 0xFF00FF00u);
        } else {
            EXPECT_TRUE(buf.opaqueBounds().isEmpty());
        }
    }
}

TEST_F(ParticleTest, TrailsFadeInsteadOfClearing) {
    for (bool blur : {false, true}) {
        ParticleEngine e(10, 10);
        e.particlesBlur = blur;
        ParticleStyle s(e, 1, 0xFFFFFF, 0xFFFFFF);
        e.addParticle(2, 2, 0, 0, 1, s.variations()[0]);  // drawn once, then gone
        // Drawn by hand first, because the update ends the particle's life of 1. That update then
        // either clears the buffer or fades the earlier picture once.
        e.render();
        e.update();
        std::uint32_t a = e.bitmapData()->getPixel32(2, 2) >> 24;
        if (blur)
            EXPECT_EQ(a, 204u);  // 255 x 0.8
        else
            EXPECT_EQ(a, 0u);
    }
}

TEST_F(ParticleTest, DrawsComeFromTheEffectsStreamOnly) {
    rt::Random::seedAll(11);
    // Seeding with 11 again must bring this same value back later, unless something has taken a
    // draw from the play stream in between.
    const double firstPlay = rt::Random::play().next();
    rt::Random::seedAll(11);
    ParticleEngine e(100, 100);
    e.particlesFizzle = true;
    auto em = ParticleEmitter::create(e);
    em->setSpawnArea(SpawnAreaType::BORDER, 10, 10, 20, 20);
    em->spawnSpeedXRandom = 3;
    for (int i = 0; i < 5; ++i) e.update();
    EXPECT_EQ(rt::Random::play().next(), firstPlay);
}

TEST_F(ParticleTest, FrameEventsStepTheEngineUntilItGoes) {
    auto owner = std::make_shared<rt::Sprite>();
    auto e = std::make_unique<ParticleEngine>(50, 50);
    e->addParticle(1, 1, 0, 0, 100, 0);
    e->registerFrameEvent(owner);
    rt::Loop::instance().runFrames(3);
    EXPECT_EQ(e->particleLife(0), 97);
    // Destroying the engine has to take its listener off the owner, which lives on. A handler left
    // behind would reach a destroyed object in the extra frame below.
    e.reset();
    EXPECT_FALSE(owner->hasEventListener(rt::EventType::ENTER_FRAME));
    rt::Loop::instance().runFrames(1);
}

}  // namespace
