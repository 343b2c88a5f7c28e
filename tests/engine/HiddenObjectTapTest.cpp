/*
 * Checks what a tap does during a round: which item it reaches, what a find earns, what a miss
 * costs, and how the clock counts, pauses and ends the game. Cases start a round through the
 * fixture, tap items or miss on purpose, and move the clock on in ticks of a tenth of a second.
 * Results are read from the game variables, from the popups on the text overlay and from spies
 * that record engine actions. Penalties and the clock share timeLeft, so cases needing exact times
 * either hold the clock or count its ticks.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayRoundFixture.h"
#include "engine/SceneTextEffect.h"

using engine::HiddenObjectInterface;

using engine::GameState;

namespace {

class HiddenObjectTapTest : public enginetest::PlayRoundFixture {
protected:
    // The texts of the popups on the overlay since the mark, oldest first.
    void markPopups() { mark_ = element().textOverlayLayer()->numChildren(); }
    // The mark is a child index, so the result holds only while nothing below it is removed from
    // the layer. Without a call to markPopups() it covers the whole layer.
    std::vector<std::string> popups() {
        std::vector<std::string> out;
        auto layer = element().textOverlayLayer();
        for (int i = mark_; i < layer->numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<engine::SceneTextEffect>(layer->getChildAt(i)))
                out.push_back(p->text);
        return out;
    }
    // Looks at the topmost child only, so a popup has to be there first. It gives 0 if that child
    // is no popup or its format has no colour.
    std::uint32_t lastPopupColour() {
        auto layer = element().textOverlayLayer();
        auto p = std::dynamic_pointer_cast<engine::SceneTextEffect>(
            layer->getChildAt(layer->numChildren() - 1));
        return p && p->startFormat.color ? *p->startFormat.color : 0;
    }
    int mark_ = 0;
};

// The distance is measured from the tap to the nearest point of the item's box and is 0 inside it.
// At (78, 138) the nearest point of I1 is its corner (60, 120), which is 18 off both ways, or
// about 25.5 px.
TEST_F(HiddenObjectTapTest, ReachIsThirtyPixelsFromTheBoxAndTiesGoToTheLaterItem) {
    auto& e = start(3);
    // Items I1 (40..60, 100..120), I2 (100..120), I3 (160..180).
    auto i1 = e.currentItems[1], i2 = e.currentItems[2], i3 = e.currentItems[3];
    struct Case {
        double x, y;
        const char* found;  // null: no item
    } cases[] = {
        {50, 110, "I1"},       // inside
        {30, 110, "I1"},       // 10 px left
        {10, 110, "I1"},       // exactly 30 px left of the box
        {9.5, 110, nullptr},   // 30.5 px
        {50, 150, "I1"},       // 30 px below
        {50, 150.5, nullptr},  // 30.5 px below
        {78, 138, "I1"},       // 18 across, 18 down from the corner: 25.5 px
        {81, 124, "I2"},       // 21 px from I1, 19 px from I2: the nearer
        {80, 110, "I2"},       // 20 px from both: the later-placed
        {300, 400, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        auto item = e.itemAt(c.x, c.y);
        if (!c.found) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item) << "expected " << c.found;
        EXPECT_EQ(std::string(item->myData.attribute("name").value()), c.found);
    }
    // Boxes that overlap: the one placed later wins inside both.
    i2->setX(45);
    // I2 now covers x 45 to 65, so the tap lies inside both boxes at distance 0 and the tie rule
    // decides.
    EXPECT_EQ(e.itemAt(50, 110), i2);
    // An item not asked for is never chosen, even under the tap.
    i2->active = false;
    EXPECT_EQ(e.itemAt(50, 110), i1);
    i1->active = false;
    EXPECT_FALSE(e.itemAt(50, 110)) << "I3 is 110 px away";
    (void)i3;
}

// A miss costs 25 points without a timer, 5 seconds with one, and nothing in casual mode, where
// the sound still plays. Score may fall below zero.
TEST_F(HiddenObjectTapTest, FreeMissesThenEachBranchOfThePenalty) {
    struct Case {
        const char* settings;
        const char* casual;
        double score, time;  // after the first penalised miss
        const char* popup;   // null: none
    } cases[] = {
        {"useTimer=\"false\"", "false", -25, 180, "-25"},
        {"", "false", 0, 175, "-5 sec"},
        {"", "true", 0, 180, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + " casual " + c.casual);
        GameState::setVar("casualMode", c.casual);
        // The score variable would otherwise carry over from the previous case.
        GameState::setVar("score", 0.0);
        enginetest::ActionSpy sounds({"playSound"});
        // The clock is held, so timeLeft changes by the penalty alone and 180 becomes exactly 175.
        auto& e = start(12, std::string(c.settings) + " startTime=\"false\"");
        markPopups();
        for (int i = 0; i < 5; ++i) miss();
        EXPECT_TRUE(sounds.calls.empty()) << "five misses are free and silent";
        EXPECT_TRUE(popups().empty());
        // -1 means that no free miss is left, so the next one is penalised.
        EXPECT_EQ(e.freeMissCount, -1);
        miss();
        EXPECT_EQ(sounds.count("playSound,sounds/missedClick.mp3"), 1);
        EXPECT_EQ(num("score"), c.score);
        EXPECT_EQ(num("timeLeft"), c.time);
        if (c.popup) {
            ASSERT_EQ(popups(), std::vector<std::string>{c.popup});
            EXPECT_EQ(lastPopupColour(), 0xFF3600u);
        } else {
            EXPECT_TRUE(popups().empty());
        }
        // Each find gives back one free miss, up to three.
        for (int i = 0; i < 5; ++i) tapItem(e.activeItemList[std::size_t(i)]);
        EXPECT_EQ(e.freeMissCount, 3);
        // From 3, four misses bring the counter to -1 again and the fifth is penalised.
        for (int i = 0; i < 4; ++i) miss();
        EXPECT_EQ(sounds.count("playSound,sounds/missedClick.mp3"), 1) << "four free in a row";
        miss();
        EXPECT_EQ(sounds.count("playSound,sounds/missedClick.mp3"), 2);
    }
}

TEST_F(HiddenObjectTapTest, AMissThatRunsTheClockOutLosesTheGame) {
    enginetest::ActionSpy menus({"showMenu"});
    auto& e = start(12);
    // Uses up the free misses, so the single miss below costs 5 seconds. With 4 left, the clock
    // stops at 0 instead of going to -1.
    e.freeMissCount = -1;
    setTime(4);
    miss();
    EXPECT_EQ(num("timeLeft"), 0);
    EXPECT_EQ(text("timeDisplay"), "0:00");
    EXPECT_EQ(menus.calls, std::vector<std::string>{"showMenu,lose"});
    EXPECT_FALSE(e.gameTimer->running());
    EXPECT_EQ(text("gameInProgress"), "false");
}

// The base is 50 times the multiplier, rounded to tens. A record's own points replace that and
// ignore the multiplier, and challenge mode doubles either: 120 at multiplier 8 gives 240.
TEST_F(HiddenObjectTapTest, PointsFollowTheMultiplierTheRecordAndChallengeMode) {
    pugi::xml_document doc;
    doc.load_string("<a/><b points=\"120\"/>");
    // Both nodes belong to doc, which has to outlive the cases that hold them.
    pugi::xml_node plain = doc.child("a"), own = doc.child("b");
    struct Case {
        double mult;
        pugi::xml_node record;
        bool challenge;
        double points;
    } cases[] = {
        {1, plain, false, 50},   {2, plain, false, 100}, {4, plain, false, 200},
        {1, plain, true, 100},   {1, own, false, 120},   {8, own, true, 240},
        {1.5, plain, false, 80},  // 75 to the nearest ten, halves upward
        {1.3, plain, false, 70},  // 65
    };
    for (const auto& c : cases)
        EXPECT_EQ(HiddenObjectInterface::pointsFor(c.mult, c.record, c.challenge), c.points)
            << c.mult << " " << c.challenge;
}

TEST_F(HiddenObjectTapTest, AFindScoresMarksTheListAndPlaysTheRoundsSound) {
    enginetest::ActionSpy sounds({"playSound"});
    auto& e = start(12, "", 0, "",
                    "<item name=\"Gem\" source=\"images/scenes/0/Gem.png\" "
                    "x=\"300\" y=\"600\" type=\"always\" points=\"120\"/>");
    // An always item is chosen ahead of the others, so Gem heads the list however the normal items
    // are shuffled.
    auto gem = e.activeItemList.front();
    ASSERT_EQ(std::string(gem->myData.attribute("name").value()), "Gem");
    tapItem(gem, 5, 0);
    EXPECT_FALSE(gem->active);
    EXPECT_EQ(num("score"), 120);
    EXPECT_EQ(num("itemsLeft"), 8);
    EXPECT_EQ(popups(), std::vector<std::string>{"+120"});
    EXPECT_EQ(lastPopupColour(), 0xFFFFFFu);
    EXPECT_EQ(e.itemLayer()->getChildAt(e.itemLayer()->numChildren() - 1), gem)
        << "the found item is drawn on top";
    EXPECT_TRUE(e.itemFindDisplay->itemList.front()->found);
    EXPECT_EQ(sounds.calls, std::vector<std::string>{"playSound,sounds/foundObject1.mp3"});
    tapItem(gem);
    EXPECT_EQ(num("score"), 120) << "a found item is no longer findable";

    // The sound number follows the bonus round and stops at 10, so round 11 plays the same sound
    // as round 10.
    struct Case {
        double round;
        const char* sound;
        std::size_t item;
    } rounds[] = {{2, "playSound,sounds/foundObject2.mp3", 1},
                  {10, "playSound,sounds/foundObject10.mp3", 2},
                  {11, "playSound,sounds/foundObject10.mp3", 3}};
    for (const auto& c : rounds) {
        e.bonusRoundNumber = c.round;
        // Cleared each time, so the list holds the sound of this find only.
        sounds.calls.clear();
        tapItem(e.activeItemList[c.item]);
        EXPECT_EQ(sounds.calls, std::vector<std::string>{c.sound});
    }
}

TEST_F(HiddenObjectTapTest, ClockTextsAndTheClockStep) {
    // Seconds are rounded up, so 0.4 still shows 0:01 and zero appears only when time is out.
    // Negative values and NaN show 0:00. 1e12 seconds are 16666666666 minutes and 40 seconds.
    struct Case {
        double seconds;
        const char* text;
    } cases[] = {{180, "3:00"}, {59.2, "1:00"}, {0.4, "0:01"},
                 {0, "0:00"},   {9, "0:09"},    {-3, "0:00"},
                 {NAN, "0:00"}, {600, "10:00"}, {1e12, "16666666666:40"}};  // beyond any int
    for (const auto& c : cases)
        EXPECT_EQ(HiddenObjectInterface::clockText(c.seconds), c.text) << c.seconds;

    auto& e = start(12);
    EXPECT_EQ(text("timeDisplay"), "3:00");
    EXPECT_TRUE(e.gameTimer->running());
    ticks(11);
    // 11 ticks take 1.1 s off 180. The 178.9 left rounds up to 179, shown as 2:59.
    EXPECT_NEAR(num("timeLeft"), 178.9, 1e-9);
    EXPECT_EQ(text("timeDisplay"), "2:59");
    e.timeSpeed = 5;
    ticks(2);
    // At speed 5 a tick takes half a second, so two ticks take one.
    EXPECT_NEAR(num("timeLeft"), 177.9, 1e-9);
}

TEST_F(HiddenObjectTapTest, TheRunningOutLoopStartsOnceBelowThirtySeconds) {
    auto& e = start(12);
    // The first tick brings the clock to 30 and the second to 29.9, one on each side of the limit.
    setTime(30.1);
    ticks(1);
    EXPECT_FALSE(e.clockTicking) << "30 s is not yet running out";
    ticks(1);
    EXPECT_TRUE(e.clockTicking) << "29.9 s";
    ticks(5);
    EXPECT_TRUE(e.clockTicking);
    // A passed level never starts it.
    e.clockTicking = false;
    e.levelPassed = true;
    ticks(1);
    EXPECT_FALSE(e.clockTicking);
}

TEST_F(HiddenObjectTapTest, TheClockRunsOutInTheMainRound) {
    enginetest::ActionSpy menus({"showMenu"});
    auto& e = start(12);
    // Three ticks take 0.3 s, so the third one passes zero. The menu must open once and the
    // display must not go negative.
    setTime(0.25);
    ticks(3);
    EXPECT_EQ(menus.calls, std::vector<std::string>{"showMenu,lose"});
    EXPECT_FALSE(e.gameTimer->running());
    EXPECT_EQ(text("timeDisplay"), "0:00");
}

TEST_F(HiddenObjectTapTest, StartTimePauseAndResume) {
    auto& e = start(12, "startTime=\"false\"");
    ticks(20);
    EXPECT_EQ(text("timeDisplay"), "3:00") << "waits for startGameTimer";
    ASSERT_TRUE(engine::ActionManager::doAction("startGameTimer"));
    ticks(11);
    EXPECT_EQ(text("timeDisplay"), "2:59");

    ASSERT_TRUE(engine::ActionManager::doAction("gameLevelPauseGame"));
    EXPECT_EQ(text("gamePaused"), "true");
    double paused = num("timeLeft");
    ticks(30);
    EXPECT_EQ(num("timeLeft"), paused);
    tapItem(e.activeItemList.front());
    EXPECT_EQ(num("itemsLeft"), 8) << "pausing does not block taps";
    ASSERT_TRUE(engine::ActionManager::doAction("gameLevelResumeGame"));
    EXPECT_EQ(text("gamePaused"), "false");
    EXPECT_TRUE(e.gameTimer->running());

    // While the level waits for its tap, resuming leaves the clock stopped.
    e.tapToContinue = true;
    // The two actions are joined by a semicolon and run in order, pause before resume.
    ASSERT_TRUE(engine::ActionManager::doAction("gameLevelPauseGame;gameLevelResumeGame"));
    EXPECT_FALSE(e.gameTimer->running());
    // With the pending tap cleared, being off the stage is the one thing left that keeps the
    // resume below from starting the clock.
    e.tapToContinue = false;

    // Off the stage the actions do nothing.
    stage_->removeChild(game_->hoInterface);
    ASSERT_TRUE(engine::ActionManager::doAction("gameLevelResumeGame"));
    EXPECT_FALSE(e.gameTimer->running());
}

}  // namespace
