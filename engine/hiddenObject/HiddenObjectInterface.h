#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/GameElement.h"
#include "engine/effects/ParticleEngine.h"
#include "engine/effects/ParticleStyle.h"
#include "engine/hiddenObject/HiddenObjectFindTheseDisplay.h"
#include "engine/hiddenObject/HiddenObjectItem.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Sprite.h"

namespace engine {

class HiddenObjectGame;

// The play element: the scene in which the player looks for items. Every
// receiveData starts the current level afresh.
class HiddenObjectInterface : public GameElement {
public:
    static constexpr const char* ITEM_LIST_KEY = "itemList";
    static constexpr const char* ACTION_PAUSE = "gameLevelPauseGame";
    static constexpr const char* ACTION_RESUME = "gameLevelResumeGame";
    static constexpr const char* ACTION_START_TIMER = "startGameTimer";
    static constexpr const char* ACTION_PAUSE_SINGLE_SOUND = "pauseSingleSound";
    static constexpr const char* ACTION_RESUME_SINGLE_SOUND = "resumeSingleSound";
    static constexpr const char* ACTION_RESUME_MUSIC = "resumeMusic";
    static constexpr const char* TYPE_ALWAYS = "always";
    static constexpr const char* TYPE_FEATURE = "feature";
    static constexpr const char* TYPE_NORMAL = "normal";
    static constexpr const char* TYPE_DISPLAY = "display";
    static constexpr double LEVEL_TIME = 180;
    static constexpr int MAX_CLOCK_TICKS = 1000000000;
    static constexpr double LEVEL_ADVANCE_WAIT_MS = 2000;
    static constexpr int FEATURE_DRAWS = 3;
    static constexpr double NORMAL_CHANCE = 0.7;
    static constexpr int FREE_MISSES = 4;

    static constexpr const char* ACTION_SHOW_HINT = "showHint";
    static constexpr const char* ACTION_START_BONUS_ROUND = "startBonusRound";
    static constexpr const char* ACTION_NEXT_LEVEL = "nextLevel";
    static constexpr const char* ACTION_PLAY_SOUND = "playSound";
    static constexpr const char* ACTION_SHOW_MENU = "showMenu";
    static constexpr const char* ACTION_SHOW_SCENE_NUM = "showSceneNum";
    static constexpr const char* CHECK_LEVEL_ADS = "externalAPICall,checkLevelAds";
    static constexpr const char* AWARD_ACHIEVEMENT = "externalAPICall,awardAchievement,level";
    static constexpr const char* ACHIEVEMENT_SUFFIX = "completed";
    static constexpr const char* NATURAL_WIN = "externalAPICall,naturalWin";
    static constexpr const char* MENU_WON = "won";
    static constexpr const char* MENU_LOSE = "lose";
    static constexpr const char* MODE_STORY = "interface_story";
    static constexpr const char* MODE_PICTURE = "interface_picture";
    static constexpr const char* MODE_SHAPE = "interface_shape";
    static constexpr const char* SOUND_MISSED = "sounds/missedClick.mp3";
    static constexpr const char* SOUND_FOUND_PREFIX = "sounds/foundObject";
    static constexpr const char* SOUND_ROUND_WIN_PREFIX = "sounds/roundWin";
    static constexpr const char* SOUND_EXTENSION = ".mp3";
    static constexpr const char* SOUND_RUNNING_OUT = "sounds/timeRunningOut.mp3";
    static constexpr const char* SOUND_SCENE_ADVANCE = "sounds/sceneAdvance.mp3";
    static constexpr const char* SOUND_HINT = "sounds/hintReveal.mp3";
    static constexpr const char* TEXT_GOOD_JOB = "Good Job!";
    static constexpr const char* TEXT_TIMES_UP = "Time's Up!";
    static constexpr const char* TEXT_MISS_POINTS = "-25";
    static constexpr const char* TEXT_SECONDS = " sec";
    static constexpr const char* HINT_MODE_TIME = "time";
    static constexpr const char* STYLE_TEXT = "text";
    static constexpr double REACH = 30;
    static constexpr double FREE_MISS_CAP = 3;
    static constexpr double BASE_POINTS = 50;
    static constexpr double MISS_POINTS = 25;
    static constexpr double MISS_SECONDS = 5;
    static constexpr double RUNNING_OUT_BELOW = 30;
    static constexpr double BONUS_ABOVE = 20;
    static constexpr int MAX_FOUND_SOUND = 10;
    static constexpr double COUNT_BIG_STEP = 5, COUNT_BIG_POINTS = 50;
    static constexpr double COUNT_SMALL_STEP = 1, COUNT_SMALL_POINTS = 10;
    static constexpr double COUNT_END_FRAME = 30;
    static constexpr double HINT_POWER_FULL = 1000;
    static constexpr double HINT_POWER_PER_SECOND = 50;
    static constexpr int HINT_PARTICLES = 350;
    static constexpr int HINT_SPAWN_RATE = 10;
    static constexpr int KEY_NEXT_LEVEL = 78;
    // Taken when the game variables of the same names are not usable numbers.
    static constexpr double DEFAULT_ITEMS_TO_FIND = 9;
    static constexpr double DEFAULT_SCORE_GROWTH = 2;
    static constexpr double DEFAULT_SPEED_GROWTH = 4;

    explicit HiddenObjectInterface(HiddenObjectGame* owner);
    // Made in shared ownership: creation registers the find list and actions.
    static std::shared_ptr<HiddenObjectInterface> create(HiddenObjectGame* owner);
    ~HiddenObjectInterface() override;

    void receiveData(const pugi::xml_node& settings) override;
    void buildScene();
    void clearItems();
    void selectActiveItems(double count);

    // The clock.
    void startLevel();
    void stopTimer();
    void formatTime();
    void updateTimeDisplay();
    // The tap on the scene; the tap that leaves a finished level.
    void mouseClick(rt::Event& event);
    // The tap test at a point of the element: the nearest findable item
    // within reach, the later-placed on a tie; null when none.
    HiddenObjectItemPtr itemAt(double x, double y) const;
    void itemFound(const HiddenObjectItemPtr& item);
    void showScoreText(const std::string& text, double x, double y, double scale = 1);
    void showMissedText(const std::string& text, double x, double y);

    // Rounds, the level end and the end of the game.
    void allItemsFound();
    void startBonusRound();
    void awardBonusPoints();
    void timeToPoints();
    void nextLevel();
    void allowNextLevel();
    void nextLevel2();
    void winGame();
    void loseGame();

    // Hints.
    void showHint();
    void revealHint();
    void showRevealEffect(int x, int y, int width, int height);
    void setupParticleEffects();
    bool powerHints() const;

    // "m:ss" of a time in seconds, rounded up to a whole second.
    static std::string clockText(double seconds);
    // A find's points: 50 times the multiplier to the nearest ten, or the
    // record's own; doubled in challenge mode.
    static double pointsFor(double scoreMult, pugi::xml_node record, bool challenge);

    // The popups' glow.
    rt::FilterList popupGlow(std::uint32_t colour) const;
    bool onStage() const { return stage() != nullptr; }

    pugi::xml_node myData;
    std::vector<pugi::xml_node> sceneData;
    pugi::xml_node currentSceneData;
    std::vector<HiddenObjectItemPtr> currentItems;
    HiddenObjectFindTheseDisplayPtr itemFindDisplay;
    std::shared_ptr<rt::Timer> gameTimer;
    std::shared_ptr<rt::Timer> levelAdvanceWait;
    double checkPerSecond = 10;
    std::vector<HiddenObjectItemPtr> activeItemList;
    std::vector<HiddenObjectItemPtr> alwaysItemList, featureItemList, normalItemList;
    double itemsToFindPerLevel = 9;
    double foundItems = 0;
    double bonusRoundNumber = 1;
    double scoreMult = 1;
    double timeSpeed = 1;
    bool levelPassed = false;
    bool levelUseBonus = true;
    bool acceptTaps = true;
    bool tapToContinue = false;
    double freeMissCount = 0;
    double newLevelCounter = 0;
    bool clockTicking = false;
    std::string popupTextFont;
    std::uint32_t popupTextShadowColor = 0x000000;
    std::uint32_t positiveTextColor = 0xFFFFFF;
    std::uint32_t negativeTextColor = 0xFF3600;
    HiddenObjectGame* hoGame = nullptr;
    std::unique_ptr<ParticleEngine> particleEngine;
    std::shared_ptr<ParticleStyle> revealParticleStyle, goodParticleStyle, badParticleStyle;

    // The level has ended (it ends once); a bonus round is on offer.
    bool levelEnded() const { return levelEnded_; }
    bool bonusOffered() const { return bonusOffered_; }
    bool counting() const { return countingListener_ != 0; }
    // A round is being played: the clock may run (resume, "startGameTimer").
    bool roundRunning() const;

    const std::shared_ptr<rt::Sprite>& itemLayer() const { return itemLayer_; }
    const std::shared_ptr<rt::Sprite>& textOverlayLayer() const { return textLayer_; }
    // The copy of the settings last received.
    bool hasSettings() const { return bool(myData); }

private:
    std::shared_ptr<rt::Sprite> itemLayer_;
    std::shared_ptr<rt::Sprite> textLayer_;
    pugi::xml_document settingsCopy_;
    std::vector<std::pair<std::string, ActionHandlerId>> actions_;
    bool levelEnded_ = false;
    bool bonusOffered_ = false;
    rt::ListenerId countingListener_ = 0;
    std::weak_ptr<rt::EventDispatcher> keySource_;
    rt::ListenerId keyListener_ = 0;
    double tapX_ = 0, tapY_ = 0;
    void init();
    void registerActions();
    void listenForKeys();
    void stopCounting();
    void stopRunningOutLoop();
    // A number of the settings; NaN (and a warning) when it is not one.
    double settingsNumber(const char* name) const;
    void withdrawOffer();
    void stopWhatTheLastLevelLeft();
    void applyLevelInformation(const std::string& sceneName);
};

using HiddenObjectInterfacePtr = std::shared_ptr<HiddenObjectInterface>;

}  // namespace engine
