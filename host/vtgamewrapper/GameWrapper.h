#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/vtgamewrapper/AdvertRouter.h"
#include "host/vtgamewrapper/GameCommand.h"
#include "host/vtgamewrapper/HostMethodTable.h"
#include "host/vtgamewrapper/HostPartners.h"
#include "host/vtgamewrapper/Signaller.h"
#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"
#include "runtime/core/Loop.h"
#include "runtime/core/UncaughtErrors.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/module/PackLoader.h"

namespace host {

class AppContext;
class AppController;
class ApiProxy;
class IURLHandler;
class LocalLoader;

// The host's side of the game link: the splash, the game module's loading,
// placement and binding, the answers to the game's commands (passed on to
// the controllers through the signaller), the host's messages to the game,
// the host methods the game calls by name, and the shutdown. Adverts,
// banners, shop and reward screens go to its advert router.
class GameWrapper : public std::enable_shared_from_this<GameWrapper> {
public:
    static constexpr double SPLASH_DURATION = 3000;
    static constexpr const char* GAME_URL = "game";
    static constexpr const char* SPLASH_URL = "vtSplashAnim.dat";
    static constexpr const char* API_CLASS_NAME = "com.vantorra.vtgameapi.VTGameAPI";

    static constexpr const char* CONTAINER_GAME_PAUSING = "vtwGamePausing";
    static constexpr const char* CONTAINER_GAME_RESUMED = "vtwGameResumed";
    static constexpr const char* CONTAINER_MORE_GAMES_SHOWING = "vtwMoreGamesShowing";
    static constexpr const char* CONTAINER_MORE_GAMES_DISMISSED = "vtwMoreGamesDismissed";
    static constexpr const char* CONTAINER_GAME_QUITTING = "vtwGameQuitting";
    static constexpr const char* CONTAINER_BACK_BUTTON_PRESSED = "vtUserPressedBackButton";
    static constexpr const char* CMD_SET_PLATFORM = "vtSetPlatform";

    static constexpr const char* CMD_PAUSE_GAME = "vtRequestPauseGame";
    static constexpr const char* CMD_RESUME_GAME = "vtRequestResumeGame";
    static constexpr const char* CMD_SHOW_MORE_GAMES = "vtRequestShowMoreGames";
    static constexpr const char* CMD_GAME_READY = "vtGameReady";
    static constexpr const char* CMD_QUIT_GAME = "vtRequestQuitGame";
    static constexpr const char* CMD_RECEIVE_STAT = "vtReceiveStat";
    static constexpr const char* CMD_LOG = "vtLog";
    static constexpr const char* CMD_SHOW_LEADERBOARD = "vtShowLeaderBoard";
    static constexpr const char* CMD_CHANGE_PROFILE = "vtChangeProfile";
    static constexpr const char* CMD_UNLOCK_ACHIEVEMENT = "vtUnlockAchievement";
    static constexpr const char* CMD_SHOW_AD = "vtShowAd";
    static constexpr const char* CMD_REMOVE_AD = "vtRemoveAd";
    static constexpr const char* CMD_SHOW_NEXT_AD = "vtShowNextAd";
    static constexpr const char* CMD_GET_INSTALLED_APPS = "vtGetInstalledApps";
    static constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
    static constexpr const char* CMD_CUSTOM_COMMAND = "customCommand";

    static constexpr const char* PLAYER_NAME = "Guest";
    static constexpr const char* EMPTY_PACKAGE = "empty";
    static constexpr const char* GUEST_USER = "Guest";
    static constexpr const char* UNKNOWN_DEVICE = "Unknown";
    static constexpr double NOTIFICATION_CHECK_DELAY_MS = 86400000;

    using LogFunction = std::function<void(const std::string& message, int level)>;

    GameWrapper(rt::StagePtr stage, rt::Rectangle screenRect, std::shared_ptr<AppContext> ctx,
                AppController* controller, HostPartners partners = {});
    ~GameWrapper();
    GameWrapper(const GameWrapper&) = delete;
    GameWrapper& operator=(const GameWrapper&) = delete;

    // Hosting.
    void loadGame(const std::string& name = GAME_URL);
    void notifyGame(const std::string& message);
    void shutdownGame();
    // Throws std::logic_error "apiProxy is null" without a bound game.
    void sendPlatformToGame(std::shared_ptr<AppContext> context);
    // The command callback handed to the game: (command, game id, arguments).
    void onCommand(const std::string& command, const std::string& sentGameId,
                   const rt::ValueList& args);

    std::optional<std::string> gameId;
    std::shared_ptr<ApiProxy> apiProxy;
    Signaller signaller;
    LogFunction log;
    // The partner slots; the advert router reaches them here too.
    HostPartners partners;

    // The game service start-up chose; before that the null service, and
    // the game hears that no service is in use.
    void setGameServices(std::shared_ptr<IGameServicesAPI> service);
    IGameServicesAPI& gameServices() const { return *gameServices_; }
    AdvertRouter& adverts() { return adverts_; }

    bool showingSplash() const { return showingSplash_; }
    const std::string& gameURL() const { return gameURL_; }
    const std::shared_ptr<LocalLoader>& gameLoader() const { return gameLoader_; }
    const std::shared_ptr<rt::MovieClip>& splash() const { return splash_; }
    const std::shared_ptr<AppContext>& context() const { return ctx_; }

    // The host methods the game calls by name, and the object it gets.
    const HostMethodTable& methods() const { return methods_; }
    rt::Value hostObject() const { return methods_.object(); }

    bool isPackageInstalled(const std::string& packageId);
    bool usingGameServices() const;
    std::string getGameServicesName() const;
    void displayScoreboard(const std::string& id);
    void hideScoreboard();
    void submitScore(const std::string& id, double score, const std::string& data);
    void showAchievements();
    void grantAchievement(const std::string& id);
    bool hasAchievement(const std::string& id);
    void showAdvertisement(const std::string& location = "", const std::string& second = "");
    void chartBoostShowInterstitial(const std::string& location = "");
    std::string getFilePath(const std::string& name);
    std::optional<std::string> getConfigVariable(const std::string& name);
    void showRewardScreen();
    void showShopScreen();
    void showMorePocketChangeGames();
    void coinsInit(const std::string& appId, std::int32_t gameNumber);
    bool coinsGetLoggedIn() const;
    std::string coinsGetUsername() const;
    std::string getDeviceId();
    void reportGameState(const std::string& state);
    void initNotifications(double checkDelayMs = NOTIFICATION_CHECK_DELAY_MS);
    void checkNotifications(bool force = false);
    void addFakePackageId(const std::string& packageId);
    // currency, amount, reason, trigger, success and error callbacks (or none).
    void coinsGrant(const std::string& currency, std::int32_t amount, const std::string& reason,
                    const std::string& trigger, rt::Value onSuccess, rt::Value onError);
    void coinsSpend(const std::string& currency, std::int32_t amount, const std::string& reason,
                    const std::string& trigger, rt::Value onSuccess, rt::Value onError);
    void gamedataSubscribeEmail(const std::string& email, const std::string& name,
                                rt::Value onSuccess, rt::Value onError);
    void gamedataLogStat(std::int32_t stat, const std::string& data, rt::Value onSuccess,
                         rt::Value onError);

    // The misspelled package id of the maker's other product and its right spelling.
    static constexpr const char* PACKAGE_ALIAS_FROM = "air.com.vantorra.lanternquay.fre";
    static constexpr const char* PACKAGE_ALIAS_TO = "air.com.vantorra.lanternquay.free";

    const std::vector<std::string>& fakePackageIds() const { return fakePackages_; }
    const std::optional<std::string>& coinsAppId() const { return coinsAppId_; }
    std::int32_t coinsGameNumber() const { return coinsGameNumber_; }

private:
    rt::StagePtr stage_;
    rt::Rectangle screenRect_;
    std::shared_ptr<AppContext> ctx_;
    AppController* controller_;
    std::shared_ptr<IURLHandler> urlHandler_;
    HostMethodTable methods_;

    std::shared_ptr<rt::PackLoader> splashLoader_;
    std::shared_ptr<rt::Shape> splashBackground_;
    std::shared_ptr<rt::MovieClip> splash_;
    rt::TaskId splashDelay_ = 0;
    bool showingSplash_ = false;

    std::shared_ptr<LocalLoader> gameLoader_;
    std::shared_ptr<rt::Shape> gameBackground_;
    rt::ListenerId loaderComplete_ = 0, loaderError_ = 0;
    std::string gameURL_;
    // The load in hand; replies for an earlier one are dropped.
    std::uint64_t loadGeneration_ = 0;
    // Callbacks the game handed over, released before its code goes.
    std::vector<std::shared_ptr<rt::Value>> gameCallbacks_;

    std::shared_ptr<IGameServicesAPI> gameServices_;
    bool gameServicesSet_ = false;
    AdvertRouter adverts_;
    rt::ScopeId gameErrorScope_ = 0;
    std::vector<std::string> fakePackages_;
    std::optional<std::string> coinsAppId_;
    std::int32_t coinsGameNumber_ = 0;

    void showSplash();
    void onSplashLoaded();
    void onSplashError(const std::string& text);
    void endSplash();
    void removeSplash();
    void startGameLoad();
    void onGameLoaded();
    void onGameLoadError(const std::string& text);
    void watchGameErrors(rt::ScopeId scope);
    void onGameError(const rt::UncaughtErrors::Error& e);
    void placeLoader();
    void onGameReady(const std::string& sentGameId);
    // What the advert router reaches of this wrapper.
    AdvertRouter::Host advertHost();
    void handle(GameCommand command, const std::string& sentGameId, const rt::ValueList& args);
    void onCustomCommand(const std::string& name);
    void gameLog(const std::string& text);
    void defineMethods();
    // A host-side holder for a callback of the game; none stays none.
    rt::Value holdGameCallback(const rt::Value& fn);
    void releaseGameCallbacks();
    void writeLog(const std::string& message, int level = 0);
};

}  // namespace host
