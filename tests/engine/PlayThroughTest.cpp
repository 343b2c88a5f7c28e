#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlayRoundFixture.h"
#include "engine/GameManager.h"
#include "engine/menu/MenuAssets.h"
#include "runtime/files/Files.h"
#include "runtime/module/Pack.h"
#include "runtime/store/LocalStore.h"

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
        engine::DataXML::setPath(WM_GAME_DOCUMENT);
        ASSERT_TRUE(engine::DataXML::ok());
        GameState::setVar("gameName", "wispmeadow");
        GameState::setVar("nativeGameWidth", 600.0);
        GameState::setVar("nativeGameHeight", 1024.0);
        for (auto row :
             engine::DataXML::xml().child("vtrGame").child("gameVars").children("gameVar"))
            GameState::setVarFromDocument(row.attribute("varName").value(),
                                          row.attribute("varValue").value());
        app_ = dataDir_ / "app";
        std::filesystem::create_directories(app_ / "wispmeadow");
        rt::Files::setApplicationDirectory(app_);
        engine::MenuAssets::setSource(
            {[](const std::string& k) { return engine::AssetLibrary::getBitmap(k); },
             [](const std::string& k) { return engine::AssetLibrary::getClip(k); },
             [](const std::string& k) {
                 auto el = engine::AssetLibrary::getGameElement(k);
                 if (!el) return engine::SharedElement{};
                 return engine::SharedElement{
                     el, [el](const pugi::xml_node& data) { el->receiveData(data); }};
             }});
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
    tap(300, 400);  // "Resume"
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
