/*
 * Plays rounds to the moment the main round is cleared and checks what follows: a bonus round is
 * offered, the leftover seconds are counted into points, or the level ends at once. Tests start a
 * level through the fixture, set the clock, find the items and then read the outcome from the
 * element, from GameState variables and from spies that record action calls. The time left at the
 * clear decides the path, so it has to be set before the last item is found. GameState and the
 * element carry over from one loop pass to the next, so table-driven tests set the variables they
 * depend on again in each pass.
 */
#include <gtest/gtest.h>

#include "PlayRoundFixture.h"
#include "engine/SceneTextEffect.h"
#include "runtime/core/Log.h"

using engine::ActionManager;
using engine::HiddenObjectInterface;

using engine::GameState;

namespace {

class HiddenObjectBonusTest : public enginetest::PlayRoundFixture {
protected:
    // Walks the overlay layer in child order and keeps the text of children that are
    // SceneTextEffect objects. The cast gives null for other children, which are passed over, so
    // the result can be shorter than the layer's child list.
    std::vector<std::string> popups() {
        std::vector<std::string> out;
        auto layer = element().textOverlayLayer();
        for (int i = 0; i < layer->numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<engine::SceneTextEffect>(layer->getChildAt(i)))
                out.push_back(p->text);
        return out;
    }
    // Matches the whole text exactly, at any position in the layer. Tests that care which message
    // was added last read the last child instead.
    bool shows(const std::string& t) {
        auto all = popups();
        return std::find(all.begin(), all.end(), t) != all.end();
    }
    // Clears the main round with `seconds` left.
    void clearWith(double seconds) {
        // The clock comes first because finding the last item settles at once what follows: 25
        // leads to a bonus offer, 20 to the points count.
        setTime(seconds);
        findAll();
    }
};

// Follows one level through the offer, the first bonus round and the start of the second. The
// order matters, since the combo, the clock speed and the round number build on the steps before.
TEST_F(HiddenObjectBonusTest, MainRoundClearedWithTimeToSpareOffersTheFirstBonusRound) {
    enginetest::ActionSpy sounds({"playSound"});
    auto& e = start(12);
    GameState::setVar("roundText", "x");
    clearWith(25);
    EXPECT_EQ(sounds.count("playSound,sounds/roundWin1.mp3"), 1);
    EXPECT_EQ(text("roundText"), "!");
    EXPECT_EQ(text("showBonusRoundMessage"), "true");
    EXPECT_EQ(num("comboMult"), 2);
    EXPECT_FALSE(e.gameTimer->running());
    EXPECT_TRUE(e.levelPassed);
    EXPECT_TRUE(e.bonusOffered());
    ticks(30);
    EXPECT_EQ(num("timeLeft"), 25) << "the clock waits for the player";

    // While offered, nothing is findable: a tap is a miss that costs time.
    e.freeMissCount = -1;
    // With the free misses switched off by the -1 above, this single miss takes 5 seconds, 25 down
    // to 20. The clock moves although it is stopped, because the penalty does not come from
    // ticking.
    tapItem(e.currentItems[1]);
    EXPECT_EQ(num("timeLeft"), 20);
    // Puts the penalty back, so that the bonus round starts from 25 and the ten ticks below end at
    // 20.
    setTime(25);

    ASSERT_TRUE(ActionManager::doAction("startBonusRound"));
    EXPECT_EQ(text("showBonusRoundMessage"), "false");
    EXPECT_TRUE(e.gameTimer->running());
    ASSERT_EQ(e.activeItemList.size(), 1u);
    EXPECT_EQ(num("itemsLeft"), 1);
    EXPECT_EQ(e.itemFindDisplay->itemList.size(), 1u);
    // Ten ticks are one second of play. At speed 5 each tick takes half a second off the clock, so
    // 25 falls to 20; the comparison allows for rounding in the repeated subtraction.
    ticks(10);
    EXPECT_NEAR(num("timeLeft"), 20, 1e-9) << "five seconds a second";
    double before = num("score");
    // Just above the limit of 20, so clearing this round leads to another bonus round and not to
    // the count.
    setTime(21);
    // Drops the sounds of the main round, so the counts below cover the bonus tap and what it sets
    // off.
    sounds.calls.clear();
    tapItem(e.activeItemList.front());
    // An item is worth 50 and comboMult is 2 during the first bonus round, hence 100.
    EXPECT_EQ(num("score") - before, 100);
    EXPECT_EQ(sounds.count("playSound,sounds/foundObject2.mp3"), 1);

    // First bonus round cleared with 21 s: the second starts at once.
    EXPECT_EQ(text("roundText"), " 2!");
    EXPECT_EQ(e.activeItemList.size(), 2u);
    EXPECT_EQ(num("comboMult"), 4);
    // The speed rises by 4, from 5 to 9, as the second bonus round begins.
    EXPECT_EQ(e.timeSpeed, 9);
    EXPECT_EQ(e.bonusRoundNumber, 3);
    EXPECT_TRUE(e.gameTimer->running());
    EXPECT_EQ(sounds.count("playSound,sounds/roundWin1.mp3"), 0);
}

TEST_F(HiddenObjectBonusTest, StartBonusRoundOnlyWhileOneIsOffered) {
    auto& e = start(12);
    // The action reports success even when it is refused, so the refusal has to be read from the
    // item list and the round number.
    ASSERT_TRUE(ActionManager::doAction("startBonusRound"));
    EXPECT_EQ(e.activeItemList.size(), 9u) << "the main round stays";
    EXPECT_EQ(e.bonusRoundNumber, 1);
    clearWith(25);
    // Both actions run in order from one string. The first uses up the offer; had the second been
    // accepted too, the list would hold the items of a later round.
    ASSERT_TRUE(ActionManager::doAction("startBonusRound;startBonusRound"));
    EXPECT_EQ(e.activeItemList.size(), 1u) << "the second start is refused";
    EXPECT_EQ(e.bonusRoundNumber, 2);
}

TEST_F(HiddenObjectBonusTest, TwentySecondsOrLessCountsIntoPointsThenEndsTheLevel) {
    struct Case {
        // Each started second is worth 10 points: 23.4 counts as 24 and gives 240, and 0.5 counts
        // as 1 and gives 10.
        double seconds, points;
    } cases[] = {{20, 200}, {23.4, 240}, {0.5, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        enginetest::ActionSpy host({"externalAPICall"});
        // The score would otherwise carry over from the case before.
        GameState::setVar("score", 0.0);
        auto& e = start(12, "", 0);
        // Exactly 20 is on the counting side of the limit; a bonus round needs more than that.
        clearWith(20);
        // Taken after the clear, so that the difference below holds the points of the count
        // without those of the found items.
        double found = num("score");
        EXPECT_FALSE(e.bonusOffered());
        // The count is the same from any time left.
        setTime(c.seconds);
        EXPECT_FALSE(e.gameTimer->running());
        EXPECT_FALSE(e.acceptTaps);
        EXPECT_TRUE(e.counting());
        int n = 0;
        // The bound of 100 frames makes a count that gets stuck fail the checks below instead of
        // hanging the run.
        while (num("timeLeft") > 0 && n < 100) {
            frames(1);
            ++n;
        }
        EXPECT_EQ(num("score") - found, c.points);
        EXPECT_EQ(text("timeDisplay"), "0:00");
        EXPECT_FALSE(e.levelEnded());
        // The level end comes on the 28th frame after the clock reaches zero. Checking after 27
        // and again after one more pins down both sides of that wait.
        frames(27);
        EXPECT_FALSE(e.levelEnded());
        frames(1);
        EXPECT_TRUE(e.levelEnded()) << "the level end follows the count";
        EXPECT_FALSE(e.counting());
        EXPECT_TRUE(shows("Time's Up!"));
        EXPECT_EQ(host.count("externalAPICall,checkLevelAds"), 1);
    }
}

TEST_F(HiddenObjectBonusTest, ABonusRoundsClockRunningOutCountsNeverLoses) {
    enginetest::ActionSpy menus({"showMenu"});
    auto& e = start(12);
    clearWith(25);
    ASSERT_TRUE(ActionManager::doAction("startBonusRound"));
    // One tick at bonus speed 5 takes 0.5 seconds, so 0.3 is used up within the next tick.
    setTime(0.3);
    ticks(1);
    EXPECT_TRUE(e.counting());
    // Longer than the 28 frames between an empty clock and the level end.
    frames(40);
    EXPECT_TRUE(e.levelEnded());
    // Running out of time in a bonus round must open no menu at all, so the whole record is
    // checked and not just one menu name.
    EXPECT_TRUE(menus.calls.empty());
}

TEST_F(HiddenObjectBonusTest, TheLevelEndsOnceStopsTheClockAndWaitsForTheTap) {
    enginetest::ActionSpy host({"externalAPICall"});
    enginetest::ActionSpy sounds({"playSound"});
    enginetest::ActionSpy flow({"showSceneNum"});
    // Level 3 has its bonus switched off, and level 4 exists so that the tap at the end has
    // somewhere to go.
    const std::string levels =
        "<level id=\"0\" name=\"0\"/><level id=\"1\" name=\"0\"/><level id=\"2\" name=\"0\"/>"
        "<level id=\"3\" name=\"0\" useBonus=\"false\"/><level id=\"4\" name=\"0\"/>";
    auto& e = start(12, "", 3, levels);
    setTime(100);
    findAll();
    EXPECT_TRUE(e.levelEnded()) << "no bonus in this level: the end at once";
    EXPECT_FALSE(e.gameTimer->running());
    // Comparing the whole list fixes the order as well as the number of calls: the ad check comes
    // before the achievement, which carries the level's id.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"externalAPICall,checkLevelAds",
                                        "externalAPICall,awardAchievement,level3completed"}));
    // The message sits in the middle of the 600 x 815 box.
    auto layer = e.textOverlayLayer();
    // The newest child is the last one, which makes this the message the level end has just added.
    auto message = std::dynamic_pointer_cast<engine::SceneTextEffect>(
        layer->getChildAt(layer->numChildren() - 1));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, "Time's Up!");
    // The text starts 100 left of the middle and 25 above it: 600 / 2 - 100 = 200 and 815 / 2 - 25
    // = 382.5.
    EXPECT_DOUBLE_EQ(message->textx, 200);
    EXPECT_DOUBLE_EQ(message->texty, 382.5);
    ASSERT_TRUE(ActionManager::doAction("nextLevel"));
    EXPECT_EQ(host.calls.size(), 2u) << "a second end is ignored";
    ticks(10);
    EXPECT_EQ(num("timeLeft"), 100) << "the clock is stopped";

    tapItem(e.currentItems[1]);
    EXPECT_TRUE(flow.calls.empty()) << "no tap before the wait is over";
    // The wait before a tap counts is about two seconds from the level end. The ten ticks above
    // used one second, so 900 more stops short of it and another 150 passes it.
    step(900);
    EXPECT_FALSE(e.tapToContinue);
    step(150);
    EXPECT_TRUE(e.tapToContinue);
    EXPECT_TRUE(e.itemFindDisplay->continuebox);
    sounds.calls.clear();
    tapAt(300, 700);
    EXPECT_EQ(sounds.calls, std::vector<std::string>{"playSound,sounds/sceneAdvance.mp3"});
    EXPECT_EQ(flow.calls, std::vector<std::string>{"showSceneNum,4,interface_story"});
    EXPECT_EQ(num("currentLevel"), 4);
    EXPECT_EQ(num("highestLevel"), 4);
    // The page number counts from one while levels count from zero, so level 4 shows as page 5.
    EXPECT_EQ(num("displayPageNumber"), 5);
    EXPECT_FALSE(e.tapToContinue);
}

// Casual mode ends at the clear with neither offer nor count, even though its settings leave the
// bonus on. "Time's Up!" needs a running clock and normal mode. The last row moves the message
// with the box: 400 / 2 - 100 = 100 and 300 / 2 - 25 = 125.
TEST_F(HiddenObjectBonusTest, LevelEndMessageFollowsModeAndSettings) {
    struct Case {
        const char* settings;
        const char* casual;
        const char* message;
        double x, y;
    } cases[] = {
        {"", "true", "Good Job!", 200, 382.5},
        // Without the clock a clear still earns bonus rounds; the last ends well.
        {"useTimer=\"false\" useBonus=\"false\"", "false", "Good Job!", 200, 382.5},
        {"useBonus=\"false\" width=\"400\" height=\"300\"", "false", "Time's Up!", 100, 125},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        GameState::setVar("casualMode", c.casual);
        auto& e = start(12, c.settings);
        findAll();
        ASSERT_TRUE(e.levelEnded());
        auto layer = e.textOverlayLayer();
        auto message = std::dynamic_pointer_cast<engine::SceneTextEffect>(
            layer->getChildAt(layer->numChildren() - 1));
        ASSERT_TRUE(message);
        EXPECT_EQ(message->text, c.message);
        EXPECT_DOUBLE_EQ(message->textx, c.x);
        EXPECT_DOUBLE_EQ(message->texty, c.y);
    }
}

TEST_F(HiddenObjectBonusTest, OverrideCountAndTheTextListLayout) {
    // Replaces the usual single item of the first bonus round. Sixteen items are more than the
    // nine of the main round and these four together.
    GameState::setVar("overrideBonusFindCount", "4");
    auto& e = start(16, "itemStyle=\"text\"");
    clearWith(25);
    ASSERT_TRUE(ActionManager::doAction("startBonusRound"));
    EXPECT_EQ(e.activeItemList.size(), 4u);
    EXPECT_EQ(num("itemsLeft"), 4);
    EXPECT_EQ(e.itemFindDisplay->itemList.size(), 4u);
}

TEST_F(HiddenObjectBonusTest, TheLastLevelsTapWinsAndUnlocksTheNextMode) {
    struct Case {
        const char* mode;
        const char* unlocked;  // null: none
    } cases[] = {{"interface_story", "pictureModeLocked"},
                 {"interface_picture", "silhouetteModeLocked"},
                 {"interface_shape", "wordModeLocked"},
                 {"interface_other", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Locks all three modes again, so that an unlock from the case before cannot pass for one
        // made by this case.
        for (const char* v : {"pictureModeLocked", "silhouetteModeLocked", "wordModeLocked"})
            GameState::setVar(v, "true");
        enginetest::ActionSpy calls({"showMenu", "externalAPICall", "showSceneNum"});
        auto& e = start(12, "useBonus=\"false\"", 1, "", "", c.mode);
        GameState::setVar("gameInProgress", "true");
        GameState::noteProgressStarted();
        // Ends the level without finding anything; the win below depends on being in the last
        // level, not on the items found.
        ASSERT_TRUE(ActionManager::doAction("nextLevel"));
        step(2050);
        ASSERT_TRUE(e.tapToContinue);
        tapAt(300, 700);
        EXPECT_EQ(calls.count("showMenu,won"), 1);
        EXPECT_EQ(calls.count("externalAPICall,naturalWin"), 1);
        EXPECT_EQ(calls.count("showSceneNum,2,interface_story"), 0);
        EXPECT_EQ(text("gameInProgress"), "false");
        // At most one lock may open. The null check comes first because comparing a std::string
        // with a null pointer is undefined, and the last case has no name to compare.
        for (const char* v : {"pictureModeLocked", "silhouetteModeLocked", "wordModeLocked"})
            EXPECT_EQ(text(v), c.unlocked && std::string(v) == c.unlocked ? "false" : "true") << v;
        if (c.unlocked) {
            // Opens the store by name and reads it back, which shows that the unlock was written
            // out and did not just change the variable in memory.
            auto store = rt::LocalStore::open(GameState::storeName());
            ASSERT_TRUE(store);
            EXPECT_EQ(store->get(c.unlocked).toText(), "false") << "saved";
        }
    }
}

TEST_F(HiddenObjectBonusTest, OnCompleteActionKeepsTheLevel) {
    enginetest::ActionSpy calls({"showSceneNum", "custom"});
    // A second level exists, so the usual step to it would be possible; the level's own action
    // takes its place and the current level stays 0.
    start(12, "useBonus=\"false\"", 0,
          "<level id=\"0\" name=\"0\" onCompleteAction=\"custom,here\"/>"
          "<level id=\"1\" name=\"0\"/>");
    findAll();
    step(2050);
    tapAt(300, 700);
    EXPECT_EQ(calls.calls, std::vector<std::string>{"custom,here"});
    EXPECT_EQ(num("currentLevel"), 0);
}

TEST_F(HiddenObjectBonusTest, KeyNEndsTheLevelOnlyWithCheatsOn) {
    // Two conditions have to hold together: cheats on and the interface on the stage. Each of the
    // failing rows breaks one of them.
    struct Case {
        const char* cheats;
        bool onStage;
        bool ends;
    } cases[] = {{"true", true, true}, {"false", true, false}, {"true", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cheats) + (c.onStage ? " shown" : " hidden"));
        GameState::setVar("cheatsOn", c.cheats);
        auto& e = start(12);
        if (!c.onStage) stage_->removeChild(game_->hoInterface);
        // 78 is the key code of N.
        stage_->keyDown(78);
        EXPECT_EQ(e.levelEnded(), c.ends);
        // Puts the interface back on the stage, since the fixture goes on using the same one.
        if (!c.onStage) stage_->addChild(game_->hoInterface);
    }
}

// Every way out of an offered bonus round takes the offer with it: its
// "Start" must not begin a round in a level that has ended.
TEST_F(HiddenObjectBonusTest, TheOfferEndsWithTheLevel) {
    for (const char* how : {"key N", "misses", "nextLevel"}) {
        SCOPED_TRACE(how);
        GameState::setVar("cheatsOn", "true");
        auto& e = start(12);
        clearWith(25);
        ASSERT_TRUE(e.bonusOffered());
        if (std::string(how) == "key N") {
            stage_->keyDown(78);
        } else if (std::string(how) == "misses") {
            e.freeMissCount = -1;
            for (int i = 0; i < 5; ++i) miss();  // 5 s each: the stopped clock reaches 0
            // Enough for the 28-frame wait that follows an empty clock; the other two ways end the
            // level at once.
            frames(40);
        } else {
            ASSERT_TRUE(ActionManager::doAction("nextLevel"));
        }
        ASSERT_TRUE(e.levelEnded());
        EXPECT_FALSE(e.bonusOffered());
        EXPECT_EQ(text("showBonusRoundMessage"), "false") << "the panel goes";
        ASSERT_TRUE(ActionManager::doAction("startBonusRound"));
        // The number moves on with the offer, not with the start: it is 2 as soon as the main
        // round is cleared, and a round started here would not be told by the number alone, hence
        // the checks below.
        EXPECT_EQ(e.bonusRoundNumber, 2) << "no round starts";
        EXPECT_EQ(num("itemsLeft"), 0);
        EXPECT_FALSE(e.gameTimer->running());
    }
}

// Resuming, or "startGameTimer", runs the clock of a round being played only.
TEST_F(HiddenObjectBonusTest, TheClockStaysStoppedOutsideARound) {
    const std::string noBonus = "<level id=\"0\" name=\"0\" useBonus=\"false\"/>";
    struct Case {
        const char* state;
        std::string levels;
        // The time picks the state: 25 is above the limit of 20 and brings the offer, 15 brings
        // the count, and 100 in a level without bonus goes straight to the end.
        double left;  // seconds left at the clear
    } cases[] = {
        {"bonus offered", "", 25},
        {"counting", "", 15},
        {"level-end wait", noBonus, 100},
    };
    for (const auto& c : cases) {
        for (const char* action : {"gameLevelPauseGame;gameLevelResumeGame", "startGameTimer"}) {
            SCOPED_TRACE(std::string(c.state) + ": " + action);
            auto& e = start(12, "", 0, c.levels);
            clearWith(c.left);
            ASSERT_FALSE(e.gameTimer->running());
            double left = num("timeLeft");
            // Noted before the action and the ticks, because the count may be over by the time it
            // is needed.
            bool counting = e.counting();
            ASSERT_TRUE(ActionManager::doAction(action));
            EXPECT_FALSE(e.gameTimer->running());
            ticks(10);
            EXPECT_FALSE(e.gameTimer->running());
            // Counting turns the time into points itself, frame by frame.
            if (!counting) {
                EXPECT_EQ(num("timeLeft"), left) << "the ended or waiting level's time stands";
            }
        }
    }
    // In a round the two still run it.
    auto& e = start(12);
    ASSERT_TRUE(ActionManager::doAction("gameLevelPauseGame;gameLevelResumeGame"));
    EXPECT_TRUE(e.gameTimer->running());
}

// Numbers from the data that are not numbers: the usual values, a warning
// once, and never a NaN score.
TEST_F(HiddenObjectBonusTest, NumbersThatAreNotNumbersTakeTheUsualValues) {
    // Has to exist before the level starts, as some of the values are read while the round is set
    // up.
    rt::LogCapture log;
    GameState::setVar("scoreMultiplierGrowth", "abc");
    GameState::setVar("timeSpeedGrowth", "fast");
    GameState::setVar("overrideBonusFindCount", "lots");
    GameState::setVar("itemsToFindPerLevel", "nine");
    auto& e = start(12, "", 0, "",
                    "<item name=\"P\" source=\"images/scenes/0/P.png\" x=\"500\" y=\"600\" "
                    "type=\"always\" points=\"abc\"/>");
    ASSERT_EQ(e.activeItemList.size(), 9u) << "the usual count of items";
    // An item of type "always" is sure to be picked and comes first in the list, so the taps below
    // hit the one with the bad points.
    ASSERT_EQ(e.activeItemList.front()->myData.attribute("name").value(), std::string("P"));
    tapItem(e.activeItemList.front());
    EXPECT_EQ(num("score"), 50);
    setTime(25);
    findAll();
    EXPECT_EQ(num("comboMult"), 2);
    EXPECT_EQ(e.timeSpeed, 5);
    ASSERT_TRUE(ActionManager::doAction("startBonusRound"));
    EXPECT_EQ(e.activeItemList.size(), 1u);
    EXPECT_EQ(num("itemsLeft"), 1);
    tapItem(e.activeItemList.front());
    // Nine main items at 50 and one bonus item at 50 times the combo of 2: 450 + 100 = 550.
    EXPECT_EQ(num("score"), 50 * 9 + 100);
    EXPECT_TRUE(log.contains("scenes.xml: scene \"0\", item \"P\": points \"abc\""));
    for (const char* name : {"scoreMultiplierGrowth", "timeSpeedGrowth", "overrideBonusFindCount",
                             "itemsToFindPerLevel"})
        EXPECT_TRUE(log.contains(name)) << name;

    // Told once, however often it comes up.
    start(12, "", 0, "",
          "<item name=\"P\" source=\"images/scenes/0/P.png\" x=\"500\" y=\"600\" "
          "type=\"always\" points=\"abc\"/>");
    // Finds an item with the same bad record in a fresh level, which needs the points again
    // without adding a second warning.
    tapItem(element().activeItemList.front());
    EXPECT_EQ(log.count("points \"abc\""), 1);
}

// The level-end message of settings whose size is no number stands where it
// does without a size.
TEST_F(HiddenObjectBonusTest, ASettingsSizeThatIsNoNumberLeavesTheMessageInPlace) {
    rt::LogCapture log;
    auto& e = start(12, "useBonus=\"false\" width=\"wide\" height=\"300\"");
    findAll();
    auto layer = e.textOverlayLayer();
    auto message = std::dynamic_pointer_cast<engine::SceneTextEffect>(
        layer->getChildAt(layer->numChildren() - 1));
    ASSERT_TRUE(message);
    // Width and height count as a pair. The height of 300 is a number and would give 125 by
    // itself, but with a bad width both fall back to the usual box.
    EXPECT_DOUBLE_EQ(message->textx, 200);
    EXPECT_DOUBLE_EQ(message->texty, 382.5);
    EXPECT_TRUE(
        log.contains("menu \"interface_story\", item type=\"gameElement\" "
                     "id=\"hiddenObject\": width \"wide\" is not a number"));
}

TEST_F(HiddenObjectBonusTest, NextLevelBeforeAnySettingsDoesNothing) {
    enginetest::ActionSpy host({"externalAPICall"});
    // The action is known and reports success, yet with no level set up it must neither call the
    // host nor mark a level as ended.
    ASSERT_TRUE(ActionManager::doAction("nextLevel"));
    EXPECT_TRUE(host.calls.empty());
    EXPECT_FALSE(element().levelEnded());
}

}  // namespace
