/*
 * Declares the object that steers the game, together with the action names it answers to or fires.
 * Other code can reach it by calling a method or by firing the matching action, since most
 * handlers only forward to the methods. Scene loading is asynchronous, so the fields remember the
 * latest request until its pack is in.
 */
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ActionManager.h"
#include "runtime/display/Sprite.h"

namespace engine {

class MenuScreenManager;

// The game flow: its own menu manager for every screen after loading, and
// the actions that start or continue a game, load a scene and show its
// play menu, pause, and flip the switches.
class GameManager : public rt::Sprite {
public:
    static constexpr const char* ROOT_MENU = "root";
    static constexpr const char* WON_MENU = "won";
    static constexpr const char* START_GAME_SOUND = "sounds/startGame.mp3";
    // Both a new and a continued game start from this time and hint power; START_HINTS applies to
    // a continued one only when no hint count was saved.
    static constexpr double START_TIME = 180;
    static constexpr double START_HINT_POWER = 1000;
    static constexpr double START_HINTS = 6;

    static constexpr const char* SHOW_MENU = "showMenu";
    static constexpr const char* TOGGLE_MUSIC = "toggleMusic";
    static constexpr const char* TOGGLE_SOUNDS = "toggleSounds";
    static constexpr const char* TOGGLE_FULL_SCREEN = "toggleFullScreen";
    static constexpr const char* NEW_GAME = "newGame";
    static constexpr const char* STOP_MUSIC = "stopMusic";
    static constexpr const char* STOP_SOUNDS = "stopSounds";
    static constexpr const char* RESUME_MUSIC = "resumeMusic";
    static constexpr const char* END_GAME = "endGame";
    static constexpr const char* CONTINUE_GAME = "continueGame";
    static constexpr const char* TOGGLE_CASUAL_MODE = "toggleCasualMode";
    static constexpr const char* TRY_TO_CONTINUE = "tryToContinue";
    static constexpr const char* SHOW_SCENE = "showScene";
    static constexpr const char* SHOW_SCENE_NUM = "showSceneNum";
    static constexpr const char* PAUSE_GAME = "pauseGame";
    static constexpr const char* RESUME_GAME_BUTTON = "resumeGameButton";
    static constexpr const char* SET_SCENE = "setScene";
    // From here down the names are only fired by this class; registerActions adds no handler for
    // them.
    static constexpr const char* PLAY_SOUND = "playSound";
    static constexpr const char* PAUSE_SINGLE_SOUND = "pauseSingleSound";
    static constexpr const char* RESUME_SINGLE_SOUND = "resumeSingleSound";
    static constexpr const char* GAME_LEVEL_PAUSE = "gameLevelPauseGame";
    static constexpr const char* GAME_LEVEL_RESUME = "gameLevelResumeGame";
    static constexpr const char* GAME_LEVEL_END = "gameLevelEndGame";

    GameManager();
    ~GameManager() override;
    static std::shared_ptr<GameManager> create();

    void showSceneNum(double num, const std::string& menuName);
    void setScene(double num);
    void showScene(const std::string& sceneName, const std::string& menuName);
    void levelDataLoaded();

    void newGame();
    void continueGame();
    void endGame();

    // Null until start has run.
    std::shared_ptr<MenuScreenManager> menuScreenManager;
    // The menu of the latest accepted showScene call, which levelDataLoaded reads when the packs
    // are in.
    std::string menuLevelToShow;
    // Also holds scenes whose pack is still arriving; a name leaves the list if its load fails.
    std::vector<std::string> scenesLoaded;

    bool started() const { return started_; }
    int packsLoading() const { return packsLoading_; }

private:
    bool started_ = false;
    int packsLoading_ = 0;
    std::string sceneToShow_;
    // Name and id of each registered action, kept for the destructor.
    std::vector<std::pair<std::string, ActionHandlerId>> actions_;
    void start();
    void registerActions();
    void packFinished(const std::string& sceneName, bool loaded);
};

using GameManagerPtr = std::shared_ptr<GameManager>;

}  // namespace engine
