/*
 * Fires the showHint action inside a running round and checks what it costs and what it leaves
 * behind: state variables, sound calls and particle emitters. The tests start a round through the
 * fixture's start, set the hint variables after that, call the action by name and read the result
 * back with num and text. The clock moves by ticks and the particles by frames, so a test picks
 * the one its check depends on. An ActionSpy records the sounds from the moment it is built.
 */
#include <gtest/gtest.h>

#include "PlayRoundFixture.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/effects/SpawnAreaType.h"

using engine::ActionManager;

using engine::GameState;

namespace {

class HintTest : public enginetest::PlayRoundFixture {
protected:
    engine::ParticleEngine& particles() { return *element().particleEngine; }
};

TEST_F(HintTest, CountModeSpendsHintsOnTheFirstFindableItemInSceneOrder) {
    enginetest::ActionSpy sounds({"playSound"});
    auto& e = start(12, "startTime=\"false\"");
    GameState::setVar("hintsLeft", 2.0);
    // Two actions in one string run one after the other. No item is found in between, so both
    // hints point at the same item.
    ASSERT_TRUE(ActionManager::doAction("showHint;showHint"));
    EXPECT_EQ(num("hintsLeft"), 0);
    EXPECT_EQ(sounds.count("playSound,sounds/hintReveal.mp3"), 2);
    ASSERT_EQ(particles().emitters().size(), 2u);
    // I1..I3 stay for the bonus rounds: the first findable item is I4.
    for (const auto& em : particles().emitters()) {
        EXPECT_EQ(em->spawnAreaType, engine::SpawnAreaType::BORDER);
        // I4 has index 3, which gives x = 40 + 60 * 3 = 220.
        EXPECT_EQ(em->spawnAreaPositionX, 40 + 60 * 3);
        EXPECT_EQ(em->spawnAreaPositionY, 100);
        EXPECT_EQ(em->spawnAreaWidth, ITEM_SIZE);
        EXPECT_EQ(em->spawnAreaHeight, ITEM_SIZE);
        EXPECT_EQ(em->numParticles, 350);
        EXPECT_EQ(em->spawnRate, 10);
        EXPECT_EQ(em->spawnSpeedY, -1);
        EXPECT_EQ(em->spawnSpeedYRandom, 2);
        EXPECT_EQ(em->minLife, 40);
        EXPECT_EQ(em->maxLife, 80);
        EXPECT_EQ(em->particleStyle, e.revealParticleStyle);
    }
    ASSERT_TRUE(ActionManager::doAction("showHint"));
    EXPECT_EQ(num("hintsLeft"), 0);
    EXPECT_EQ(sounds.count("playSound,sounds/hintReveal.mp3"), 2) << "none left: no sound";

    // The particles run round the box and are capped at 100.
    frames(12);
    EXPECT_EQ(particles().numParticles(), 100);
    EXPECT_EQ(particles().view()->parent(), e.textOverlayLayer().get());
}

TEST_F(HintTest, PowerModeWaitsForAFullPowerThatTheClockRecharges) {
    struct Case {
        const char* settings;
        const char* casual;
    } cases[] = {{"hintMode=\"time\"", "false"}, {"", "true"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        // Set before start, so the round already begins with it. Power mode comes either from
        // hintMode="time" or, with no setting at all, from casualMode.
        GameState::setVar("casualMode", c.casual);
        enginetest::ActionSpy sounds({"playSound"});
        start(12, c.settings);
        GameState::setVar("hintsLeft", 0.0);
        GameState::setVar("hintPower", 995.0);
        // True here means that the action was handled, not that a hint was given: at 995 the power
        // stays as it is and no sound plays.
        ASSERT_TRUE(ActionManager::doAction("showHint"));
        EXPECT_EQ(num("hintPower"), 995);
        EXPECT_TRUE(sounds.calls.empty());
        // One tick lifts 995 to the full 1000. At 5 a tick, the 199 ticks further down reach 995
        // and the 200th reaches 1000.
        ticks(1);
        EXPECT_EQ(num("hintPower"), 1000);
        EXPECT_EQ(text("hintAvailable"), "true");
        ASSERT_TRUE(ActionManager::doAction("showHint"));
        EXPECT_EQ(num("hintPower"), 0);
        EXPECT_EQ(text("hintAvailable"), "false");
        EXPECT_EQ(sounds.count("playSound,sounds/hintReveal.mp3"), 1);
        EXPECT_EQ(num("hintsLeft"), 0) << "the count is not used";
        ticks(199);
        EXPECT_EQ(text("hintAvailable"), "false");
        ticks(1);
        EXPECT_EQ(text("hintAvailable"), "true") << "full after 20 s of running clock";
    }
}

TEST_F(HintTest, AHintWithNothingFindablePlaysTheSoundAndIsSpent) {
    enginetest::ActionSpy sounds({"playSound"});
    auto& e = start(12);
    setTime(25);
    findAll();
    ASSERT_TRUE(e.bonusOffered());
    // Counted here because the round so far may have left emitters of its own; the hint must add
    // none to them.
    std::size_t before = e.particleEngine->emitters().size();
    ASSERT_TRUE(ActionManager::doAction("showHint"));
    EXPECT_EQ(num("hintsLeft"), 5);
    EXPECT_EQ(sounds.count("playSound,sounds/hintReveal.mp3"), 1);
    EXPECT_EQ(e.particleEngine->emitters().size(), before);
    // Off the stage the action does nothing.
    stage_->removeChild(game_->hoInterface);
    ASSERT_TRUE(ActionManager::doAction("showHint"));
    EXPECT_EQ(num("hintsLeft"), 5);
}

}  // namespace
