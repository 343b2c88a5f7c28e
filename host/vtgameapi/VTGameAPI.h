#pragma once
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "host/vtgameapi/ListenerContainer.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Value.h"

namespace rt {
class Stage;
}

namespace vtgameapi {

class CoinsAPI;
class GamedataAPI;
class InsightsAPI;

// A misuse of the game's API; the text is one of the fixed texts below.
class VTGameAPIError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The game's side of the link to the host. The host finds this class by its
// full name in the loaded module, writes its class-level values and talks to
// it through three operations (VTGameAPIClass). The game sends commands
// through the callback the host handed over and calls host methods by name.
//
// Class-level operations are the static members; an operation that exists
// on the instance as well fetches the instance first, so before create (or
// after the host's dispose) each raises NOT_INITIALIZED.
class VTGameAPI : public rt::EventDispatcher, public std::enable_shared_from_this<VTGameAPI> {
public:
    static constexpr const char* FULL_NAME = "com.vantorra.vtgameapi.VTGameAPI";
    static constexpr const char* VERSION = "0.1.3";
    static constexpr const char* STAT_TYPE_MIN = "min";
    static constexpr const char* STAT_TYPE_MAX = "max";
    static constexpr const char* STAT_TYPE_REPLACE = "replace";
    static constexpr const char* PLATFORM_PENDING = "willBeSetAfterAPIReadyEvent";
    static constexpr const char* PLAYER_NAME_NOT_SET = "NotSet";

    static constexpr const char* CMD_GAME_READY = "vtGameReady";
    static constexpr const char* CMD_LOG = "vtLog";
    static constexpr const char* CMD_SET_FRAME_RATE = "vtSetFrameRate";
    static constexpr const char* CMD_SET_STAGE_QUALITY = "vtSetStageQuality";
    static constexpr const char* CMD_CHANGE_PROFILE = "vtChangeProfile";
    static constexpr const char* CMD_SHOW_LEADERBOARD = "vtShowLeaderBoard";
    static constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
    static constexpr const char* CMD_SHOW_AD = "vtShowAd";
    static constexpr const char* CMD_REMOVE_AD = "vtRemoveAd";
    static constexpr const char* CMD_SHOW_NEXT_AD = "vtShowNextAd";
    static constexpr const char* CMD_RECEIVE_STAT = "vtReceiveStat";
    static constexpr const char* CMD_SHOW_MORE_GAMES = "vtRequestShowMoreGames";
    static constexpr const char* CMD_PAUSE_GAME = "vtRequestPauseGame";
    static constexpr const char* CMD_RESUME_GAME = "vtRequestResumeGame";
    static constexpr const char* CMD_QUIT_GAME = "vtRequestQuitGame";
    static constexpr const char* CMD_CUSTOM_COMMAND = "customCommand";

    static constexpr const char* MSG_SET_PLATFORM = "vtSetPlatform";

    // Host methods the game calls by name.
    static constexpr const char* HOST_IS_PACKAGE_INSTALLED = "isPackageInstalled";
    static constexpr const char* HOST_USING_GAME_SERVICES = "usingGameServices";
    static constexpr const char* HOST_GET_GAME_SERVICES_NAME = "getGameServicesName";
    static constexpr const char* HOST_DISPLAY_SCOREBOARD = "displayScoreboard";
    static constexpr const char* HOST_HIDE_SCOREBOARD = "hideScoreboard";
    static constexpr const char* HOST_SUBMIT_SCORE = "submitScore";
    static constexpr const char* HOST_GRANT_ACHIEVEMENT = "grantAchievement";
    static constexpr const char* HOST_SHOW_ACHIEVEMENTS = "showAchievements";
    static constexpr const char* HOST_HAS_ACHIEVEMENT = "hasAchievement";
    static constexpr const char* HOST_INIT_CHART_BOOST = "initChartBoost";
    static constexpr const char* HOST_CHART_BOOST_SHOW_INTERSTITIAL = "chartBoostShowInterstitial";
    static constexpr const char* HOST_CHART_BOOST_SHOW_MORE_APPS = "chartBoostShowMoreApps";
    static constexpr const char* HOST_SHOW_ADVERTISEMENT = "showAdvertisement";
    static constexpr const char* HOST_GET_FILE_PATH = "getFilePath";
    static constexpr const char* HOST_GET_CONFIG_VARIABLE = "getConfigVariable";
    static constexpr const char* HOST_INIT_POCKET_CHANGE = "initPocketChange";
    static constexpr const char* HOST_SHOW_REWARD_SCREEN = "showRewardScreen";
    static constexpr const char* HOST_SHOW_SHOP_SCREEN = "showShopScreen";
    static constexpr const char* HOST_SHOW_MORE_POCKET_CHANGE_GAMES = "showMorePocketChangeGames";
    static constexpr const char* HOST_SHOW_REWARDS_OVERLAY = "showRewardsOverlay";
    static constexpr const char* HOST_HIDE_REWARDS_OVERLAY = "hideRewardsOverlay";

    static constexpr const char* ERR_CREATE_ONLY =
        "Initialize VTGameAPI with VTGameAPI.create(Stage,gameId).";
    static constexpr const char* ERR_ALREADY_INITIALIZED = "VTGameAPI Already Initialized.";
    static constexpr const char* ERR_NOT_INITIALIZED =
        "VTGameAPI Not initialized; call create(Stage,gameId).";
    static constexpr const char* ERR_NOT_READY =
        "API not ready; wait for VTGameEvent.CONTAINER_READY.";
    static constexpr const char* ERR_STAT_TYPE =
        "Invalid stat type.  Valid types are VTGameAPI.STAT_TYPE_MIN, VTGameAPI.STAT_TYPE_MAX, "
        "VTGameAPI.STAT_TYPE_REPLACE";

    // Only create makes the instance; any other construction raises ERR_CREATE_ONLY.
    VTGameAPI(rt::Stage* stage, std::string gameId);
    ~VTGameAPI() override;

    // --- class-level values (the host writes the first three and reads the flag)
    static rt::Value platform();
    static void setPlatform(const rt::Value& name);
    static rt::Value playerName();
    static void setPlayerName(const rt::Value& name);
    static rt::Value wrapperAPI();
    static void setWrapperAPI(const rt::Value& host);
    static bool gameHandlesBackButton();
    static void setGameHandlesBackButton(bool handles);
    static GamedataAPI* gamedata();
    static CoinsAPI& coins();
    static InsightsAPI& insights();

    // --- the host's three operations
    static void containerReady(const rt::Value& callback);
    static void onContainerMessage(const std::string& type, const rt::ValueList& args);
    static void dispose();

    // --- game-facing, class-level
    static std::shared_ptr<VTGameAPI> create(rt::Stage* stage, const std::string& gameId);
    static std::shared_ptr<VTGameAPI> getInstance();
    static void gameReady();

    static void log(const std::string& text);
    static void setFrameRate(double rate);
    static void setStageQuality(const std::string& quality);
    static void changeProfile();
    static void openAppPurchasePage(const std::string& package);
    static void showAd(double x, double y);
    static void removeAd();
    static void showNextAd();
    static void customCommand(const std::string& name);
    static void showMoreGames();
    static void requestPause();
    static void requestResume();
    static void requestQuit();

    static bool isPackageInstalled(const std::string& id);
    static bool usingGameServices();
    static std::optional<std::string> getGameServicesName();
    static void displayScoreboard(const std::string& board);
    static void hideScoreboard();
    static void submitScore(const std::string& board, double score, const std::string& data);
    static void grantAchievement(const std::string& id);
    static void showAchievements();
    static bool hasAchievement(const std::string& id);
    static void initChartBoost(const std::string& a, const std::string& b);
    static void chartBoostShowInterstitial(const std::string& location = "");
    static void chartBoostShowMoreApps();
    static void show3rdPartyAd(const std::string& location = "", const std::string& second = "");
    static std::optional<std::string> getFilePath(const std::string& path);
    static std::optional<std::string> getConfigVariable(const std::string& name);
    static void initPocketChange(const std::string& appId);
    static void showRewardScreen();
    static void showShopScreen();
    static void showMorePocketChangeGames();
    static void showRewardsOverlay(const std::string& a, const std::string& b);
    static void hideRewardsOverlay();

    // --- instance
    // Registers on the instance and keeps a record for the host's dispose.
    // (The class-level form is getInstance()->addEventListener.)
    void addEventListener(const std::string& type, const Listener& listener,
                          bool useCapture = false, int priority = 0, bool weak = false);
    // Unregisters and drops every matching record.
    void removeEventListener(const std::string& type, const Listener& listener,
                             bool useCapture = false);
    // Unregisters without touching the records.
    void removeSuperListener(const std::string& type, const Listener& listener,
                             bool useCapture = false);
    bool isContainerReady() const;
    void showLeaderboard(const std::string& id);
    void openAppPurchagePage(const std::string& package);
    void submitStat(const std::string& name, std::int32_t value, bool flag = true,
                    const std::string& type = STAT_TYPE_MAX);

    const std::string& gameId() const { return gameId_; }
    rt::Stage* stage() const { return stage_; }
    std::size_t listenerRecords() const { return records_.size(); }

    // A fresh class, as a new load of the module has (tests and reloads).
    static void resetClass();

private:
    friend class CoinsAPI;
    friend class GamedataAPI;
    friend class InsightsAPI;

    // Sends a command through the host's callback; ERR_NOT_READY before the
    // host has bound the link.
    static void containerDispatch(const std::string& command, const std::string& gameId,
                                  std::optional<rt::ValueList> args = std::nullopt);
    // Calls a host method by name; none without a host, without the method
    // or when it fails. Never raises.
    static rt::Value apiCall(const std::string& name, const rt::ValueList& args);
    // A function handed to the host: once this load has gone, its calls are dropped.
    static rt::Value guardCallback(const rt::Value& fn);
    static void completeHandshake();
    static void command(const std::string& name, rt::ValueList args = {});
    static bool flagCall(const std::string& name, const rt::ValueList& args);
    static std::optional<std::string> textCall(const std::string& name, const rt::ValueList& args);

    using Key = std::tuple<std::string, const void*, bool>;
    rt::Stage* stage_;
    std::string gameId_;
    std::vector<ListenerContainer> records_;
    std::map<Key, rt::ListenerId> registered_;
};

}  // namespace vtgameapi
