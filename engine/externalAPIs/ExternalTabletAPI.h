/*
 * Declares the adapter between engine and host, together with the names and numbers it works with.
 * Its public side is small: the static setters fill context-wide callbacks, the constructor opens
 * the link, and doAction is the entry for the engine's named actions. Behind it stand two groups
 * of private methods, parameterless ones bound to host messages through listen, and ones sharing
 * the Handler signature that are reached through the command table.
 */
#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/externalAPIs/ExternalAPIBase.h"
#include "host/vtgameapi/ListenerContainer.h"

namespace rt {
// A forward declaration is enough here because the class holds the timer only by pointer.
class Timer;
}

namespace engine {

class Preloader;

// The engine's adapter to the host: makes the game's side of the link and
// declares the game ready, starts the game once the host has bound the link,
// turns host messages into game variables and actions, and turns the
// engine's external actions into host commands and direct calls.
class ExternalTabletAPI : public ExternalAPIBase {
public:
    // Put before the configured game name to form gameID_.
    static constexpr const char* GAME_ID_PREFIX = "com.vantorra.";
    // Poll interval in milliseconds; with the tick limit below, the wait for loading lasts at most
    // 1000 seconds.
    static constexpr double START_POLL_MS = 100;
    static constexpr int START_POLL_TICKS = 10000;
    // The native width that makes the constructor shift the view's root to WIDE_ROOT_X. It is
    // compared for equality, not as a minimum.
    static constexpr double WIDE_NATIVE_WIDTH = 800;
    static constexpr double WIDE_ROOT_X = 112;
    // Used by checkLevelAds unless the game variable showAdRate is set; counts scenes or levels
    // per ad.
    static constexpr double DEFAULT_AD_PERIOD = 3;
    // Shown to the player and also tested by saveEmail as the sign that the form was handled, so
    // the two uses must stay the same text.
    static constexpr const char* THANK_YOU = "Thank You!";
    // Board name given with scores that are meant for no particular leaderboard.
    static constexpr const char* NO_LEADERBOARD = "na";

    // Action names as the game's data spells them; doAction compares them exactly, including case.
    // This one also serves as the id of the achievement that naturalWin grants.
    static constexpr const char* CMD_NATURAL_WIN = "naturalWin";
    static constexpr const char* CMD_MORE_GAMES = "moreGames";
    static constexpr const char* CMD_TRACK_STAT = "trackStat";
    static constexpr const char* CMD_AUTO_SUBMIT_SCORE = "autoSubmitScore";
    static constexpr const char* CMD_SHOW_3RD_PARTY_AD = "show3rdPartyAd";
    static constexpr const char* CMD_SHOW_AD = "showAd";
    static constexpr const char* CMD_OPEN_APP_PURCHASE_PAGE = "openAppPurchasePage";
    static constexpr const char* CMD_CUSTOM_COMMAND = "customCommand";
    // This name and the next are also sent to the host as custom commands, so changing either
    // alters what the host receives.
    static constexpr const char* CMD_SHOW_TINY_VILLAGE_PROMO = "showTinyVillagePromo";
    static constexpr const char* CMD_EXECUTE_TINY_VILLAGE_PROMO = "executeTinyVillagePromo";
    static constexpr const char* CMD_CHANGE_PROFILE = "changeProfile";
    static constexpr const char* CMD_AWARD_ACHIEVEMENT = "awardAchievement";
    static constexpr const char* CMD_SAVE_EMAIL = "saveEmail";
    static constexpr const char* CMD_CHECK_LEVEL_ADS = "checkLevelAds";
    static constexpr const char* CMD_SHOW_REWARDS_SCREEN = "showRewardsScreen";
    static constexpr const char* CMD_SHOW_SHOP_SCREEN = "showShopScreen";
    static constexpr const char* CMD_SHOW_MORE_POCKET_CHANGE_GAMES = "showMorePocketChangeGames";
    static constexpr const char* CMD_SUBMIT_LEADERBOARD_SCORE = "submitLeaderboardScore";
    static constexpr const char* CMD_SHOW_LEADERBOARD = "showLeaderboard";
    static constexpr const char* CMD_REMOVE_AD = "removeAd";
    static constexpr const char* CMD_SHOW_NEXT_AD = "showNextAd";
    static constexpr const char* CMD_QUIT_GAME = "quitGame";

    static constexpr const char* TRACE_NATURAL_WIN = "natural win";
    static constexpr const char* TRACE_TIMER_START = "Timer Event and starting game";

    // The game-side data-server client's subscription: (game id, e-mail,
    // name, platform name). Set by whoever builds that client.
    using Subscriber = std::function<void(const std::string& gameId, const std::string& email,
                                          const std::string& name, const std::string& context)>;
    // Kept in the engine context and not in an adapter, so it may be called before the adapter is
    // built.
    static void setSubscriber(Subscriber subscriber);
    // The game runs on its own, with no host to come (the standalone runner):
    // quitGame calls `quit`, and the commands only a host could carry out
    // are traced, each once, instead of failing as they do before a host is ready.
    static void runStandalone(std::function<void()> quit);

    // The game may already start inside this constructor, when the host is bound early, so
    // whatever startup relies on must be in place before.
    explicit ExternalTabletAPI(Preloader& main);
    // Defined in the source file, where rt::Timer is complete, as the unique_ptr needs in order to
    // delete it.
    ~ExternalTabletAPI() override;

    // Default arguments follow the static type of the call, so they repeat those of the base to
    // give the same values through either type.
    void doAction(const std::string& name, const std::string& arg = UNDEFINED,
                  const std::vector<std::string>& more = {}) override;
    std::string resolveUpdatePath(const std::string& path) override;
    void submitScore(double score, const std::string& board = NO_LEADERBOARD);

    const std::string& gameID() const { return gameID_; }
    // Turns true with the first container-ready message and does not go back to false.
    bool apiReady() const { return apiReady_; }
    // Null until polling was needed; stays null when the game had loaded before the host was
    // ready. The adapter keeps ownership.
    const rt::Timer* gameCheckTimer() const { return gameCheckTimer_.get(); }

private:
    using Handler = void (ExternalTabletAPI::*)(const std::string& arg,
                                                const std::vector<std::string>& more);
    // One row of the command table: an action name and the member function that carries it out.
    struct SubCommand {
        const char* name;
        Handler handler;
    };
    static const std::vector<SubCommand>& subCommands();

    // Registers a handler and remembers the listener, so the destructor can remove it.
    void listen(const char* type, void (ExternalTabletAPI::*handler)());
    void onApiReady();
    void startGame();
    void onStartTick();
    void onGamePausing();
    void onGameResumed();
    void onGameQuitting();
    void onSetPlatform();
    void onProfileChanged();
    void onBackButton();
    // Handler for host messages that need no reaction.
    void onNothing() {}

    // All command handlers share the Handler signature so that they fit one table; unnamed
    // parameters are ignored by that command.
    void naturalWin(const std::string&, const std::vector<std::string>&);
    void moreGames(const std::string&, const std::vector<std::string>&);
    void trackStat(const std::string& code, const std::vector<std::string>&);
    void autoSubmitScore(const std::string&, const std::vector<std::string>&);
    void show3rdPartyAd(const std::string& location, const std::vector<std::string>&);
    void showAd(const std::string& x, const std::vector<std::string>& more);
    void openAppPurchasePage(const std::string& package, const std::vector<std::string>&);
    void customCommand(const std::string& name, const std::vector<std::string>&);
    void showTinyVillagePromo(const std::string& offer, const std::vector<std::string>&);
    void executeTinyVillagePromo(const std::string& offer, const std::vector<std::string>&);
    void changeProfile(const std::string&, const std::vector<std::string>&);
    void awardAchievement(const std::string& id, const std::vector<std::string>&);
    void saveEmail(const std::string&, const std::vector<std::string>&);
    void checkLevelAds(const std::string&, const std::vector<std::string>&);
    void showRewardsScreen(const std::string&, const std::vector<std::string>&);
    void showShopScreen(const std::string&, const std::vector<std::string>&);
    void showMorePocketChangeGames(const std::string&, const std::vector<std::string>&);
    void submitLeaderboardScore(const std::string& board, const std::vector<std::string>&);
    void showLeaderboard(const std::string& board, const std::vector<std::string>&);
    void removeAd(const std::string&, const std::vector<std::string>&);
    void showNextAd(const std::string&, const std::vector<std::string>&);
    void quitGame(const std::string&, const std::vector<std::string>&);

    // Shared by trackStat and the two promo commands.
    void logStat(std::int32_t code);

    // Set once in the constructor, before the link is created with it.
    std::string gameID_;
    bool apiReady_ = false;
    // Commands already traced as needing a host in a standalone run; each name is added once.
    std::set<std::string> tracedWithoutHost_;
    // Kept after the poll has stopped, because the stop happens inside the timer's own event.
    std::unique_ptr<rt::Timer> gameCheckTimer_;
    // Event type and listener of each registration, in the order they were made.
    std::vector<std::pair<std::string, vtgameapi::Listener>> listeners_;
    // Listeners and the poll hold this weakly: the adapter may go first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
