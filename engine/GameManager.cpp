/*
 * Drives the game from the root menu to the end of a play, mostly through named actions. When the
 * object joins the stage, start builds the menu manager, registers the actions, loads the saved
 * values and shows the root menu. Action handlers then call the methods here, which in turn fire
 * further actions, written as a name and its arguments joined by commas. Scene requests end in
 * showScene, which loads a pack if needed and shows the menu once no pack is still arriving. The
 * player's progress lives in GameState, not here.
 */
#include "engine/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/GameData.h"
#include "engine/GameState.h"
#include "engine/SoundManager.h"
#include "engine/core/AssetLibrary.h"
#include "engine/menu/MenuScreenManager.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/display/Stage.h"

namespace engine {
namespace {

bool isTrueText(const char* name) { return GameState::getText(name) == GameState::TRUE_TEXT; }

// Does nothing when there is no sound manager, so the switches in GameState still change without
// one.
template <class Fn>
void withSound(Fn fn) {
    if (auto* sound = SoundManager::REFERENCE()) fn(*sound);
}

}  // namespace

GameManager::GameManager() {
    GameData::xml();
    scenesLoaded.clear();
    addEventListener(rt::EventType::ADDED_TO_STAGE, [this](rt::Event&) { start(); });
}

// Many handlers hold a bare pointer to this object, so each is taken out by name and id before the
// object goes. The menu manager is null if start never ran.
GameManager::~GameManager() {
    for (const auto& [name, id] : actions_) ActionManager::unregister(name, id);
    if (menuScreenManager) menuScreenManager->cleanUp();
}

// showScene calls shared_from_this, which needs a shared_ptr owner, as this gives.
std::shared_ptr<GameManager> GameManager::create() { return std::make_shared<GameManager>(); }

void GameManager::start() {
    // The object can be added to a stage more than once; a second run would register every action
    // again and replace the menu manager.
    if (started_) return;
    started_ = true;
    menuScreenManager = MenuScreenManager::create();
    addChild(menuScreenManager);
    registerActions();
    withSound([](SoundManager& s) { s.playMusic(); });
    GameState::loadPreviousGame();
    menuScreenManager->renderMenu(ROOT_MENU, false, false);
}

// Both helpers keep the name and id of each registration in actions_, because the destructor needs
// the pair. A handler registered past them would stay behind when this object goes.
void GameManager::registerActions() {
    auto add = [this](const char* name, ActionSignature sig, ActionHandler fn) {
        actions_.emplace_back(name,
                              ActionManager::registerAction(name, std::move(sig), std::move(fn)));
    };
    auto plain = [this](const char* name, std::function<void()> fn) {
        actions_.emplace_back(name, ActionManager::registerAction(name, std::move(fn)));
    };
    // Handlers may replace the screen that fired them; the manager outlives
    // every screen, so `this` stays valid.
    add(SHOW_MENU, {{ActionParam::text()}}, [this](const rt::ValueList& a) {
        if (menuScreenManager) menuScreenManager->renderMenu(a[0].toText(), false, false);
    });
    plain(TOGGLE_MUSIC, [] {
        if (isTrueText("musicOn")) {
            GameState::setVar("musicOn", GameState::FALSE_TEXT);
            withSound([](SoundManager& s) { s.stopMusic(); });
        } else {
            GameState::setVar("musicOn", GameState::TRUE_TEXT);
            withSound([](SoundManager& s) { s.playMusic(); });
        }
    });
    plain(TOGGLE_SOUNDS, [] {
        if (isTrueText("soundsOn")) {
            GameState::setVar("soundsOn", GameState::FALSE_TEXT);
            withSound([](SoundManager& s) { s.stopSounds(); });
        } else {
            GameState::setVar("soundsOn", GameState::TRUE_TEXT);
        }
    });
    plain(TOGGLE_FULL_SCREEN, [this] {
        // The stage can be null; the switch is flipped even then.
        rt::Stage* st = stage();
        if (isTrueText("fullScreenMode")) {
            GameState::setVar("fullScreenMode", GameState::FALSE_TEXT);
            if (st) st->setDisplayState(rt::DisplayState::NORMAL);
        } else {
            if (st) st->setDisplayState(rt::DisplayState::FULL_SCREEN);
            GameState::setVar("fullScreenMode", GameState::TRUE_TEXT);
        }
    });
    plain(NEW_GAME, [this] { newGame(); });
    plain(STOP_MUSIC, [] { withSound([](SoundManager& s) { s.stopMusic(); }); });
    plain(STOP_SOUNDS, [] { withSound([](SoundManager& s) { s.stopSounds(); }); });
    plain(RESUME_MUSIC, [] {
        // The switch decides, so stopMusic followed by resumeMusic does not start music the player
        // has turned off.
        if (isTrueText("musicOn")) withSound([](SoundManager& s) { s.playMusic(); });
    });
    plain(END_GAME, [this] { endGame(); });
    plain(CONTINUE_GAME, [this] { continueGame(); });
    plain(TOGGLE_CASUAL_MODE, [] {
        GameState::setVar("casualMode",
                          isTrueText("casualMode") ? GameState::FALSE_TEXT : GameState::TRUE_TEXT);
    });
    plain(TRY_TO_CONTINUE, [this] { continueGame(); });
    add(SHOW_SCENE, {{ActionParam::text(), ActionParam::text()}},
        [this](const rt::ValueList& a) { showScene(a[0].toText(), a[1].toText()); });
    add(SHOW_SCENE_NUM, {{ActionParam::number(), ActionParam::text()}},
        [this](const rt::ValueList& a) { showSceneNum(a[0].toNumber(), a[1].toText()); });
    plain(PAUSE_GAME, [] {
        ActionManager::doAction(PAUSE_SINGLE_SOUND);
        // Set between the two actions, so handlers of gameLevelPauseGame already read gamePaused
        // as "true". Resuming keeps the same order with "false".
        GameState::setVar("gamePaused", GameState::TRUE_TEXT);
        ActionManager::doAction(GAME_LEVEL_PAUSE);
    });
    plain(RESUME_GAME_BUTTON, [] {
        ActionManager::doAction(RESUME_SINGLE_SOUND);
        GameState::setVar("gamePaused", GameState::FALSE_TEXT);
        ActionManager::doAction(GAME_LEVEL_RESUME);
    });
    add(SET_SCENE, {{ActionParam::number()}},
        [this](const rt::ValueList& a) { setScene(a[0].toNumber()); });
}

// Resets the values of one play but shows no scene; that takes a separate action such as setScene.
// matchingMode has to be set beforehand, since it picks 5 or 3 items to memorize.
void GameManager::newGame() {
    GameState::setVar("score", 0.0);
    GameState::setVar("currentLevel", 0.0);
    GameState::setVar("displayPageNumber", 1.0);
    GameState::setVar("timeLeft", START_TIME);
    GameState::setVar("hintPower", START_HINT_POWER);
    GameState::setVar("hintAvailable", GameState::TRUE_TEXT);
    GameState::setVar("hintsLeft", START_HINTS);
    GameState::setVar("itemsToMemorizePerLevel", isTrueText("matchingMode") ? 5.0 : 3.0);
    ActionManager::doAction(std::string(PLAY_SOUND) + "," + START_GAME_SOUND);
    GameState::setVar("gameInProgress", GameState::TRUE_TEXT);
    GameState::noteProgressStarted();
}

// Takes the level and hints from the save, while score, time and hint power start afresh. With
// savedLevel 4 it sets currentLevel 4 and page 5, then fires showSceneNum for level 4.
void GameManager::continueGame() {
    GameState::setVar("score", 0.0);
    GameState::setVar("currentLevel", GameState::getVar("savedLevel"));
    GameState::setVar("displayPageNumber", GameState::getNumber("currentLevel") + 1);
    GameState::setVar("timeLeft", START_TIME);
    // No hints saved (or a saved count out of range): a new game's count.
    rt::Value hints = GameState::getVar("savedHints");
    // A number that was never saved reads as NaN, so NaN is the test. A saved 0 is kept, and play
    // goes on with no hints.
    GameState::setVar("hintsLeft",
                      std::isnan(hints.toNumber()) ? rt::Value(START_HINTS) : std::move(hints));
    GameState::setVar("gameInProgress", GameState::TRUE_TEXT);
    GameState::setVar("hintPower", START_HINT_POWER);
    GameState::setVar("hintAvailable", GameState::TRUE_TEXT);
    GameState::noteProgressStarted();
    // Without a saved play menu the scene would load and "null" show the title.
    if (!GameState::isSet("currentMode")) {
        rt::logWarn("Game flow: no play mode saved; nothing to continue");
        return;
    }
    ActionManager::doAction(std::string(SHOW_SCENE_NUM) + "," +
                            rt::numberToText(GameState::getNumber("currentLevel")) + "," +
                            GameState::getText("currentMode"));
}

void GameManager::endGame() {
    withSound([](SoundManager& s) { s.stopLoop(); });
    ActionManager::doAction(std::string(SHOW_MENU) + "," + WON_MENU);
    // Saved before gameLevelEndGame is fired, so the store gets the level and hints as they were
    // before that action's handlers run.
    GameState::saveProgress();
    ActionManager::doAction(GAME_LEVEL_END);
}

void GameManager::setScene(double num) { showSceneNum(num, GameState::getText("currentMode")); }

void GameManager::showSceneNum(double num, const std::string& menuName) {
    // Written before the lookup, so currentLevel holds num even when the level order has no such
    // row and nothing is shown.
    GameState::setVar("currentLevel", num);
    pugi::xml_node row = GameData::level(num);
    if (!row) {
        rt::logWarn("Game flow: the level order has no level " + rt::numberToText(num));
        return;
    }
    showScene(row.attribute("name").value(), menuName);
}

// When requests overlap, only the latest scene and menu count. If B is asked for while A is
// loading, packsLoading_ is 2; A's arrival makes it 1 and shows nothing, B's arrival makes it 0
// and shows B's menu.
void GameManager::showScene(const std::string& sceneName, const std::string& menuName) {
    // Only a scene of the document names a pack: an argument never becomes a path.
    if (!GameData::hasScene(sceneName)) {
        rt::logError("Game flow: no scene \"" + sceneName + "\" in the scene document");
        return;
    }
    menuLevelToShow = menuName;
    sceneToShow_ = sceneName;
    GameState::setVar("loadingNextLevel", GameState::TRUE_TEXT);
    if (std::find(scenesLoaded.begin(), scenesLoaded.end(), sceneName) != scenesLoaded.end()) {
        // A pack still arriving shows the latest menu when it is in.
        if (packsLoading_ == 0) levelDataLoaded();
        return;
    }
    // Listed when the load begins, not when it ends, so a second request for the same scene does
    // not load its pack twice.
    scenesLoaded.push_back(sceneName);
    ++packsLoading_;
    // The callback must not keep the manager alive: if it is gone when the pack arrives, lock
    // gives null and nothing happens.
    std::weak_ptr<GameManager> weak = std::static_pointer_cast<GameManager>(shared_from_this());
    AssetLibrary::loadAssetPack(sceneName + AssetLibrary::PACK_EXTENSION,
                                [weak, sceneName](bool loaded) {
                                    if (auto self = weak.lock())
                                        self->packFinished(sceneName, loaded);
                                });
}

// Removes a failed scene from the list, so that asking for it again starts a new load. The last
// pack to arrive then decides whether the wanted scene can be shown.
void GameManager::packFinished(const std::string& sceneName, bool loaded) {
    packsLoading_ = std::max(0, packsLoading_ - 1);
    if (!loaded) {
        rt::logError("Game flow: the pack of scene \"" + sceneName + "\" could not be loaded");
        scenesLoaded.erase(std::remove(scenesLoaded.begin(), scenesLoaded.end(), sceneName),
                           scenesLoaded.end());
    }
    if (packsLoading_ > 0) return;
    bool latestLoaded =
        std::find(scenesLoaded.begin(), scenesLoaded.end(), sceneToShow_) != scenesLoaded.end();
    if (latestLoaded)
        levelDataLoaded();
    else
        GameState::setVar("loadingNextLevel", GameState::FALSE_TEXT);
}

void GameManager::levelDataLoaded() {
    // Cleared first, so the menu is shown with loadingNextLevel already "false".
    GameState::setVar("loadingNextLevel", GameState::FALSE_TEXT);
    ActionManager::doAction(std::string(SHOW_MENU) + "," + menuLevelToShow);
}

}  // namespace engine
