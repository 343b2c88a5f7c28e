/*
 * Holds the game's variables by name and moves the lasting ones to and from the save store. A
 * table of declared names gives each variable a kind and a first value; writes are converted to
 * that kind, and reads fall back to the first value until something is written. Written values
 * live in the current Context, while the table is shared and never changes. init must set the
 * game's name before it loads, because the store is named after it. A second table lists the saved
 * keys and their limits, and both loading and saving walk through it.
 */
#include "engine/GameState.h"

#include <cmath>
#include <limits>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "engine/Context.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameData.h"
#include "engine/core/ActionManager.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"
#include "runtime/store/LocalStore.h"

namespace engine {
namespace {

using Kind = GameState::Kind;
// Stands for "no number yet". Such a value is still a number, so callers have to test it with
// isnan rather than isSet.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The kind that writes are converted to, and the value read before the first write.
struct Declared {
    Kind kind;
    rt::Value initial;
};

// Called without an argument it declares a text with no value at all, for which isSet is false
// until something is written.
Declared T(const char* v = nullptr) { return {Kind::Text, v ? rt::Value(v) : rt::Value()}; }
Declared N(double v = NaN) { return {Kind::Number, rt::Value(v)}; }
Declared W(int v = 0) { return {Kind::Whole, rt::Value(v)}; }
// A Flag holds a real boolean, unlike the many switches declared as texts that hold "true" or
// "false". Code comparing with TRUE_TEXT expects the text form, so changing a switch's kind here
// affects its readers.
Declared F(bool v = false) { return {Kind::Flag, rt::Value(v)}; }

// Built on the first call and constant afterwards. A name missing from it can still be used: its
// value is then kept in whatever type it was written. emplace keeps the first entry, so a repeated
// name would not replace an earlier one.
const std::map<std::string, Declared>& declaredTable() {
    static const std::map<std::string, Declared> table = [] {
        std::map<std::string, Declared> t;
        auto add = [&t](const char* name, Declared d) { t.emplace(name, std::move(d)); };
        // Start-up, layout and host.
        add("gameName", T("gameNameNotDefined"));
        add("nativeGameWidth", N());
        add("nativeGameHeight", N());
        add("menuAppend", T(""));
        add("host", T());
        add("allowResize", F(true));
        add("moduleLoadingPercent", N(1));
        add("loadingPercent", N());
        add("externalAssetDownloadPercent", T());
        add("gameReady", T("false"));
        add("fullScreenMode", T());
        add("mobileApp", F(false));
        add("orgFrameRate", N());
        add("playerName", T());
        add("showStartAd", T());
        add("showLevelAds", T("false"));
        // Sound.
        add("musicOn", T());
        add("soundsOn", T());
        add("musicVolume", T("1"));
        add("currentMusic", T("music"));
        // Menus and items.
        add("currentMenuName", T("startingValue"));
        add("currentMenuScreen", T());
        add("disableMenuTransitions", T());
        add("menuTransitionTime", T("1"));
        add("useCustomTransition", F(false));
        add("useCustomTransitionTime", F(false));
        add("transitionToUse", T("crossFase"));
        add("customTransitionTime", N(1));
        add("skipTextResize", T("false"));
        add("skipTranslations", T("false"));
        // Game flow and progress.
        add("currentLevel", N(0));
        add("displayPageNumber", N());
        add("totalScenes", N());
        add("currentMode", T());
        add("gameInProgress", T("false"));
        add("savedLevel", N());
        add("savedHints", N());
        add("highestLevel", N(0));
        add("highestSceneReached", N(0));
        add("loadingNextLevel", T("false"));
        add("currentScene", N());
        add("gameRunning", F(false));
        add("gamePaused", T("false"));
        add("casualMode", T("false"));
        add("challengeMode", T("false"));
        add("matchingMode", T("false"));
        add("itemsToMemorizePerLevel", N(3));
        add("matchingPreview", T("true"));
        add("hardModeUnlocked", T("false"));
        add("pictureModeLocked", T("false"));
        add("silhouetteModeLocked", T("false"));
        add("wordModeLocked", T("false"));
        // Play.
        add("score", N());
        add("timeLeft", N());
        add("hintsLeft", N());
        add("hintPower", N(1000));
        add("hintAvailable", T("true"));
        add("itemsLeft", N());
        add("itemsToFindPerLevel", N(9));
        add("comboMult", N(1));
        add("roundText", T("!"));
        add("showBonusRoundMessage", T("false"));
        add("scoreMultiplierGrowth", N(2));
        add("timeSpeedGrowth", N(4));
        add("fontScale", N(1));
        add("cheatsOn", T());
        add("colorMode", T("false"));
        add("scrambleMode", T("false"));
        add("showAlternateDisplayItems", T("false"));
        add("simpleTextOverlays", T("false"));
        // For the configuration data only.
        for (const char* n :
             {"totalLevelDifferences", "currentLevelDifferenceCount", "survivalTimeLeft",
              "uniqueCards", "totalScore", "cardsLeftToPick", "differencesNeededToAdvance", "level",
              "missedClicks", "smallHintsUsed", "mediumHintsUsed", "largeHintsUsed",
              "nextSceneNumber", "playCount"})
            add(n, N());
        for (const char* n : {"sceneOrder",
                              "hintsOn",
                              "smallHint",
                              "mediumHint",
                              "bigHint",
                              "highScoresStatus",
                              "hostPath",
                              "customMessage",
                              "text1",
                              "text2",
                              "text3",
                              "text4",
                              "text5",
                              "overrideFindCount",
                              "overrideDisplayCount",
                              "pageNumberProgress",
                              "showAltWinBox",
                              "bubbleRevealed",
                              "matchClick",
                              "dragTolerance",
                              "disableSceneTransitions",
                              "story",
                              "defaultHideTransition",
                              "fullScreenDisabled",
                              "showHelp",
                              "skipSceneOnCompleteActionEvents",
                              "toggleNext",
                              "controlMode",
                              "showNext"})
            add(n, T());
        for (const char* n :
             {"noMoreMoves", "nextLevelReady", "placementState", "showNextLevel",
              "showingBonusSequence", "answeringBonusSequence", "spilMode", "lightPowerOn",
              "darkPowerOn", "extra2Picks", "rollingPicksOn", "showQuitOverlay", "bTest"})
            add(n, T("false"));
        add("memorizeState", T("true"));
        add("allSoundsOn", T("true"));
        add("spilGameName", T("default"));
        add("spilGameGroup", T("default"));
        add("currentLevelName", T("boots1"));
        add("loggedIn", T(""));
        add("wasFullScreen", T(""));
        add("previousMenu", T(""));
        add("gamerpoints", T("0"));
        add("difficultyMode", T("normal"));
        add("hint1Power", T("500"));
        add("hint2Power", T("1000"));
        add("hint3Power", T("2000"));
        add("currentSceneName", T("Waiting..."));
        add("clickTolerance", T("0"));
        add("sceneDelayTime", T("0"));
        add("mahjongTileMultiplier", N(0));
        add("maxLevels", N(1));
        add("comboPower", N(1));
        add("cardsPerLevel", N(1));
        add("popupTextX", N(0));
        add("popupTextY", N(0));
        add("customNextSceneFlag", F(false));
        add("difficultyLevel", W(0));
        add("timeAllowed", W(120));
        add("secondsLeft", W(20));
        return t;
    }();
    return table;
}

// The per-load store of values.
struct GameStateData {
    // Only variables that have been written; the rest are answered from the declared table.
    std::map<std::string, rt::Value> values;
    // Tells saveProgress whether currentLevel and hintsLeft describe a real play.
    bool progressStarted = false;
};

GameStateData& data() { return Context::current().slot<GameStateData>(); }

// What a saved key may hold. A stored value outside it (a damaged or edited
// save) is treated as never saved.
enum class Range {
    Flag,      // the text "true" or "false"
    Progress,  // a level number, 0 to the number of levels (reached when the game is won)
    Small,     // a count: a whole number from 0 to MAX_SAVED_COUNT
    PlayMenu,  // the id of a menu that shows the play
};
// The limit itself passes: 999 is accepted and 1000 is not.
constexpr double MAX_SAVED_COUNT = 999;

// Save keys whose value is a number; the others are texts.
struct SaveKey {
    // The name in the store; variable is the name in GameState that it is read into and written
    // from.
    const char* key;
    const char* variable;
    bool number;
    Range range;
};
// Adding a row makes a variable both loaded and saved. Its range must admit whatever the game can
// store, or the value is dropped at the next load.
constexpr SaveKey SAVE_KEYS[] = {
    {"highestSceneReached", "highestSceneReached", true, Range::Progress},
    {"hardModeUnlocked", "hardModeUnlocked", false, Range::Flag},
    {"gameInProgress", "gameInProgress", false, Range::Flag},
    {"savedLevel", "savedLevel", true, Range::Progress},
    {"savedHints", "savedHints", true, Range::Small},
    {"highestLevel", "highestLevel", true, Range::Progress},
    {"currentMode", "currentMode", false, Range::PlayMenu},
    {"casualMode", "casualMode", false, Range::Flag},
    {"challengeMode", "challengeMode", false, Range::Flag},
    {"itemsToMemorizePerLevel", "itemsToMemorizePerLevel", true, Range::Small},
    {"matchingMode", "matchingMode", false, Range::Flag},
    {"matchingPreview", "matchingPreview", false, Range::Flag},
    {"pictureModeLocked", "pictureModeLocked", false, Range::Flag},
    {"silhouetteModeLocked", "silhouetteModeLocked", false, Range::Flag},
    {"wordModeLocked", "wordModeLocked", false, Range::Flag},
};

// A play menu is one with a direct child item of type gameElement and id hiddenObject. The name is
// looked up with the menuAppend prefix in front, so that variable must be set before saved modes
// are checked.
bool isPlayMenu(const std::string& name) {
    std::string id = GameState::getText("menuAppend") + name;
    for (pugi::xml_node menu : DataXML::xml().child(DataXML::ROOT).children("menu")) {
        if (id != menu.attribute("id").value()) continue;
        for (pugi::xml_node item : menu.children("item"))
            if (std::string(item.attribute("type").value()) == "gameElement" &&
                std::string(item.attribute("id").value()) == "hiddenObject")
                return true;
        // The first menu with the id decides; a later one with the same id is not looked at.
        return false;
    }
    return false;
}

bool inRange(const SaveKey& k, const rt::Value& v) {
    // A number stored as text reads as that number, as any write does.
    double n = v.toNumber();
    // Turns away NaN, infinities, negatives and fractions: 3.5 differs from its floor 3, so it is
    // not whole.
    bool whole = std::isfinite(n) && n >= 0 && n == std::floor(n);
    switch (k.range) {
        case Range::Flag:
            return v.isText() &&
                   (v.text() == GameState::TRUE_TEXT || v.text() == GameState::FALSE_TEXT);
        case Range::Progress: {
            // With 10 levels a saved 10 passes and 11 fails. A count of 0 means there is no level
            // order to measure against, so the upper limit is dropped instead of discarding the
            // player's progress.
            int levels = GameData::levelCount();
            return whole && (levels == 0 || n <= levels);
        }
        case Range::Small:
            return whole && n <= MAX_SAVED_COUNT;
        case Range::PlayMenu:
            return v.isText() && isPlayMenu(v.text());
    }
    return false;
}

std::string sceneScoreKey(int n) { return "scene" + std::to_string(n) + "score"; }

// Gives each key one type in the store, whatever type the variable holds at the time.
rt::Value storedForm(const rt::Value& v, bool number) {
    if (number) return rt::Value(v.toNumber());
    return rt::Value(v.toText());
}

bool equalsOne(const rt::Value& v) {
    if (v.isNumeric()) return v.toNumber() == 1;
    if (v.isText()) return rt::parseNumber(v.text()) == 1 && !v.text().empty();
    return false;
}

}  // namespace

// An empty result means the name is undeclared, which makes setVar store the value unconverted.
std::optional<GameState::Kind> GameState::declaredKind(const std::string& name) {
    auto it = declaredTable().find(name);
    if (it == declaredTable().end()) return std::nullopt;
    return it->second.kind;
}

rt::Value GameState::convert(Kind kind, const rt::Value& value) {
    switch (kind) {
        case Kind::Text:
            // No value stays no value. Turning it into text would make an unset variable look set
            // to isSet and to saveProgress.
            if (value.isNone()) return {};
            return rt::Value(value.toText());
        case Kind::Number:
            return rt::Value(value.toNumber());
        case Kind::Whole:
            return rt::Value(value.toInt32());
        case Kind::Flag:
            return rt::Value(value.toBool());
    }
    return value;
}

// Tries the written value, then the declared first value, then gives none. It uses find rather
// than the index operator, so reading a variable never creates an entry for it.
rt::Value GameState::getVar(const std::string& name) {
    auto& values = data().values;
    auto it = values.find(name);
    if (it != values.end()) return it->second;
    auto d = declaredTable().find(name);
    if (d != declaredTable().end()) return d->second.initial;
    return {};
}

// A declared first value counts as set: gamePaused is set from the start, while currentMode is not
// until it is loaded or written.
bool GameState::isSet(const std::string& name) { return !getVar(name).isNone(); }

std::string GameState::getText(const std::string& name) { return getVar(name).toText(); }

double GameState::getNumber(const std::string& name) {
    rt::Value v = getVar(name);
    return v.isNone() ? NaN : v.toNumber();
}

// Requires a value of text type, so a Flag holding true does not pass.
bool GameState::isTrueText(const std::string& name) {
    rt::Value v = getVar(name);
    return v.isText() && v.text() == TRUE_TEXT;
}

void GameState::setVar(const std::string& name, const rt::Value& value) {
    auto kind = declaredKind(name);
    data().values[name] = kind ? convert(*kind, value) : value;
    // A level is written only once play begins: init and loadPreviousGame fill savedLevel and
    // leave currentLevel alone, so starting up does not count as progress.
    if (name == "currentLevel") data().progressStarted = true;
}

// Differs from setVar in two ways. A declared Flag becomes true whatever the text says, "false"
// included, and writing currentLevel does not mark progress as started.
void GameState::setVarFromDocument(const std::string& name, const std::string& text) {
    auto kind = declaredKind(name);
    if (kind == Kind::Flag) {
        data().values[name] = rt::Value(true);
        return;
    }
    data().values[name] = kind ? convert(*kind, rt::Value(text)) : rt::Value(text);
}

// Counts as on the text "true", a true flag, and a 1 held as a number or as text; anything else,
// an unset variable included, turns on. The boolean result goes through setVar, so a variable
// declared as text gets it as text.
void GameState::toggleVar(const std::string& name) {
    rt::Value v = getVar(name);
    bool on = (v.isText() && v.text() == TRUE_TEXT) || (v.isFlag() && v.toBool()) || equalsOne(v);
    setVar(name, rt::Value(!on));
}

void GameState::noteProgressStarted() { data().progressStarted = true; }
bool GameState::progressStarted() { return data().progressStarted; }

// Uses the name only up to its first space, so "Blue Barn Two" gives the prefix plus "Blue". Games
// whose names share a first word therefore get the same store name, and changing gameName points
// to another save.
std::string GameState::storeName() {
    std::string name = getText("gameName");
    auto space = name.find(' ');
    if (space != std::string::npos) name = name.substr(0, space);
    return SAVE_STORE_PREFIX + name;
}

void GameState::init() {
    ActionManager::registerAction(ACTION_SET_VAR,
                                  ActionSignature{{ActionParam::text(), ActionParam::text()}},
                                  [](const rt::ValueList& a) { setVar(a[0].text(), a[1]); });
    ActionManager::registerAction(ACTION_TOGGLE_VAR, ActionSignature{{ActionParam::text()}},
                                  [](const rt::ValueList& a) { toggleVar(a[0].text()); });
    // Written over the declared first values, and before loading, so that a saved value wins over
    // a starting one.
    const std::pair<const char*, rt::Value> start[] = {
        {"gameRunning", false},
        {"currentScene", 0},
        {"disableSceneTransitions", "false"},
        {"disableMenuTransitions", "false"},
        {"controlMode", "mouse"},
        {"dragTolerance", "20"},
        {"musicOn", "true"},
        {"soundsOn", "true"},
        {"hintsOn", "true"},
        {"cheatsOn", "false"},
        {"playerName", "playerName"},
        {"highScoresStatus", "High Score Status: Waiting"},
        {"fullScreenMode", "false"},
        {"showAltWinBox", "true"},
        {"playCount", 0},
        {"bubbleRevealed", "false"},
        {"showNext", "false"},
        {"text1", "false"},
        {"text2", "false"},
        {"text3", "false"},
        {"text4", "false"},
        {"text5", "false"},
    };
    for (const auto& [name, value] : start) setVar(name, value);
    pugi::xml_node gameName = DataXML::getConfig("gameName");
    // Has to come before loadPreviousGame, which opens the store named after gameName.
    if (gameName) setVar("gameName", rt::Value(gameName.attribute("name").value()));
    setVar("matchClick", "true");
    loadPreviousGame();
}

// Runs from init and again when GameManager starts. A key that is missing or out of range leaves
// the variable as it was, whereas a scene score that is missing is set to 0. If the store cannot
// be opened, nothing is changed.
void GameState::loadPreviousGame() {
    auto store = rt::LocalStore::open(storeName());
    if (!store) {
        rt::logError("GameState: the save store " + storeName() + " could not be opened");
        return;
    }
    for (const SaveKey& k : SAVE_KEYS) {
        if (!store->has(k.key)) continue;
        rt::Value v = store->get(k.key);
        if (v.isNone()) continue;
        if (!inRange(k, v)) {
            // Only the first 40 characters are logged, so a long damaged value cannot flood the
            // log.
            rt::logWarn(std::string("GameState: the saved ") + k.key + " \"" +
                        v.toText().substr(0, 40) + "\" is out of range; taken as not saved");
            continue;
        }
        setVar(k.variable, v);
    }
    for (int n = 0; n < SCENE_SLOTS; ++n) {
        std::string key = sceneScoreKey(n);
        rt::Value v = store->has(key) ? store->get(key) : rt::Value();
        setVar(key, v.isNone() ? rt::Value(0) : v);
    }
}

// Copies the current level and hints into the saved variables, writes the listed keys and the
// scene scores, sends a summary to the external interface if there is one, and flushes last.
void GameState::saveProgress() {
    auto store = rt::LocalStore::open(storeName());
    if (!store) {
        rt::logError("GameState: the save store " + storeName() + " could not be opened");
        return;
    }
    store->set("highestSceneReached", storedForm(getVar("highestSceneReached"), true));
    if (isSet("hardModeUnlocked"))
        store->set("hardModeUnlocked", storedForm(getVar("hardModeUnlocked"), false));
    // Before a new game or continue in this run, currentLevel and hintsLeft
    // hold no progress: the stored level and hints stay as they are.
    bool progress = progressStarted();
    if (progress) {
        // The loop below stores savedLevel and savedHints, so they are brought up to date first.
        // Playing level 5 with 2 hints left stores 5 and 2, which continueGame reads back.
        setVar("savedLevel", getVar("currentLevel"));
        setVar("savedHints", getVar("hintsLeft"));
    }
    for (const SaveKey& k : SAVE_KEYS) {
        std::string key = k.key;
        // These two were written above.
        if (key == "highestSceneReached" || key == "hardModeUnlocked") continue;
        // Without this check a savedLevel that was never loaded would go into the store as NaN,
        // since NaN does not count as none.
        if ((key == "savedLevel" || key == "savedHints") && !progress) continue;
        rt::Value v = getVar(k.variable);
        // An unset text holds no value: what the store has stays.
        if (v.isNone()) continue;
        store->set(key, storedForm(v, k.number));
    }

    // Builds a single element whose attributes are the highest scene and the scene scores.
    pugi::xml_document message;
    pugi::xml_node root = message.append_child(SAVE_GAME);
    root.append_attribute("highestSceneReached") = getText("highestSceneReached").c_str();
    double total = getNumber("totalScenes");
    // totalScenes is NaN until it is set, and then no score is written. With a total of 3 the keys
    // run from scene0score to scene2score.
    for (int n = 0; !std::isnan(total) && n < total; ++n) {
        std::string key = sceneScoreKey(n);
        rt::Value v = getVar(key);
        // A score without a value leaves the store alone but still gets its attribute in the
        // message.
        if (!v.isNone()) store->set(key, v);
        root.append_attribute(key.c_str()) = v.toText().c_str();
    }
    std::ostringstream text;
    // Raw output without a declaration keeps the message free of indentation and an XML header.
    message.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    if (auto* api = ExternalAPIManager::REFERENCE()) api->doAction(SAVE_GAME, text.str());

    // Flushed after every key is set, so one write covers them all. A failure is only logged, and
    // the values stay in memory.
    if (!store->flush())
        rt::logError("GameState: the save data could not be written to " + storeName());
}

}  // namespace engine
