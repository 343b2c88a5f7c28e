/*
 * Checks how GameState stores, converts, toggles and saves the game's variables. A declared
 * variable has a kind (text, number, whole number or flag) that decides what a written value
 * becomes, while an undeclared name keeps the value as it was given. The save tests imitate
 * separate runs: init and saveProgress write the store, reload drops the state in memory for a new
 * document, and a second init reads the store back. That order matters, because init also checks
 * saved values against the loaded menus and levels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "EngineFixture.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameData.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/store/LocalStore.h"

using engine::ActionManager;
using engine::GameState;

namespace {

class GameStateTest : public enginetest::EngineFixture {};

// One row per written value: the text form it reads back as in a text,
// a number, a whole-number and a flag variable, and in an extra name.
TEST_F(GameStateTest, WritesAreConvertedByKind) {
    // The conversions follow the ECMAScript rules. Whole numbers are cut toward zero and wrapped
    // to 32 bits: -3.7 gives -3, and 2147483648 gives -2147483648. Text becomes a number after
    // trimming, with hex allowed, so "0x1A" gives 26 and "abc" gives NaN. A flag is false for zero
    // and NaN but true for the text "false", which is not empty.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        rt::Value in;
        const char* asText;
        const char* asNumber;
        const char* asWhole;
        const char* asFlag;
        const char* asExtra;
    } cases[] = {
        {3, "3", "3", "3", "true", "3"},
        {0.4, "0.4", "0.4", "0", "true", "0.4"},
        {1.0 / 3, "0.3333333333333333", "0.3333333333333333", "0", "true", "0.3333333333333333"},
        {1e21, "1e+21", "1e+21", "-559939584", "true", "1e+21"},
        {1e-7, "1e-7", "1e-7", "0", "true", "1e-7"},
        {123456.789, "123456.789", "123456.789", "123456", "true", "123456.789"},
        {-3.7, "-3.7", "-3.7", "-3", "true", "-3.7"},
        {nan, "NaN", "NaN", "0", "false", "NaN"},
        {INFINITY, "Infinity", "Infinity", "0", "true", "Infinity"},
        {-0.0, "0", "0", "0", "false", "0"},
        {2147483648.0, "2147483648", "2147483648", "-2147483648", "true", "2147483648"},
        {"0x1A", "0x1A", "26", "26", "true", "0x1A"},
        {" 3 ", " 3 ", "3", "3", "true", " 3 "},
        {"", "", "0", "0", "false", ""},
        {"abc", "abc", "NaN", "0", "true", "abc"},
        {"false", "false", "NaN", "0", "true", "false"},
        {true, "true", "1", "1", "true", "true"},
        {false, "false", "0", "0", "false", "false"},
    };
    for (const auto& c : cases) {
        // The kind is part of the label because different rows share a text form: the text "false"
        // and the flag false both print as "false".
        std::string label = c.in.toText() + " (" + std::to_string(int(c.in.kind())) + ")";
        // The same value goes to one variable of each kind, in the order of the table's columns,
        // and last to an undeclared name.
        GameState::setVar("currentMode", c.in);
        GameState::setVar("score", c.in);
        GameState::setVar("difficultyLevel", c.in);
        GameState::setVar("mobileApp", c.in);
        GameState::setVar("someExtraName", c.in);
        EXPECT_EQ(GameState::getText("currentMode"), c.asText) << label;
        EXPECT_EQ(GameState::getText("score"), c.asNumber) << label;
        EXPECT_EQ(GameState::getText("difficultyLevel"), c.asWhole) << label;
        EXPECT_EQ(GameState::getText("mobileApp"), c.asFlag) << label;
        EXPECT_EQ(GameState::getText("someExtraName"), c.asExtra) << label;
    }
    // Kinds are kept, not only the text form.
    EXPECT_TRUE(GameState::getVar("score").isNumber());
    EXPECT_TRUE(GameState::getVar("difficultyLevel").isInt());
    EXPECT_TRUE(GameState::getVar("mobileApp").isFlag());
}

TEST_F(GameStateTest, UnwrittenValuesByKind) {
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"currentMode", "null"},       {"score", "NaN"},         {"difficultyLevel", "0"},
        {"mobileApp", "false"},        {"neverWritten", "null"}, {"gameName", "gameNameNotDefined"},
        {"moduleLoadingPercent", "1"}, {"allowResize", "true"},  {"transitionToUse", "crossFase"},
        {"timeAllowed", "120"},        {"currentLevel", "0"},    {"hintPower", "1000"},
    };
    // Declared variables read as their start value or as the blank of their kind, NaN for a number
    // and "false" for a flag. Undeclared names read as "null".
    for (const auto& c : cases) EXPECT_EQ(GameState::getText(c.name), c.text) << c.name;
    EXPECT_FALSE(GameState::isSet("currentMode"));
    // isnan is needed because NaN compares unequal even to itself.
    EXPECT_TRUE(std::isnan(GameState::getNumber("neverWritten")));
}

TEST_F(GameStateTest, DocumentRowsAreTextButMakeDeclaredFlagsTrue) {
    struct Case {
        const char* name;
        const char* value;
        const char* text;
        rt::Value::Kind kind;
    } cases[] = {
        {"hintsLeft", "3", "3", rt::Value::Kind::Number},
        {"musicVolume", ".4", ".4", rt::Value::Kind::Text},
        {"mobileApp", "false", "true", rt::Value::Kind::Flag},
        {"customNextSceneFlag", "", "true", rt::Value::Kind::Flag},
        {"baseTextColor", "0xf6610f", "0xf6610f", rt::Value::Kind::Text},
        {"secondsLeft", "7.9", "7", rt::Value::Kind::Int},
    };
    // A row's text goes through the same conversion by kind: secondsLeft cuts "7.9" to 7, and
    // musicVolume is a text variable, so ".4" keeps its spelling. The row with "false" for
    // mobileApp still gives a true flag.
    for (const auto& c : cases) {
        GameState::setVarFromDocument(c.name, c.value);
        EXPECT_EQ(GameState::getText(c.name), c.text) << c.name;
        EXPECT_EQ(GameState::getVar(c.name).kind(), c.kind) << c.name;
    }
}

TEST_F(GameStateTest, SetVarAndToggleVarActions) {
    // Registers the setVar and toggleVar actions that the rest of this test calls.
    GameState::init();
    ActionManager::doAction("setVar,mobileApp,false");  // a non-empty text: true
    EXPECT_EQ(GameState::getText("mobileApp"), "true");
    ActionManager::doAction("setVar,score,abc");
    EXPECT_EQ(GameState::getText("score"), "NaN");

    struct Case {
        const char* name;
        rt::Value start;
        const char* first;
        const char* second;
    } cases[] = {
        {"musicOn", "true", "false", "true"},    // a text variable stays text
        {"score", 1, "0", "1"},                  // a number goes 0 / 1
        {"extraOne", "1", "false", "true"},      // a text reading as 1 counts as on
        {"extraTrue", "true", "false", "true"},  // an extra name becomes a flag
        {"extraOther", "yes", "true", "false"},
        {"neverSet", rt::Value(), "true", "false"},
        {"gameRunning", true, "false", "true"},
    };
    for (const auto& c : cases) {
        // A row without a start value skips the write, so that toggling a name that was never set
        // is tested too.
        if (!c.start.isNone()) GameState::setVar(c.name, c.start);
        // Toggled twice per row: the first result shows how the start value was read, the second
        // that the new value can be flipped back. "yes" counts as off and goes to "true" first,
        // while "1" counts as on.
        ActionManager::doAction(std::string("toggleVar,") + c.name);
        EXPECT_EQ(GameState::getText(c.name), c.first) << c.name;
        ActionManager::doAction(std::string("toggleVar,") + c.name);
        EXPECT_EQ(GameState::getText(c.name), c.second) << c.name;
    }
    // The kind after toggling depends on the declaration: an undeclared name that held text now
    // holds a flag, while musicOn still holds text.
    EXPECT_TRUE(GameState::getVar("extraTrue").isFlag());
    EXPECT_TRUE(GameState::getVar("musicOn").isText());

    rt::LogCapture log;
    // The comma splits arguments, so this call has three where two are accepted. It is refused as
    // a whole and the old value stays, as the last check shows.
    EXPECT_FALSE(ActionManager::doAction("setVar,extraTrue,a,b"));  // a "," in the value
    EXPECT_FALSE(ActionManager::doAction("toggleVar"));
    EXPECT_EQ(GameState::getText("extraTrue"), "true");
}

TEST_F(GameStateTest, InitSetsStartValuesAndReadsTheGameName) {
    GameState::init();
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"gameName", "wispmeadow"},   {"musicOn", "true"},
        {"soundsOn", "true"},         {"cheatsOn", "false"},
        {"playerName", "playerName"}, {"controlMode", "mouse"},
        {"dragTolerance", "20"},      {"currentScene", "0"},
        {"fullScreenMode", "false"},  {"matchClick", "true"},
        {"text5", "false"},           {"highScoresStatus", "High Score Status: Waiting"},
        {"playCount", "0"},           {"scene0score", "0"},
        {"scene99score", "0"},        {"scene100score", "null"},
    };
    // Score variables exist for scenes 0 to 99. scene100score is past the end and reads as "null",
    // like a name that was never declared.
    for (const auto& c : cases) EXPECT_EQ(GameState::getText(c.name), c.text) << c.name;
    EXPECT_EQ(GameState::storeName(), "saveStatewispmeadow");
    EXPECT_TRUE(ActionManager::hasHandler("setVar"));
    EXPECT_TRUE(ActionManager::hasHandler("toggleVar"));
}

// The saved play mode must name a menu that shows the play.
const char* kSaveDocument = R"(<vtrGame><config><gameName name="wispmeadow"/></config>
  <menu id="root"/><menu id="help"/>
  <menu id="interface_story"><item type="gameElement" id="hiddenObject"/></menu></vtrGame>)";

class SaveTest : public enginetest::EngineFixture {
protected:
    // A recording external API, to see the saveGame message.
    struct Recorder : engine::ExternalAPIBase {
        // Name and argument of each call, in order of arrival. The list of further arguments is
        // not kept.
        std::vector<std::pair<std::string, std::string>> calls;
        void doAction(const std::string& name, const std::string& arg,
                      const std::vector<std::string>&) override {
            calls.emplace_back(name, arg);
        }
    };
    // Registers a recorder and returns it. The test shares ownership, so it can read the calls
    // after the manager has used the object. Call it before the save that is to be observed.
    std::shared_ptr<Recorder> recorder() {
        auto r = std::make_shared<Recorder>();
        engine::ExternalAPIManager::create().addAPI(r);
        return r;
    }
};

TEST_F(SaveTest, ProgressSurvivesAReload) {
    GameState::init();
    GameState::setVar("currentLevel", 4);
    GameState::setVar("hintsLeft", 2);
    GameState::setVar("highestSceneReached", 5);
    // NaN is put in on purpose: it is saved like a normal value but must not come back as a level.
    GameState::setVar("highestLevel", std::numeric_limits<double>::quiet_NaN());
    GameState::setVar("currentMode", "interface_story");
    GameState::setVar("casualMode", "true");
    GameState::setVar("itemsToMemorizePerLevel", 5);
    GameState::setVar("totalScenes", 3);
    GameState::setVar("scene1score", 1200);
    GameState::setVar("scene2score", "text score");
    GameState::saveProgress();
    // The save also updates savedLevel in memory, so the running game sees it without a reload.
    EXPECT_EQ(GameState::getText("savedLevel"), "4");

    // This document has the interface_story menu with the play in it. Without such a menu the
    // saved currentMode would be refused on loading.
    reload(kSaveDocument);
    GameState::init();
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"savedLevel", "4"},
        {"savedHints", "2"},
        {"highestSceneReached", "5"},
        {"highestLevel", "0"},  // not a level number: taken as never saved
        {"currentMode", "interface_story"},
        {"casualMode", "true"},
        {"itemsToMemorizePerLevel", "5"},
        {"scene0score", "0"},
        {"scene1score", "1200"},
        {"scene2score", "text score"},
        {"currentLevel", "0"},
        {"gameInProgress", "false"},
    };
    // currentLevel reads 0 although level 4 was saved: loading fills savedLevel only, and the game
    // flow copies it over when the player continues.
    for (const auto& c : cases) EXPECT_EQ(GameState::getText(c.name), c.text) << c.name;
    EXPECT_TRUE(GameState::getVar("scene2score").isText());
}

// A damaged or edited save: each value outside what the game writes is
// taken as never saved, with a warning naming the key; the rest loads.
TEST_F(SaveTest, SavedValuesOutOfRangeAreTakenAsNotSaved) {
    // Three levels, 0 to 2. A saved level may be one past the last, so 3 is accepted while 999 is
    // not.
    const char* levels = R"(<scenes><scene name="0"/><levelOrder><level id="0" name="0"/>
      <level id="1" name="0"/><level id="2" name="0"/></levelOrder></scenes>)";
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* key;
        rt::Value stored;
        // A refused value leaves the variable as if it had not been saved: NaN for savedLevel and
        // savedHints, 0 for the highest scene and level, 3 for itemsToMemorizePerLevel, "null" for
        // currentMode.
        const char* reads;  // the variable after loading
        bool warned;
    } cases[] = {
        {"savedLevel", rt::Value("abc"), "NaN", true},
        {"savedLevel", rt::Value(nan), "NaN", true},
        {"savedLevel", rt::Value(-5.0), "NaN", true},
        {"savedLevel", rt::Value(999.0), "NaN", true},
        {"savedLevel", rt::Value(2.5), "NaN", true},
        {"savedLevel", rt::Value("2"), "2", false},  // a number stored as text reads as it
        {"savedLevel", rt::Value(3.0), "3", false},  // after the last level: the game was won
        {"highestSceneReached", rt::Value(1e9), "0", true},
        {"highestLevel", rt::Value(-1.0), "0", true},
        {"savedHints", rt::Value(-1e9), "NaN", true},
        {"savedHints", rt::Value(1e300), "NaN", true},
        {"savedHints", rt::Value(4.0), "4", false},
        {"itemsToMemorizePerLevel", rt::Value(0.5), "3", true},
        {"currentMode", rt::Value("../../etc"), "null", true},
        {"currentMode", rt::Value("nosuchmenu"), "null", true},
        {"currentMode", rt::Value("help"), "null", true},  // a menu, but not a play menu
        {"currentMode", rt::Value(7.0), "null", true},
        {"currentMode", rt::Value("interface_story"), "interface_story", false},
        {"casualMode", rt::Value("yes"), "false", true},
        {"gameInProgress", rt::Value(1.0), "false", true},
        {"pictureModeLocked", rt::Value("true"), "true", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored.toText());
        // Each row gets a fresh state, so a value accepted in one row cannot show through in the
        // next.
        reload(kSaveDocument);
        // The levels must be loaded again after the reload and before init, since the upper limit
        // for savedLevel depends on them.
        ASSERT_TRUE(engine::GameData::loadText(levels, "scenes.xml"));
        {
            auto store = rt::LocalStore::open("saveStatewispmeadow");
            // Cleared so that the store holds just the value under test and one good score.
            store->clear();
            store->set(c.key, c.stored);
            store->set("scene1score", rt::Value(250.0));
            ASSERT_TRUE(store->flush());
        }
        rt::LogCapture log;
        GameState::init();
        EXPECT_EQ(GameState::getText(c.key), c.reads);
        // Compared both ways: a refused value must be reported, and a good one must not raise a
        // warning.
        EXPECT_EQ(log.contains(std::string("saved ") + c.key), c.warned);
        // One bad value must not stop the loading of the others.
        EXPECT_EQ(GameState::getText("scene1score"), "250") << "the rest still loads";
    }
}

TEST_F(SaveTest, EarlySaveKeepsTheStoredLevelAndHints) {
    GameState::init();
    // First run: level 6 and one hint are saved as the progress to protect.
    GameState::setVar("currentLevel", 6);
    GameState::setVar("hintsLeft", 1);
    GameState::saveProgress();

    // Next run: the host pauses the game on the title screen, before any
    // new game or continue.
    reload(enginetest::kMinimalDocument);
    GameState::init();
    // The document's hint count is a start value, not progress, so the save that follows must not
    // store this 3 over the saved 1.
    GameState::setVarFromDocument("hintsLeft", "3");
    // In this run currentLevel still has its start value of 0. Writing it would send the player
    // from level 6 back to the beginning.
    GameState::saveProgress();
    EXPECT_EQ(GameState::getText("savedLevel"), "6");

    reload(enginetest::kMinimalDocument);
    GameState::init();
    EXPECT_EQ(GameState::getText("savedLevel"), "6");
    EXPECT_EQ(GameState::getText("savedHints"), "1");

    // Once the game flow sets the level, saves write it.
    GameState::setVar("currentLevel", GameState::getVar("savedLevel"));
    // Zero hints are a real count and must be stored like other values, not taken for a missing
    // one.
    GameState::setVar("hintsLeft", 0);
    GameState::saveProgress();
    reload(enginetest::kMinimalDocument);
    GameState::init();
    EXPECT_EQ(GameState::getText("savedHints"), "0");
}

TEST_F(SaveTest, OtherKeysStayAndTypesAreKept) {
    GameState::init();
    // Opened by name while the game uses the same store. The checks below read what saveProgress
    // put in without a reload.
    auto store = rt::LocalStore::open("saveStatewispmeadow");
    // A key the game does not know: a save may add and replace its own keys but must not rebuild
    // the store from nothing.
    store->set("somebodyElses", "kept");
    GameState::setVar("currentLevel", 2);
    GameState::saveProgress();
    EXPECT_EQ(store->get("somebodyElses").toText(), "kept");
    // Numbers are stored as numbers and on/off settings as text. A change of type here would alter
    // what existing save files look like.
    EXPECT_TRUE(store->get("savedLevel").isNumeric());
    EXPECT_TRUE(store->get("highestSceneReached").isNumeric());
    EXPECT_TRUE(store->get("gameInProgress").isText());
    EXPECT_TRUE(store->get("matchingPreview").isText());
    EXPECT_FALSE(store->has("currentMode"));  // never written: no value stored
}

TEST_F(SaveTest, FailedWriteIsLoggedAndTheFileKept) {
    GameState::init();
    GameState::setVar("currentLevel", 3);
    GameState::saveProgress();
    auto file = rt::LocalStore::open(GameState::storeName())->filePath();
    ASSERT_TRUE(std::filesystem::exists(file));

    // Makes the rename in a file write fail. The save must then be reported, with the earlier file
    // left as it was.
    rt::Files::setRenameForTesting([](const char*, const char*) { return -1; });
    GameState::setVar("currentLevel", 8);
    rt::LogCapture log;
    GameState::saveProgress();
    EXPECT_TRUE(log.contains("could not be written to saveStatewispmeadow"));
    // The replacement is global to the process, so it has to be removed before other code writes
    // files.
    rt::Files::setRenameForTesting(nullptr);

    reload(enginetest::kMinimalDocument);
    GameState::init();
    // Level 8 was set in memory but did not reach the file, so the new run reads 3 from the save
    // before it.
    EXPECT_EQ(GameState::getText("savedLevel"), "3");  // the last complete save
}

TEST_F(SaveTest, TwoWordGameNameUsesTheFirstWord) {
    // The store name uses the text before the first space. Both documents in this test begin with
    // "wisp", so the second game reads the first one's save.
    reload(R"(<vtrGame><config><gameName name="wisp meadow deluxe"/></config></vtrGame>)");
    GameState::init();
    EXPECT_EQ(GameState::storeName(), "saveStatewisp");
    GameState::setVar("currentLevel", 3);
    GameState::saveProgress();
    reload(R"(<vtrGame><config><gameName name="wisp other"/></config></vtrGame>)");
    GameState::init();
    EXPECT_EQ(GameState::getText("savedLevel"), "3");
}

TEST_F(SaveTest, SaveGameMessageIsWellFormed) {
    GameState::init();
    auto rec = recorder();
    GameState::saveProgress();  // totalScenes not a number: no scene scores
    ASSERT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(rec->calls[0].first, "saveGame");
    EXPECT_EQ(rec->calls[0].second, "<saveGame highestSceneReached=\"0\"/>");

    // totalScenes limits the scores in the message: with 2, those of scenes 0 and 1 are sent.
    GameState::setVar("totalScenes", 2);
    GameState::setVar("scene0score", 150);
    // Contains a quote, a "<" and an "&", characters that would break the attribute if they were
    // written unescaped.
    GameState::setVar("scene1score", "a\"b<c&d");
    GameState::saveProgress();
    ASSERT_EQ(rec->calls.size(), 2u);
    // A reference into the vector: it stays valid because no further save follows, while another
    // recorded call could move the strings.
    const std::string& xml = rec->calls[1].second;
    pugi::xml_document doc;
    // Parsed with a real XML parser, so the test depends on the meaning of the message and not on
    // which escapes were chosen.
    ASSERT_TRUE(doc.load_string(xml.c_str())) << xml;
    pugi::xml_node root = doc.child("saveGame");
    std::vector<std::string> names;
    for (auto a : root.attributes()) names.push_back(a.name());
    // Compares the order as well as the names: the highest scene first, then the scores by scene
    // number.
    EXPECT_EQ(names,
              (std::vector<std::string>{"highestSceneReached", "scene0score", "scene1score"}));
    EXPECT_STREQ(root.attribute("scene0score").value(), "150");
    EXPECT_STREQ(root.attribute("scene1score").value(), "a\"b<c&d");
}

}  // namespace
