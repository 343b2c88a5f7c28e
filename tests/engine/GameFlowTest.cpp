/*
 * Exercises the game flow by issuing text actions such as "newGame;showSceneNum,0,interface_story"
 * and then looking at GameState variables, the shown menu and the play's own objects. The fixture
 * loads a small game document and scene list, writes picture packs for two scenes to disk and puts
 * a GameManager and a HiddenObjectGame on the stage. A pack arrives during later loop turns, so
 * the tests pump the loop until loadingNextLevel reads "false" before they judge the result. Menus
 * report their own loading through a countRender action, which fills rendered_. The last test
 * drives the runner program and measures its screenshot instead.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "PlayFixture.h"
#include "engine/GameManager.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "engine/hiddenObject/HiddenObjectGame.h"
#include "engine/menu/MenuAssets.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/module/Pack.h"

using engine::ActionManager;
using engine::GameManager;
using engine::GameState;

namespace {

// The two play menus run countRender with their own id when they load, so a test can tell which
// play menu came up, in what order and how often. "root" and "won" have no such action and never
// appear in rendered_; tests check them through currentMenuName.
const char* kFlowDocument = R"(<vtrGame>
  <config><gameName name="wispmeadow"/><gameSize nativeWidth="600" nativeHeight="1024"/></config>
  <gameVars/>
  <menu id="root"/>
  <menu id="won"/>
  <menu id="interface_story" onLoadAction="countRender,interface_story">
    <item type="gameElement" id="hiddenObject" x="0" y="0" width="600" height="815"/>
    <item type="gameElement" id="itemList" x="30" y="838" width="540" height="166" layoutStyle="grid"/>
  </menu>
  <menu id="interface_picture" onLoadAction="countRender,interface_picture">
    <item type="gameElement" id="hiddenObject" x="0" y="0" width="600" height="815"/>
    <item type="gameElement" id="itemList" x="30" y="838" width="540" height="166" itemStyle="picture"/>
  </menu>
</vtrGame>)";

// Scenes "0" and "1" with packs on disk, "9" without one; levels 0 to 4
// show 0, 1, 0, 9, 1.
std::string scenesText() {
    std::string s = "<scenes>";
    for (const char* scene : {"0", "1", "9"}) {
        s += std::string("<scene name=\"") + scene + "\">";
        s += std::string("<item name=\"Background_back\" source=\"images/scenes/") + scene +
             "/Background_back.png\" x=\"0\" y=\"0\" type=\"background\"/>";
        // Twelve things and the one background make 13 items per scene, the count that the story
        // test expects in currentItems.
        for (int i = 0; i < 12; ++i)
            s += std::string("<item name=\"Thing ") + std::to_string(i) +
                 "\" source=\"images/scenes/" + scene + "/Thing " + std::to_string(i) +
                 ".png\" x=\"" + std::to_string(40 * i) + "\" y=\"100\" type=\"normal\"/>";
        s += "</scene>";
    }
    // Levels 0 and 2 share scene "0", so going from one to the other needs no second pack. Level 3
    // names the scene without a pack, for the failure test.
    s += "<levelOrder><level id=\"0\" name=\"0\"/><level id=\"1\" name=\"1\"/><level id=\"2\" "
         "name=\"0\"/>"
         "<level id=\"3\" name=\"9\"/><level id=\"4\" name=\"1\"/></levelOrder></scenes>";
    return s;
}

// Owns the objects under test and the folder their packs are read from. The stage, dataDir_,
// pumpUntil and step come from PlayFixture, so its SetUp has to run first and its TearDown last.
class GameFlowTest : public enginetest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        engine::DataXML::loadText(kFlowDocument, "test.xml");
        // Must come before writePack, which takes the list of pictures to pack from the loaded
        // scenes.
        ASSERT_TRUE(engine::GameData::loadText(scenesText(), "scenes.xml"));
        GameState::setVar("gameName", "wispmeadow");
        GameState::setVar("disableSceneBuildAnimation", "true");
        app_ = dataDir_ / "app";
        std::filesystem::create_directories(app_ / "wispmeadow");
        // Packs are looked for under this folder, in a subfolder with the same name as gameName.
        rt::Files::setApplicationDirectory(app_);
        writePack("0");
        writePack("1");
        libraryAssets();
        // Registered before a menu is shown, so that no load goes uncounted. The handler captures
        // this and writes to rendered_, so it must not run once the fixture is gone.
        renders_ = ActionManager::registerAction(
            "countRender", {{engine::ActionParam::text()}},
            [this](const rt::ValueList& a) { rendered_.push_back(a[0].toText()); });
        manager_ = GameManager::create();
        stage_->addChild(manager_);
        game_ = engine::HiddenObjectGame::create();
        stage_->addChild(game_);
    }
    void TearDown() override {
        // Takes the objects off the stage before the fixture drops its own pointers, and goes back
        // through the set-up in reverse: game, manager, application folder, then the base fixture.
        stage_->removeChildren();
        game_.reset();
        manager_.reset();
        rt::Files::setApplicationDirectory({});
        PlayFixture::TearDown();
    }
    // Builds a pack for one scene from the document itself: an opaque 30 by 30 picture for each
    // item, stored under the item's source path. Pictures are later asked for by that same path,
    // as in "images/scenes/0/Thing 3.png". The scene must already be in GameData, or the pack
    // comes out without entries.
    void writePack(const std::string& scene) {
        std::vector<rt::PackEntry> entries;
        for (pugi::xml_node item : engine::GameData::scene(scene).children("item")) {
            rt::Bytes png;
            rt::BitmapData::create(30, 30, true, 0xFF208040)->encodePng(png);
            entries.push_back({item.attribute("source").value(), rt::AssetKind::Bitmap, png});
        }
        rt::Bytes bytes = rt::Pack("AssetEmbed" + scene, std::move(entries)).serialize();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and a load started right afterwards finds it complete.
        std::ofstream(app_ / ("wispmeadow/" + scene + ".pack"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Tells only that no load is pending. A failed pack clears the flag too, so tests also check
    // rendered_ or scenesLoaded to learn whether the level came up.
    bool loaded() { return GameState::getText("loadingNextLevel") == "false"; }
    engine::HiddenObjectInterface& play() { return *game_->hoInterface; }

    std::filesystem::path app_;
    std::shared_ptr<GameManager> manager_;
    engine::HiddenObjectGamePtr game_;
    // Menu ids in the order in which countRender received them.
    std::vector<std::string> rendered_;
    engine::ActionHandlerId renders_ = 0;
};

TEST_F(GameFlowTest, StartShowsRootAndNewGameSetsStartValuesOnly) {
    EXPECT_TRUE(manager_->started());
    EXPECT_EQ(GameState::getText("currentMenuName"), "root");
    // Values that differ from those of a new game, so that the checks below prove a reset and not
    // just an untouched start.
    GameState::setVar("hintsLeft", 3.0);
    GameState::setVar("score", 420.0);
    GameState::setVar("currentLevel", 7.0);
    struct Case {
        const char* matching;
        double memorize;
    } cases[] = {{"false", 3}, {"true", 5}};
    // matchingMode is read when newGame runs, so it has to be set before the action. The second
    // round also starts a new game over one already in progress.
    for (const auto& c : cases) {
        GameState::setVar("matchingMode", c.matching);
        ASSERT_TRUE(ActionManager::doAction("newGame"));
        EXPECT_EQ(GameState::getNumber("itemsToMemorizePerLevel"), c.memorize);
    }
    EXPECT_EQ(GameState::getNumber("hintsLeft"), 6);
    EXPECT_EQ(GameState::getNumber("score"), 0);
    EXPECT_EQ(GameState::getNumber("currentLevel"), 0);
    // Pages count from 1 while levels count from 0: level 0 is page 1.
    EXPECT_EQ(GameState::getNumber("displayPageNumber"), 1);
    EXPECT_EQ(GameState::getNumber("timeLeft"), 180);
    EXPECT_EQ(GameState::getNumber("hintPower"), 1000);
    EXPECT_EQ(GameState::getText("hintAvailable"), "true");
    EXPECT_EQ(GameState::getText("gameInProgress"), "true");
    EXPECT_EQ(GameState::getText("currentMenuName"), "root") << "no scene by itself";
    EXPECT_TRUE(manager_->scenesLoaded.empty());
}

TEST_F(GameFlowTest, NewStoryGameLoadsThePackOnceAndShowsALevel) {
    ASSERT_TRUE(ActionManager::doAction("newGame;showSceneNum,0,interface_story"));
    // No loop turn has run since the action, so the load is still pending here whatever the speed
    // of the disk.
    EXPECT_EQ(GameState::getText("loadingNextLevel"), "true");
    EXPECT_EQ(GameState::getText("currentMenuName"), "root") << "the old menu stays while loading";
    ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
    // A single entry shows that the menu waited for the pack and was then loaded once, not once
    // before and once after.
    EXPECT_EQ(rendered_, (std::vector<std::string>{"interface_story"}));
    EXPECT_EQ(GameState::getText("currentMode"), "interface_story");
    EXPECT_EQ(play().currentItems.size(), 13u);
    EXPECT_TRUE(play().currentItems[0]->myBitmap->bitmapData()) << "the scene's pictures are in";
    EXPECT_EQ(play().itemFindDisplay->itemList.size(), 9u);
    EXPECT_TRUE(play().onStage());
    EXPECT_TRUE(play().itemFindDisplay->stage());
    EXPECT_TRUE(play().gameTimer->running());
    // The 180 seconds of a new game, written as minutes and seconds.
    EXPECT_EQ(GameState::getText("timeDisplay"), "3:00");

    // Level 2 shows the same scene: no load, the menu at once.
    ASSERT_TRUE(ActionManager::doAction("showSceneNum,2,interface_story"));
    // Checked without pumping the loop: the flag must already be clear when the action returns.
    EXPECT_TRUE(loaded());
    EXPECT_EQ(rendered_.size(), 2u);
    EXPECT_EQ(GameState::getNumber("currentLevel"), 2);
    // Still one entry after two levels, because the list holds scenes and levels 0 and 2 both use
    // scene "0".
    EXPECT_EQ(manager_->scenesLoaded, (std::vector<std::string>{"0"}));

    // A level that the order lacks sets the level and shows nothing.
    ASSERT_TRUE(ActionManager::doAction("showSceneNum,12,interface_story"));
    EXPECT_EQ(GameState::getNumber("currentLevel"), 12);
    EXPECT_EQ(rendered_.size(), 2u);
}

TEST_F(GameFlowTest, ContinueAndTryToContinueShowTheSavedLevelInTheSavedMode) {
    for (const char* action : {"continueGame", "tryToContinue"}) {
        SCOPED_TRACE(action);
        // The second round needs an empty list, or the menu recorded by the first action would be
        // counted again.
        rendered_.clear();
        GameState::setVar("savedLevel", 4.0);
        GameState::setVar("savedHints", 2.0);
        GameState::setVar("currentMode", "interface_picture");
        GameState::setVar("score", 300.0);
        ASSERT_TRUE(ActionManager::doAction(action));
        EXPECT_EQ(GameState::getNumber("score"), 0);
        EXPECT_EQ(GameState::getNumber("currentLevel"), 4);
        // The saved level 4 is shown to the player as page 5.
        EXPECT_EQ(GameState::getNumber("displayPageNumber"), 5);
        EXPECT_EQ(GameState::getNumber("hintsLeft"), 2);
        ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
        EXPECT_EQ(rendered_, (std::vector<std::string>{"interface_picture"}));
        EXPECT_EQ(play().itemFindDisplay->itemStyle, "picture");
    }
    GameState::setVar("currentMode", "interface_story");
    // setScene is given no menu name, so the menu has to come from currentMode, which was just
    // switched to the story interface.
    ASSERT_TRUE(ActionManager::doAction("setScene,0"));
    ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
    EXPECT_EQ(rendered_.back(), "interface_story");
    EXPECT_EQ(GameState::getNumber("currentLevel"), 0);
}

// What a damaged save leaves (its values taken as never saved): no scene is
// loaded for a menu that is not there, and the hints are a new game's.
TEST_F(GameFlowTest, ContinueWithoutASavedModeOrHintsStaysPut) {
    GameState::setVar("savedLevel", 1.0);
    // Guards the premise of the test: a mode left over from elsewhere would give continueGame a
    // menu to show.
    ASSERT_FALSE(GameState::isSet("currentMode"));
    rt::LogCapture log;
    ASSERT_TRUE(ActionManager::doAction("continueGame"));
    EXPECT_TRUE(log.contains("no play mode saved"));
    // savedHints was never set, so the count falls back to the 6 of a new game.
    EXPECT_EQ(GameState::getNumber("hintsLeft"), 6);
    EXPECT_EQ(GameState::getNumber("currentLevel"), 1);
    // A load started by mistake would finish only in later turns, so the loop gets some before the
    // absence of one is checked.
    for (int i = 0; i < 20; ++i) rt::Loop::instance().turn();
    EXPECT_TRUE(manager_->scenesLoaded.empty());
    EXPECT_EQ(GameState::getText("currentMenuName"), "root");
    EXPECT_TRUE(rendered_.empty());
}

// A level whose enter action shows another menu is left at once: its clock
// must not run on under that menu until the level is lost.
TEST_F(GameFlowTest, ALevelLeftByItsEnterActionDoesNotLoseLater) {
    std::string text = scenesText();
    // A replace of zero characters is an insertion: level 5 goes in just before the closing tag,
    // and the levels in front of it keep their order.
    text.replace(text.find("</levelOrder>"), 0,
                 "<level id=\"5\" name=\"0\" onEnterAction=\"showMenu,root\"/>");
    ASSERT_TRUE(engine::GameData::loadText(text, "scenes.xml"));
    ASSERT_TRUE(ActionManager::doAction("newGame;showSceneNum,5,interface_story"));
    ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
    // The scene was loaded and entered, but the enter action has already put "root" back in front.
    EXPECT_EQ(GameState::getText("currentMenuName"), "root");
    // 200 seconds of play time against a limit of 180, enough for a clock that still ran to reach
    // zero.
    step(200000, 100);  // longer than the level's three minutes
    EXPECT_EQ(GameState::getText("currentMenuName"), "root") << "no \"lose\" over the title";
    EXPECT_EQ(GameState::getText("gameInProgress"), "true");
    EXPECT_FALSE(play().gameTimer->running());
}

TEST_F(GameFlowTest, SceneNamesOutsideTheDocumentNeverReachTheLoader) {
    // Names are matched against the scenes in the document, not tried as paths. "0/../1" shows the
    // difference: read as a path it leads to the name "1", which has a pack, yet no scene is
    // called that.
    for (const char* name : {"../../etc/passwd", "nosuch", "", "0/../1"}) {
        SCOPED_TRACE(name);
        rt::LogCapture log;
        manager_->showScene(name, "interface_story");
        EXPECT_TRUE(log.contains("no scene"));
        // A refused name must leave the flag clear, or the game would wait for a load that never
        // began.
        EXPECT_TRUE(loaded());
        EXPECT_TRUE(manager_->scenesLoaded.empty());
    }
    ASSERT_TRUE(ActionManager::doAction("showScene,nosuch,interface_story"));
    EXPECT_FALSE(engine::AssetLibrary::packLoading());
    // Gives a late menu change time to happen before rendered_ is checked.
    step(200);
    EXPECT_TRUE(rendered_.empty());
}

TEST_F(GameFlowTest, FailedPackIsForgottenAndTheFlagCleared) {
    rt::LogCapture log;
    ASSERT_TRUE(ActionManager::doAction("showSceneNum,3,interface_story"));
    // The flag is cleared on failure as well, which is what ends this wait.
    ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
    EXPECT_TRUE(log.contains("scene \"9\" could not be loaded"));
    // A scene that stayed in this list after a failure would pass for loaded, and the request
    // further down could not fetch its pack.
    EXPECT_TRUE(manager_->scenesLoaded.empty());
    EXPECT_TRUE(rendered_.empty());
    EXPECT_EQ(manager_->packsLoading(), 0);

    // The same level is asked for again, now with a pack on disk. The flag going back to "true"
    // proves that a new load started.
    writePack("9");
    ASSERT_TRUE(ActionManager::doAction("showSceneNum,3,interface_story"));
    EXPECT_EQ(GameState::getText("loadingNextLevel"), "true");
    ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
    EXPECT_EQ(rendered_, (std::vector<std::string>{"interface_story"})) << "asked again, it loads";
}

TEST_F(GameFlowTest, TwoRequestsDuringOneLoadEndWithBothPacksAndTheLatestMenu) {
    // Three requests without a loop turn between them, for scenes "0", "1" and "0" again. The
    // first load is still open when the other two arrive.
    ASSERT_TRUE(ActionManager::doAction("showSceneNum,0,interface_story"));
    ASSERT_TRUE(ActionManager::doAction("showSceneNum,1,interface_picture"));
    ASSERT_TRUE(ActionManager::doAction("showSceneNum,2,interface_story"));
    ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
    // Extra turns after the flag clears, so that a menu from an earlier request would show up late
    // in rendered_ and fail the check.
    for (int i = 0; i < 10; ++i) rt::Loop::instance().turn();
    EXPECT_TRUE(engine::AssetLibrary::getBitmap("images/scenes/0/Thing 3.png"));
    EXPECT_TRUE(engine::AssetLibrary::getBitmap("images/scenes/1/Thing 3.png"));
    // Earlier requests still get their packs, but their menus are dropped: one entry, not three.
    EXPECT_EQ(rendered_, (std::vector<std::string>{"interface_story"}));
    EXPECT_EQ(GameState::getNumber("currentLevel"), 2);
    EXPECT_EQ(play().currentSceneData.attribute("name").value(), std::string("0"));
}

TEST_F(GameFlowTest, SwitchesFlipTheirVariables) {
    struct Case {
        const char* action;
        const char* variable;
        const char* before;
        const char* after;
    } cases[] = {
        {"toggleMusic", "musicOn", "true", "false"},
        {"toggleMusic", "musicOn", "false", "true"},
        {"toggleSounds", "soundsOn", "true", "false"},
        {"toggleSounds", "soundsOn", "false", "true"},
        {"toggleFullScreen", "fullScreenMode", "false", "true"},
        {"toggleFullScreen", "fullScreenMode", "true", "false"},
        {"toggleCasualMode", "casualMode", "true", "false"},
        {"toggleCasualMode", "casualMode", "false", "true"},
        {"toggleCasualMode", "casualMode", "yes", "true"},
    };
    // Setting the value first makes the rows independent of order. The "yes" row shows that
    // casualMode counts as on only for the text "true", so other text toggles to "true".
    for (const auto& c : cases) {
        GameState::setVar(c.variable, c.before);
        ASSERT_TRUE(ActionManager::doAction(c.action));
        EXPECT_EQ(GameState::getText(c.variable), c.after) << c.action << " from " << c.before;
    }
    // Puts the variable in a known state, since the stage is expected to follow it: first toggle
    // to full screen, second back to normal.
    GameState::setVar("fullScreenMode", "false");
    ASSERT_TRUE(ActionManager::doAction("toggleFullScreen"));
    EXPECT_EQ(stage_->displayState(), rt::DisplayState::FULL_SCREEN);
    ASSERT_TRUE(ActionManager::doAction("toggleFullScreen"));
    EXPECT_EQ(stage_->displayState(), rt::DisplayState::NORMAL);
}

TEST_F(GameFlowTest, PauseResumeAndEndGame) {
    ASSERT_TRUE(ActionManager::doAction("pauseGame"));
    EXPECT_EQ(GameState::getText("gamePaused"), "true");
    ASSERT_TRUE(ActionManager::doAction("resumeGameButton"));
    EXPECT_EQ(GameState::getText("gamePaused"), "false");
    EXPECT_FALSE(play().gameTimer->running()) << "the play was not shown: its clock stays off";

    ASSERT_TRUE(ActionManager::doAction("newGame;showSceneNum,0,interface_story"));
    ASSERT_TRUE(pumpUntil([&] { return loaded(); }));
    ASSERT_TRUE(play().gameTimer->running());
    ASSERT_TRUE(ActionManager::doAction("pauseGame"));
    EXPECT_FALSE(play().gameTimer->running());
    ASSERT_TRUE(ActionManager::doAction("resumeGameButton"));
    EXPECT_TRUE(play().gameTimer->running());

    // A marker that endGame has to overwrite. The level in play is 0 and a save copies
    // currentLevel to savedLevel, so 0 afterwards shows that the progress was saved.
    GameState::setVar("savedLevel", 9.0);
    ASSERT_TRUE(ActionManager::doAction("endGame"));
    EXPECT_EQ(GameState::getText("currentMenuName"), "won");
    EXPECT_EQ(GameState::getNumber("savedLevel"), 0) << "saved";
    EXPECT_FALSE(play().gameTimer->running());
    EXPECT_FALSE(play().onStage());
}

#ifdef WM_GAMERUNNER
// The standalone runner, headless, tapped through "Play" and "Story": the
// screenshot shows scene 0 over the interface with nine names in the list.
TEST(GameFlowRunTest, HeadlessRunThroughPlayShowsSceneZeroWithNineNames) {
    // The process id keeps parallel runs apart, and the folder is emptied first so that an old
    // save or screenshot cannot decide the result.
    auto home = std::filesystem::temp_directory_path() / ("gameflow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    auto script = home / "play.script";
    auto shot = home / "scene.png";
    std::ofstream(script) << "at 3000 tap 307 706\n"
                             "at 4500 tap 300 515\n"
                             "at 9000 screenshot "
                          << shot.string()
                          << "\n"
                             "at 9100 quit\n";
    // The data home points into the new folder, so the run starts without a save. Error output is
    // joined to the pipe and printed when a check fails.
    std::string cmd = "XDG_DATA_HOME='" + home.string() + "' SDL_AUDIODRIVER=dummy '" +
                      WM_GAMERUNNER + "' --headless --script '" + script.string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // pclose waits for the runner to end, so the screenshot may be read only after this line.
    EXPECT_EQ(::pclose(p), 0) << out;
    auto picture = rt::BitmapData::loadFile(shot.string());
    ASSERT_TRUE(picture) << out;
    ASSERT_EQ(picture->width(), 600);
    ASSERT_EQ(picture->height(), 1024);
    // A pixel is dark when red, green and blue are all below 0x70: 0x303030 counts, 0x30A030 does
    // not because of its green.
    auto dark = [&](int x, int y) {
        std::uint32_t c = picture->getPixel(x, y);
        return ((c >> 16) & 0xFF) < 0x70 && ((c >> 8) & 0xFF) < 0x70 && (c & 0xFF) < 0x70;
    };
    // Each cell of the three by three list holds a name in dark letters.
    for (int r = 0; r < 3; ++r) {
        // The list starts at 30,838 and measures 540 by 166, so a cell is 180 wide and 55 high.
        // Four pixels are left out at each edge: row 1, column 2 covers x 394 to 565 and y 897 to
        // 943.
        for (int c = 0; c < 3; ++c) {
            int n = 0;
            for (int y = 838 + r * 55 + 4; y < 838 + (r + 1) * 55 - 4; ++y)
                for (int x = 30 + c * 180 + 4; x < 30 + (c + 1) * 180 - 4; ++x)
                    n += dark(x, y) ? 1 : 0;
            EXPECT_GT(n, 30) << "cell " << r << "," << c;
        }
    }
    // The scene, not the bare dark play area of the interface picture.
    double sum = 0;
    // Samples every tenth pixel: 75 rows from y 50 to 790 and 60 columns from x 0 to 590.
    for (int y = 50; y < 800; y += 10)
        for (int x = 0; x < 600; x += 10) {
            std::uint32_t c = picture->getPixel(x, y);
            sum += ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF);
        }
    // Dividing by rows, columns and three channels gives the mean channel value, from 0 to 255.
    EXPECT_GT(sum / (75.0 * 60.0 * 3.0), 60);
    std::filesystem::remove_all(home);
}
#endif

}  // namespace
