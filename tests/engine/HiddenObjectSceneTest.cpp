/*
 * Checks how the hidden-object element builds a level: which scene records are placed, which items
 * the player is asked to find, what is saved or reset, and when the clock starts. A case writes a
 * scene document, usually with sceneWith(), and passes it to start(), which loads it, sets the
 * level variables and hands the settings to receiveData(). Calling receiveData() again on the same
 * element stands for a new level or a restart, so leftovers of the earlier level must be gone
 * afterwards. Selection uses the play random stream, and values scripted there have to be queued
 * before start(), since the draws happen during the level start.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "PlayFixture.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "engine/hiddenObject/HiddenObjectGame.h"
#include "runtime/core/Log.h"

using engine::GameState;
using engine::HiddenObjectInterface;

namespace {

// A scene "0" with a background and the given numbers of each type, named
// A1.., F1.., N1.. in scene order; levels 0 and 1 both show it.
std::string sceneWith(int always, int feature, int normal, const std::string& extra = "") {
    std::ostringstream s;
    s << "<scenes><scene name=\"0\">"
      << "<item name=\"Back\" source=\"images/scenes/0/Back.png\" x=\"0\" y=\"0\" "
         "type=\"background\"/>";
    // Item i of a group stands at x = 10 * i, y = 5, and its name is also its picture's file name,
    // so A3 has source images/scenes/0/A3.png and x 30.
    auto add = [&](const char* prefix, const char* type, int n) {
        for (int i = 1; i <= n; ++i)
            s << "<item name=\"" << prefix << i << "\" source=\"images/scenes/0/" << prefix << i
              << ".png\" x=\"" << i * 10 << "\" y=\"5\" type=\"" << type << "\"/>";
    };
    add("A", "always", always);
    add("F", "feature", feature);
    add("N", "normal", normal);
    // The extra records go after the numbered ones, which makes them the last in scene order. The
    // build animation case relies on that.
    s << extra << "</scene><levelOrder><level id=\"0\" name=\"0\"/><level id=\"1\" name=\"0\"/>"
      << "</levelOrder></scenes>";
    return s.str();
}

class HiddenObjectSceneTest : public enginetest::PlayFixture {
protected:
    // With the build animation off, a level is shown at once and its clock can start inside
    // receiveData(). Cases about the fade-in switch it back on.
    void SetUp() override {
        PlayFixture::SetUp();
        settings_.load_string(
            "<item type=\"gameElement\" id=\"hiddenObject\" width=\"600\" height=\"815\"/>");
        GameState::setVar("disableSceneBuildAnimation", "true");
    }
    // The game is released before the base fixture takes down what it was built on.
    void TearDown() override {
        game_.reset();
        PlayFixture::TearDown();
    }
    // The game is created on the first call only, so a second start() in a case renders again into
    // the same element. Settings passed here stay in settings_ for later calls. The returned
    // reference is valid until game_ is reset.
    HiddenObjectInterface& start(const std::string& scenesText, double level = 0,
                                 const char* settings = nullptr) {
        scenes(scenesText);
        if (!game_) game_ = engine::HiddenObjectGame::create();
        if (settings) settings_.load_string(settings);
        GameState::setVar("currentLevel", level);
        GameState::setVar("currentMenuName", "interface_story");
        element().receiveData(settings_.first_child());
        return element();
    }
    HiddenObjectInterface& element() { return *game_->hoInterface; }
    static std::vector<std::string> names(const std::vector<engine::HiddenObjectItemPtr>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i->myData.attribute("name").value());
        return out;
    }
    // One capital letter per item, taken from its type: always, feature and normal items give A, F
    // and N, so a whole selection can be compared as one string.
    static std::string types(const std::vector<engine::HiddenObjectItemPtr>& items) {
        std::string out;
        for (const auto& i : items) out += char(std::toupper(i->myType[0]));
        return out;
    }
    // Values for the two shuffles, so the draws after them are the case's.
    static void scriptShuffles(int feature, int normal) {
        int n = (feature > 1 ? feature - 1 : 0) + (normal > 1 ? normal - 1 : 0);
        for (int i = 0; i < n; ++i) rt::Random::play().script({0.5});
    }

    pugi::xml_document settings_;
    engine::HiddenObjectGamePtr game_;
};

// Always items are taken first, then up to three features without a draw, then one item at a time
// by draw. In the third case the count is 6: FFF comes first, then 0.8 gives F, 0.1 gives N and
// 0.9 gives F. In the first case both features are used up early, so the four places left go to
// normal items whatever is drawn.
TEST_F(HiddenObjectSceneTest, SelectionTakesAlwaysThenFeatureThenMixedDraws) {
    struct Case {
        int always, feature, normal;
        double count;
        std::vector<double> draws;  // the mixed draw, after the shuffles
        const char* types;          // of the chosen items, in order
        double target;              // the round's target afterwards
        std::size_t leftAlways, leftFeature, leftNormal;
    } cases[] = {
        {3, 2, 20, 9, {0.1, 0.8, 0.2, 0.3, 0.9, 0.5}, "AAAFFNNNN", 9, 0, 0, 16},
        {12, 2, 5, 9, {}, "AAAAAAAAA", 9, 3, 2, 5},
        {0, 5, 10, 6, {0.8, 0.1, 0.9}, "FFFFNF", 6, 0, 0, 9},
        // The normal candidates run out: fewer are asked for, and the round's
        // target follows.
        {0, 5, 1, 9, {0.1}, "FFFN", 4, 0, 2, 0},
        {0, 5, 1, 9, {0.95, 0.1}, "FFFFN", 5, 0, 1, 0},
        {0, 0, 0, 9, {}, "", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("case ") + c.types);
        GameState::setVar("itemsToFindPerLevel", c.count);
        // Drops values the previous case left unused; otherwise they would be drawn ahead of this
        // case's shuffles.
        rt::Random::play().clearScript();
        scriptShuffles(c.feature, c.normal);
        // Each script() call adds to the queue, so these values follow those for the shuffles.
        for (double d : c.draws) rt::Random::play().script({d});
        auto& e = start(sceneWith(c.always, c.feature, c.normal));
        EXPECT_EQ(types(e.activeItemList), c.types);
        EXPECT_EQ(e.itemsToFindPerLevel, c.target);
        EXPECT_EQ(GameState::getNumber("itemsLeft"), c.target);
        EXPECT_EQ(e.alwaysItemList.size(), c.leftAlways);
        EXPECT_EQ(e.featureItemList.size(), c.leftFeature);
        EXPECT_EQ(e.normalItemList.size(), c.leftNormal);
        ASSERT_EQ(e.itemFindDisplay->itemList.size(), e.activeItemList.size());
        for (std::size_t i = 0; i < e.activeItemList.size(); ++i) {
            EXPECT_TRUE(e.activeItemList[i]->active);
            EXPECT_EQ(e.itemFindDisplay->itemList[i]->correctWord,
                      e.activeItemList[i]->myData.attribute("name").value());
        }
        // currentItems holds everything placed, including the background and the items not chosen,
        // while active marks just the chosen ones. Hence the total below is 1 plus all three
        // counts.
        std::size_t findable = 0;
        for (const auto& item : e.currentItems) findable += item->active ? 1 : 0;
        EXPECT_EQ(findable, e.activeItemList.size()) << "decoys stay unfindable";
        EXPECT_EQ(e.currentItems.size(), std::size_t(1 + c.always + c.feature + c.normal));
        // Each case starts from a fresh engine. The game goes first, then the context, and then
        // the document and the switch made in SetUp are put back for the next start().
        game_.reset();
        engine::Context::reset();
        engine::DataXML::loadText(enginetest::kPlayDocument, "test.xml");
        GameState::setVar("disableSceneBuildAnimation", "true");
    }
}

TEST_F(HiddenObjectSceneTest, AlwaysItemsComeLastFirstInSceneOrder) {
    // Always items are not shuffled but taken from the end of their list: 9 of 12 gives A12 down
    // to A4 and leaves A1 to A3 in place.
    auto& e = start(sceneWith(12, 0, 0));
    EXPECT_EQ(names(e.activeItemList),
              (std::vector<std::string>{"A12", "A11", "A10", "A9", "A8", "A7", "A6", "A5", "A4"}));
    EXPECT_EQ(names(e.alwaysItemList), (std::vector<std::string>{"A1", "A2", "A3"}));
}

TEST_F(HiddenObjectSceneTest, MultiLocationGroupsPlaceOneMember) {
    const std::string doc =
        "<scenes><scene name=\"0\">"
        "<item name=\"A\" source=\"a1.png\" x=\"1\" y=\"0\" type=\"normal\" "
        "multiLocation=\"true\"/>"
        "<item name=\"B\" source=\"b.png\" x=\"2\" y=\"0\" type=\"normal\"/>"
        "<item name=\"A\" source=\"a2.png\" x=\"3\" y=\"0\" type=\"normal\" "
        "multiLocation=\"true\"/>"
        "<item name=\"C\" source=\"c.png\" x=\"4\" y=\"0\" type=\"normal\"/>"
        "</scene><levelOrder><level id=\"0\" name=\"0\"/></levelOrder></scenes>";
    // Both A records form one group. Without scramble mode the first is placed. With it, one draw
    // picks the member: 0.7 of two gives the second, at x = 3, and 0.2 the first, at x = 1. The
    // chosen one takes the group's first place in the order, so the names stay A, B, C.
    struct Case {
        const char* scramble;
        std::vector<double> script;
        std::vector<double> placedX;
    } cases[] = {
        {"false", {}, {1, 2, 4}},
        {"true", {0.7}, {3, 2, 4}},
        {"true", {0.2}, {1, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scramble);
        GameState::setVar("scrambleMode", c.scramble);
        // The group's draw comes before the shuffle of the normal items, so a single scripted
        // value is enough to settle it.
        rt::Random::play().clearScript();
        for (double d : c.script) rt::Random::play().script({d});
        auto& e = start(doc);
        std::vector<double> xs;
        for (const auto& item : e.currentItems) xs.push_back(item->x());
        EXPECT_EQ(xs, c.placedX);
        EXPECT_EQ(names(e.currentItems), (std::vector<std::string>{"A", "B", "C"}));
    }
}

TEST_F(HiddenObjectSceneTest, TypesAreCleanedAndOnlyFindableTypesAreAskedFor) {
    auto& e = start(
        sceneWith(0, 0, 0,
                  "<item name=\"Spaced\" source=\"s.png\" x=\"1\" y=\"1\" type=\" nor\n\tmal \"/>"
                  "<item name=\"Shown\" source=\"d.png\" x=\"1\" y=\"1\" type=\"display\"/>"
                  "<item name=\"Ghost\" source=\"g.png\" x=\"1\" y=\"1\" type=\"ghost\"/>"
                  "<item name=\"Shelf\" source=\"h.png\" x=\"1\" y=\"1\" type=\"scenery\"/>"));
    // Display records are not placed at all. Ghost and scenery records are placed but not asked
    // for, so they appear here and are absent from activeItemList.
    EXPECT_EQ(names(e.currentItems),
              (std::vector<std::string>{"Back", "Spaced", "Ghost", "Shelf"}));
    EXPECT_EQ(names(e.activeItemList), (std::vector<std::string>{"Spaced"}));
    EXPECT_EQ(e.currentItems[1]->myType, "normal");
    EXPECT_STREQ(e.currentItems[1]->myData.attribute("type").value(), "normal")
        << "the cleaned type is written back";
    EXPECT_EQ(e.currentItems[2]->alpha(), 0);
    EXPECT_EQ(e.itemLayer()->numChildren(), 4);
}

TEST_F(HiddenObjectSceneTest, LevelStartResetsClockSavesProgressAndRestartsOnReRender) {
    auto& e = start(sceneWith(1, 2, 20), 1);
    EXPECT_EQ(GameState::getText("timeDisplay"), "3:00");
    EXPECT_EQ(GameState::getNumber("timeLeft"), 180);
    EXPECT_EQ(GameState::getNumber("itemsLeft"), 9);
    EXPECT_EQ(GameState::getNumber("displayPageNumber"), 2);
    EXPECT_EQ(GameState::getNumber("savedLevel"), 1) << "progress saved at the level start";
    EXPECT_EQ(GameState::getNumber("highestSceneReached"), 1);
    EXPECT_EQ(GameState::getText("currentMode"), "interface_story");
    EXPECT_EQ(GameState::getText("gamePaused"), "false");
    EXPECT_TRUE(e.gameTimer->running()) << "this game shows the scene at once";
    EXPECT_EQ(e.itemFindDisplay->itemList.size(), 9u);

    // This copy keeps the old items alive through the restart. A new item therefore cannot reuse
    // an old address, and the old ones can still be asked for their parent.
    auto first = e.currentItems;
    // A find, a count and a used-up clock, so that the restart has something to undo.
    e.activeItemList[0]->active = false;
    e.foundItems = 1;
    GameState::setVar("timeLeft", 75.0);
    e.receiveData(settings_.first_child());
    EXPECT_EQ(e.foundItems, 0);
    EXPECT_EQ(GameState::getNumber("itemsLeft"), 9);
    EXPECT_EQ(GameState::getText("timeDisplay"), "3:00");
    ASSERT_EQ(e.currentItems.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(e.currentItems[i], first[i]) << "a new scene build";
        EXPECT_FALSE(first[i]->parent());
    }
    EXPECT_EQ(e.itemLayer()->numChildren(), int(first.size()));
    EXPECT_EQ(e.itemFindDisplay->itemList.size(), 9u);
}

TEST_F(HiddenObjectSceneTest, BonusSwitchOfALevelRowAppliesToThatLevelOnly) {
    std::string doc = sceneWith(0, 0, 3);
    // 24 is the exact length of the row being replaced and has to change with the text that
    // sceneWith() writes.
    doc.replace(
        doc.find("<level id=\"0\" name=\"0\"/>"), 24,
        "<level id=\"0\" name=\"0\" useBonus=\"false\" onEnterAction=\"noteEntered,yes\"/>");
    std::string entered;
    // The action stores its argument in the local variable entered, so it must not run after this
    // case has ended.
    engine::ActionManager::registerAction("noteEntered", {{engine::ActionParam::text()}},
                                          [&](const rt::ValueList& a) { entered = a[0].toText(); });
    auto& e = start(doc, 0);
    EXPECT_FALSE(e.levelUseBonus);
    EXPECT_EQ(entered, "yes");
    // Level 1 shows the same scene but its row has no useBonus, so the false of level 0 must not
    // carry over.
    GameState::setVar("currentLevel", 1.0);
    e.receiveData(settings_.first_child());
    EXPECT_TRUE(e.levelUseBonus);
}

TEST_F(HiddenObjectSceneTest, StoryTextOfTheLevelVariableWinsOverTheCustomRow) {
    // The row is matched by scene name and its sceneText names a variable holding the text, not
    // the text itself. The other variable, scene0text, goes by level number.
    engine::DataXML::loadText(R"(<vtrGame><config><gameName name="wispmeadow"/></config>
      <customLevelInformation><level name="0" sceneText="introText" musicAudio="music2"/></customLevelInformation>
      <menu id="root"/></vtrGame>)",
                              "test.xml");
    GameState::setVar("introText", "From the row");
    auto& e = start(sceneWith(0, 0, 3), 0);
    EXPECT_EQ(GameState::getText("showStoryText"), "true");
    EXPECT_EQ(GameState::getText("storyText"), "From the row");
    EXPECT_EQ(GameState::getText("currentMusic"), "music2");

    GameState::setVar("scene0text", "From the level");
    e.receiveData(settings_.first_child());
    EXPECT_EQ(GameState::getText("storyText"), "From the level");

    // Level 1 also shows scene 0, so the row applies again, and the text set on the next line has
    // to be replaced.
    GameState::setVar("currentLevel", 1.0);
    GameState::setVar("storyText", "kept");
    e.receiveData(settings_.first_child());
    EXPECT_EQ(GameState::getText("storyText"), "From the row") << "scene 0 again, no scene1text";
}

TEST_F(HiddenObjectSceneTest, MissingLevelOrSceneLeavesAnEmptyStoppedElement) {
    // Two ways to fail: level 7 has no row in the level order, and the row of level 1 is rewritten
    // to name a scene that does not exist.
    struct Case {
        double level;
        const char* fragment;
    } cases[] = {{7, "no level 7"}, {1, "no scene \"gone\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        std::string doc = sceneWith(1, 1, 12);
        doc.replace(doc.find("<level id=\"1\" name=\"0\"/>"), 24,
                    "<level id=\"1\" name=\"gone\"/>");
        // A good level is built first, and a pending tap and a running wait are added, so that the
        // failed start has something to clear.
        auto& e = start(doc, 0);
        ASSERT_FALSE(e.currentItems.empty());
        e.tapToContinue = true;
        e.levelAdvanceWait->start();
        GameState::setVar("currentLevel", c.level);
        // Capturing begins after the good start, so the message checked below comes from the
        // failed one.
        rt::LogCapture log;
        e.receiveData(settings_.first_child());
        EXPECT_TRUE(log.contains(c.fragment));
        EXPECT_TRUE(e.currentItems.empty());
        EXPECT_TRUE(e.activeItemList.empty());
        EXPECT_EQ(e.itemLayer()->numChildren(), 0);
        EXPECT_TRUE(e.itemFindDisplay->itemList.empty());
        EXPECT_FALSE(e.gameTimer->running());
        EXPECT_FALSE(e.levelAdvanceWait->running());
        EXPECT_FALSE(e.tapToContinue);
        // Time passes over the empty element. Nothing is checked afterwards; the case only has to
        // get through it.
        step(500);
    }
}

TEST_F(HiddenObjectSceneTest, LevelStartStopsWhatThePreviousLevelLeftRunning) {
    auto& e = start(sceneWith(0, 0, 12));
    // States a finished level can leave behind. The next start has to clear them, and the clock
    // has to begin again from a tick count of 0.
    e.tapToContinue = true;
    e.clockTicking = true;
    e.newLevelCounter = 40;
    e.levelAdvanceWait->start();
    e.receiveData(settings_.first_child());
    EXPECT_FALSE(e.tapToContinue);
    EXPECT_FALSE(e.clockTicking);
    EXPECT_EQ(e.newLevelCounter, 0);
    EXPECT_FALSE(e.levelAdvanceWait->running());
    EXPECT_TRUE(e.gameTimer->running());
    EXPECT_EQ(e.gameTimer->currentCount(), 0);
}

TEST_F(HiddenObjectSceneTest, ClockStartFollowsSettingsAndTheBuildAnimation) {
    auto& held = start(sceneWith(0, 0, 3), 0,
                       "<item type=\"gameElement\" id=\"hiddenObject\" startTime=\"false\"/>");
    EXPECT_FALSE(held.gameTimer->running());
    engine::ActionManager::doAction("startGameTimer");
    EXPECT_FALSE(held.gameTimer->running()) << "not on the stage";
    // The timer actions act on an element that is on the stage, so the same action that did
    // nothing before now starts the clock.
    stage_->addChild(game_->hoInterface);
    engine::ActionManager::doAction("startGameTimer");
    EXPECT_TRUE(held.gameTimer->running());
    engine::ActionManager::doAction("gameLevelPauseGame");
    EXPECT_FALSE(held.gameTimer->running());
    EXPECT_EQ(GameState::getText("gamePaused"), "true");
    engine::ActionManager::doAction("gameLevelResumeGame");
    EXPECT_TRUE(held.gameTimer->running());
    engine::ActionManager::doAction("gameLevelEndGame");
    EXPECT_FALSE(held.gameTimer->running());

    GameState::setVar("disableSceneBuildAnimation", "false");
    // Without startTime="false" the level starts its own clock, but only once the build animation
    // is over.
    settings_.load_string("<item type=\"gameElement\" id=\"hiddenObject\"/>");
    held.receiveData(settings_.first_child());
    EXPECT_FALSE(held.gameTimer->running()) << "the clock waits for the last fade-in";
    EXPECT_EQ(held.currentItems[0]->alpha(), 0);
    step(600);  // 4 items: the last fades in from 0.3 s to 0.6 s
    EXPECT_TRUE(held.gameTimer->running());
    for (const auto& item : held.currentItems) EXPECT_DOUBLE_EQ(item->alpha(), 1);
}

// Scene records the document gets wrong are placed all the same, and told
// once however many levels show the scene.
TEST_F(HiddenObjectSceneTest, FaultyRecordsAreReportedOnceWithTheirScene) {
    // Capturing covers both starts, since the same faults must not be told again when level 1
    // shows the scene.
    rt::LogCapture log;
    const std::string extra =
        "<item name=\"NoPic\" x=\"5\" y=\"5\" type=\"normal\"/>"
        "<item name=\"Odd\" source=\"images/scenes/0/Odd.png\" x=\"here\" y=\"5\" "
        "type=\"normal\"/>";
    for (int i = 0; i < 2; ++i) {
        auto& e = start(sceneWith(0, 0, 2, extra), i);
        // The background, two normal items and both faulty records: 1 + 2 + 2.
        EXPECT_EQ(e.currentItems.size(), 5u);
    }
    EXPECT_EQ(log.count(R"(scenes.xml: scene "0", item "NoPic": no source)"), 1);
    EXPECT_EQ(log.count(R"(scenes.xml: scene "0", item "Odd": x "here" is not a number)"), 1);
    // Counts every message with this prefix, so a third complaint about the scene would fail here.
    EXPECT_EQ(log.count("scenes.xml: "), 2);
}

// With the build animation, the clock starts when the last placed item is
// in, also when the scene's last record places nothing.
TEST_F(HiddenObjectSceneTest, TheBuildAnimationStartsTheClockWhenTheLastRecordIsSkipped) {
    GameState::setVar("disableSceneBuildAnimation", "false");
    // The game is created ahead of start(), which keeps an existing one, so the element is already
    // on the stage when the level is built.
    game_ = engine::HiddenObjectGame::create();
    stage_->addChild(game_->hoInterface);
    const std::string display =
        "<item name=\"Panel\" source=\"images/scenes/0/Panel.png\" x=\"0\" y=\"0\" "
        "type=\"display\"/>";
    // Two display records end the scene. Neither is placed, so the clock has to wait for the last
    // placed item rather than the last record.
    auto& e = start(sceneWith(0, 0, 3, display + display));
    EXPECT_FALSE(e.gameTimer->running()) << "the clock waits for the fades";
    EXPECT_EQ(e.currentItems.size(), 4u);
    step(650);  // the 4th placed item fades in from 0.3 s to 0.6 s
    EXPECT_TRUE(e.gameTimer->running());
    // Another second shows that the clock is counting down and not merely marked as running.
    step(1000);
    EXPECT_LT(GameState::getNumber("timeLeft"), 180);
}

}  // namespace
