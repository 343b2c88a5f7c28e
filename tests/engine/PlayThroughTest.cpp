#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>

#include "PlayRoundFixture.h"
#include "engine/GameManager.h"
#include "engine/menu/MenuAssets.h"
#include "runtime/files/Files.h"
#include "runtime/module/Pack.h"
#include "runtime/render/Renderer.h"
#include "runtime/store/LocalStore.h"
#include "runtime/text/TextField.h"

using engine::ActionManager;
using engine::GameManager;
using engine::GameState;

namespace {

// The shipped configuration document (its menus, buttons and overlays)
// over three small scenes whose packs are on disk: a background that
// covers the play and twelve items of 30 by 30 in a row.
class PlayThroughTest : public enginetest::PlayFixture {
protected:
    static constexpr int ITEM = 30;

    void SetUp() override {
        PlayFixture::SetUp();
        engine::Context::reset();
        shippedDocument();
        if (HasFatalFailure()) return;
        app_ = dataDir_ / "app";
        std::filesystem::create_directories(app_ / "wispmeadow");
        rt::Files::setApplicationDirectory(app_);
    }
    void TearDown() override {
        stage_->removeChildren();
        game_.reset();
        manager_.reset();
        rt::Files::setApplicationDirectory({});
        PlayFixture::TearDown();
    }

    // `levels` rows over scenes "0" to "2"; the packs are written and the
    // game is started at its title screen.
    void startGame(const std::string& levels) {
        std::ostringstream s;
        s << "<scenes>";
        for (int scene = 0; scene < 3; ++scene) {
            s << "<scene name=\"" << scene << "\"><item name=\"Back\" source=\"images/scenes/"
              << scene << "/Back.png\" x=\"0\" y=\"0\" type=\"background\"/>";
            for (int i = 0; i < 12; ++i)
                s << "<item name=\"Thing " << i << "\" source=\"images/scenes/" << scene
                  << "/Thing " << i << ".png\" x=\"" << 20 + 45 * i << "\" y=\"" << 120 + 60 * scene
                  << "\" type=\"normal\"/>";
            s << "</scene>";
        }
        s << "<levelOrder>" << levels << "</levelOrder></scenes>";
        ASSERT_TRUE(engine::GameData::loadText(s.str(), "scenes.xml"));
        for (int scene = 0; scene < 3; ++scene) writePack(std::to_string(scene));
        manager_ = GameManager::create();
        stage_->addChild(manager_);
        game_ = engine::HiddenObjectGame::create();
        stage_->addChild(game_);
        ASSERT_EQ(menu(), "root");
    }
    void writePack(const std::string& scene) {
        std::vector<rt::PackEntry> entries;
        for (pugi::xml_node item : engine::GameData::scene(scene).children("item")) {
            bool back = std::string(item.attribute("type").value()) == "background";
            rt::Bytes png;
            rt::BitmapData::create(back ? 600 : ITEM, back ? 815 : ITEM, true,
                                   back ? 0xFF302010 : 0xFF208040)
                ->encodePng(png);
            entries.push_back({item.attribute("source").value(), rt::AssetKind::Bitmap, png});
        }
        rt::Bytes bytes = rt::Pack("AssetEmbed" + scene, std::move(entries)).serialize();
        std::ofstream(app_ / ("wispmeadow/" + scene + ".pack"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::string menu() { return GameState::getText("currentMenuName"); }
    // The texts a player sees now, in drawing order.
    std::vector<std::string> shownTexts() {
        std::vector<std::string> out;
        std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
            if (!o.visible() || o.alpha() == 0) return;
            if (auto* field = dynamic_cast<rt::TextField*>(&o)) out.push_back(field->text());
            if (auto* c = o.asContainer())
                for (auto& child : c->children()) walk(*child);
        };
        walk(*stage_);
        return out;
    }
    bool shows(const std::string& text) {
        auto t = shownTexts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    engine::HiddenObjectInterface& play() { return *game_->hoInterface; }
    // A tap, then a frame so that menus shown by it settle.
    void tap(double x, double y) {
        stage_->tap(x, y);
        step(40, 40);
    }
    // From the title screen through the mode choice and the story's intro
    // to the first level, shown once its pack is in.
    void beginStory() {
        tap(307, 705);  // "Play"
        ASSERT_EQ(menu(), "selectMode");
        tap(300, 349);  // "Story"
        ASSERT_EQ(menu(), "intro");
        tap(300, 702);  // "Begin"
        ASSERT_TRUE(pumpUntil([&] { return menu() == "interface_story"; }));
        ASSERT_TRUE(play().onStage());
    }
    void findRound() {
        auto items = play().activeItemList;
        for (const auto& item : items) tap(item->x() + ITEM / 2.0, item->y() + ITEM / 2.0);
    }
    // The level has ended: after the 2000 ms wait a tap on the scene leaves it.
    void continueLevel() {
        ASSERT_TRUE(play().levelEnded());
        ASSERT_TRUE(pumpUntil([&] { return play().tapToContinue; }));
        tap(300, 700);
    }

    std::filesystem::path app_;
    std::shared_ptr<GameManager> manager_;
    engine::HiddenObjectGamePtr game_;
};

TEST_F(PlayThroughTest, ALevelPlayedToItsEndThroughTheBonusOffer) {
    startGame("<level id=\"0\" name=\"0\"/><level id=\"1\" name=\"1\"/>");
    beginStory();
    EXPECT_EQ(GameState::getText("timeDisplay"), "3:00");
    EXPECT_EQ(play().activeItemList.size(), 9u);
    step(5100);
    EXPECT_EQ(GameState::getText("timeDisplay"), "2:55");

    findRound();
    EXPECT_EQ(GameState::getNumber("score"), 450);
    EXPECT_EQ(GameState::getText("showBonusRoundMessage"), "true");
    EXPECT_FALSE(play().gameTimer->running());
    tap(300, 462);  // the panel's "Start"
    EXPECT_EQ(GameState::getText("showBonusRoundMessage"), "false");
    ASSERT_EQ(play().activeItemList.size(), 1u);
    findRound();
    EXPECT_EQ(GameState::getNumber("score"), 550) << "a find of the first bonus round is 100";
    // The second bonus round asks for two of the two left.
    ASSERT_EQ(play().activeItemList.size(), 2u);
    findRound();
    EXPECT_EQ(GameState::getNumber("score"), 950);
    // The third has nothing left to ask for: its fast clock runs out into
    // points and the level ends.
    ASSERT_TRUE(pumpUntil([&] { return play().levelEnded(); }, 5000));
    EXPECT_EQ(GameState::getNumber("score"), 950) << "nothing was left to count";
    EXPECT_EQ(menu(), "interface_story");
    continueLevel();
    ASSERT_TRUE(pumpUntil([&] {
        return GameState::getNumber("currentLevel") == 1 && menu() == "interface_story" &&
               play().acceptTaps;
    }));
    EXPECT_EQ(play().currentSceneData.attribute("name").value(), std::string("1"));
    EXPECT_EQ(GameState::getText("timeDisplay"), "3:00");
    EXPECT_TRUE(play().gameTimer->running());
}

TEST_F(PlayThroughTest, ALevelLostByTheClockAndTriedAgain) {
    startGame("<level id=\"0\" name=\"0\"/><level id=\"1\" name=\"1\"/>");
    beginStory();
    findRound();
    tap(300, 462);
    findRound();
    // The cheat key ends the second bonus round's level; level 1 is then
    // paused, resumed and lost to the clock.
    stage_->keyDown(78);
    continueLevel();
    ASSERT_TRUE(pumpUntil(
        [&] { return GameState::getNumber("currentLevel") == 1 && menu() == "interface_story"; }));
    tap(544, 41);  // "Pause"
    EXPECT_EQ(GameState::getText("gamePaused"), "true");
    step(3000);
    EXPECT_EQ(GameState::getText("timeDisplay"), "3:00") << "the pause holds the clock";
    tap(300, 550);  // "Resume"
    EXPECT_EQ(GameState::getText("gamePaused"), "false");
    // Three minutes of clock in turns of 100 ms: the clock counts whole seconds.
    ASSERT_TRUE(pumpUntil([&] { return menu() == "lose"; }, 2000, 100));
    EXPECT_EQ(GameState::getText("timeDisplay"), "0:00");
    EXPECT_EQ(GameState::getText("gameInProgress"), "false");
    EXPECT_FALSE(play().gameTimer->running()) << "the play menu's exit stops the clock";
    {
        auto store = rt::LocalStore::open(GameState::storeName());
        EXPECT_EQ(store->get("savedLevel").toNumber(), 1);
    }
    tap(300, 550);  // "Try Again"
    ASSERT_TRUE(pumpUntil([&] { return menu() == "interface_story"; }));
    EXPECT_EQ(GameState::getNumber("currentLevel"), 1);
    EXPECT_EQ(GameState::getNumber("score"), 0);
    EXPECT_EQ(GameState::getText("timeDisplay"), "3:00");
}

// Paused, the play is covered: no item can be found with the clock stopped,
// and the bonus offer under the pause panel neither shows nor takes taps;
// after resuming, its "Start" is where it was.
TEST_F(PlayThroughTest, APausedLevelShowsThePausePanelAloneAndTakesNoFinds) {
    startGame("<level id=\"0\" name=\"0\"/><level id=\"1\" name=\"1\"/>");
    beginStory();
    tap(544, 41);  // "Pause"
    ASSERT_EQ(GameState::getText("gamePaused"), "true");
    findRound();
    EXPECT_EQ(GameState::getNumber("itemsLeft"), 9) << "a paused scene takes no finds";
    EXPECT_EQ(GameState::getNumber("score"), 0);
    tap(300, 550);  // "Resume"
    ASSERT_EQ(GameState::getText("gamePaused"), "false");

    findRound();
    ASSERT_EQ(GameState::getText("showBonusRoundMessage"), "true");
    EXPECT_TRUE(shows("Bonus Round!"));
    tap(544, 41);
    ASSERT_EQ(GameState::getText("gamePaused"), "true");
    EXPECT_TRUE(shows("Paused"));
    {
        // Above the pause panel, where the offer's panel and the scene were,
        // only the cover shows.
        auto frame = rt::BitmapData::create(600, 1024, false, 0);
        rt::Renderer::renderStage(*stage_, *frame);
        for (int y : {100, 280, 380, 800, 900}) EXPECT_EQ(frame->getPixel(300, y), 0x140C06u) << y;
    }
    for (double y : {440.0, 462.0, 490.0}) tap(300, y);  // where the offer's "Start" lies
    EXPECT_EQ(menu(), "interface_story") << "no tap under the pause panel leaves the level";
    EXPECT_EQ(GameState::getText("showBonusRoundMessage"), "true");
    tap(300, 550);
    ASSERT_EQ(GameState::getText("gamePaused"), "false");
    tap(300, 462);  // "Start"
    EXPECT_EQ(GameState::getText("showBonusRoundMessage"), "false");
    EXPECT_EQ(play().activeItemList.size(), 1u);
}

// In every play menu the pause panel's buttons and the bonus offer's lie
// apart, so a tap meant for one never reaches the other.
TEST_F(PlayThroughTest, PauseAndBonusButtonsNeverOverlap) {
    auto box = [](pugi::xml_node item) {
        return rt::Rectangle(item.attribute("x").as_double(), item.attribute("y").as_double(),
                             item.attribute("width").as_double(),
                             item.attribute("height").as_double());
    };
    for (const char* id : {"interface_story", "interface_picture", "interface_shape"}) {
        SCOPED_TRACE(id);
        pugi::xml_node menuNode =
            engine::DataXML::xml().child("vtrGame").find_child_by_attribute("menu", "id", id);
        ASSERT_TRUE(menuNode);
        std::vector<rt::Rectangle> pause, bonus;
        for (pugi::xml_node item : menuNode.children("item")) {
            std::string type = item.attribute("type").value(),
                        var = item.attribute("visibleVar").value();
            if (type != "button") continue;
            if (var == "gamePaused") pause.push_back(box(item));
            if (var == "showBonusRoundMessage") bonus.push_back(box(item));
        }
        ASSERT_EQ(pause.size(), 2u);
        ASSERT_EQ(bonus.size(), 1u);
        for (auto& p : pause) EXPECT_FALSE(p.intersects(bonus[0])) << p.y;
    }
}

// Relaxed play spends the recharging power in the story and picture games
// too, and their button says when the next hint is ready.
TEST_F(PlayThroughTest, RelaxedPlayShowsTheHintsReadiness) {
    startGame("<level id=\"0\" name=\"0\"/><level id=\"1\" name=\"1\"/>");
    GameState::setVar("casualMode", rt::Value("true"));
    beginStory();
    EXPECT_TRUE(shows("Hint"));
    EXPECT_FALSE(shows("Hints 6"));
    tap(440, 41);
    EXPECT_EQ(GameState::getNumber("hintPower"), 0);
    step(100);
    EXPECT_TRUE(shows("Hint...")) << "spent: the button says it is recharging";
    EXPECT_FALSE(shows("Hint"));
    tap(440, 41);  // too soon: nothing is spent
    EXPECT_EQ(GameState::getNumber("hintsLeft"), 6);
    step(20000);
    EXPECT_EQ(GameState::getText("hintAvailable"), "true");
    EXPECT_TRUE(shows("Hint"));
    EXPECT_FALSE(shows("Hint..."));

    // Without relaxed play the count is shown and spent.
    GameState::setVar("casualMode", rt::Value("false"));
    step(100);
    EXPECT_TRUE(shows("Hints 6"));
    EXPECT_FALSE(shows("Hint"));
    tap(440, 41);
    step(100);
    EXPECT_EQ(GameState::getNumber("hintsLeft"), 5);
    EXPECT_TRUE(shows("Hints 5"));
}

TEST_F(PlayThroughTest, ANewGameThroughEveryLevelIsWonAndOpensThePictureGame) {
    startGame(
        "<level id=\"0\" name=\"0\" useBonus=\"false\"/>"
        "<level id=\"1\" name=\"1\" useBonus=\"false\"/>"
        "<level id=\"2\" name=\"2\" useBonus=\"false\"/>");
    // A player who has not won the story game yet.
    GameState::setVar("pictureModeLocked", rt::Value("true"));
    GameState::setVar("silhouetteModeLocked", rt::Value("true"));
    tap(307, 705);
    tap(300, 461);  // "Pictures": locked, nothing happens
    step(500);
    EXPECT_EQ(menu(), "selectMode");
    tap(300, 780);  // "Back"
    ASSERT_EQ(menu(), "root");
    beginStory();
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(pumpUntil([&] {
            return GameState::getNumber("currentLevel") == level && menu() == "interface_story" &&
                   play().acceptTaps;
        }));
        EXPECT_EQ(play().currentSceneData.attribute("name").value(), std::to_string(level));
        findRound();
        continueLevel();
    }
    ASSERT_TRUE(pumpUntil([&] { return menu() == "won"; }));
    EXPECT_EQ(GameState::getNumber("score"), 3 * 9 * 50);
    EXPECT_EQ(GameState::getText("gameInProgress"), "false");
    EXPECT_EQ(GameState::getText("pictureModeLocked"), "false");
    EXPECT_EQ(GameState::getText("silhouetteModeLocked"), "true");
    EXPECT_FALSE(play().gameTimer->running());

    // A later start reads the unlock back.
    rt::LocalStore::closeAll();
    auto store = rt::LocalStore::open(GameState::storeName());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->get("pictureModeLocked").toText(), "false");
    EXPECT_EQ(store->get("silhouetteModeLocked").toText(), "true");

    // "Play Again" leads to the choice, where the picture game now starts.
    tap(300, 590);
    ASSERT_EQ(menu(), "selectMode");
    tap(300, 461);
    ASSERT_TRUE(pumpUntil([&] { return menu() == "interface_picture"; }));
    EXPECT_EQ(GameState::getNumber("currentLevel"), 0);
    EXPECT_EQ(play().itemFindDisplay->itemStyle, "picture");
}

}  // namespace
