#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/core/ActionManager.h"
#include "engine/core/GameElement.h"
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
    void nextLevel2();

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

    const std::shared_ptr<rt::Sprite>& itemLayer() const { return itemLayer_; }
    const std::shared_ptr<rt::Sprite>& textOverlayLayer() const { return textLayer_; }
    // The copy of the settings last received.
    bool hasSettings() const { return bool(myData); }

private:
    std::shared_ptr<rt::Sprite> itemLayer_;
    std::shared_ptr<rt::Sprite> textLayer_;
    pugi::xml_document settingsCopy_;
    std::vector<std::pair<std::string, ActionHandlerId>> actions_;
    void init();
    void stopWhatTheLastLevelLeft();
    void applyLevelInformation(const std::string& sceneName);
};

using HiddenObjectInterfacePtr = std::shared_ptr<HiddenObjectInterface>;

}  // namespace engine
