#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "host/vtgamewrapper/HostPartners.h"

namespace host {

// Where the game's advert, banner, shop, reward and overlay requests go:
// by platform and by what start-up switched on, to the partner slots. It
// owns the banner's state, the internal advert's gap and the rating
// prompt's turn; the game wrapper hosts the module and hands these over.
class AdvertRouter {
public:
    static constexpr double LAST_AD_AT_START = -50000;
    static constexpr double INTERNAL_AD_GAP_MS = 45000;

    // What start-up switched on, taken once when the router is made.
    struct Options {
        bool gameStartAd = false;             // "gsa"
        bool internalWithThirdParty = false;  // "gas"
        bool rewardsOnGameStart = false;      // "pcs" with "pcm"
        bool pocketChangeShop = false;        // "pcm"
        bool ratingPrompt = false;
        bool kiip = false;
        bool giftiz = false;
        bool gramble = false;
        bool crossPromotion = false;
        // From the host's container; all off without one.
        static Options fromStartUp();
    };

    // What the router needs of its host.
    struct Host {
        std::function<void(const std::string& message)> log;
        std::function<std::string()> platformName;
        // The game's position on the stage, whole pixels.
        std::function<std::pair<double, double>()> gamePosition;
        // The host's own message panel over the screen, closed by a tap.
        std::function<void(const std::string& text)> showMessage;
    };

    AdvertRouter(HostPartners& partners, Host host, Options options = Options::fromStartUp());

    // The game is on the stage: its start advert and rewards.
    void onGameStarted();
    void showAdvertisement(const std::string& location);
    void showRewardScreen();
    void showShopScreen();
    // The partner side of a granted achievement and of a state report.
    void onAchievement(const std::string& id);
    void onGameState(const std::string& state);
    // A custom command of the game, by name; others are left alone.
    void onCustomCommand(const std::string& name);
    // The game's banner commands, at game coordinates.
    void showBanner(double x, double y);
    void removeBanner();
    void nextBanner();
    // The game has gone: the banner goes with it.
    void onGameShutdown();
    // A banner area of its own for the game id (the launcher's slots).
    std::shared_ptr<IBannerArea> makeBannerArea(const std::string& gameId);

    bool bannerShown() const { return bannerShown_; }
    const Options& options() const { return options_; }

private:
    HostPartners& partners_;
    Host host_;
    Options options_;
    bool bannerShown_ = false;
    bool pocketChangeOverlayMade_ = false;
    double lastInternalAdAt_ = LAST_AD_AT_START;

    void shutdownBanner();
    // Counts the rating prompt's event; true when that made it due, so the
    // prompt takes this turn.
    bool ratingPromptTakesTurn();
};

}  // namespace host
