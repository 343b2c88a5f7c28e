/*
 * Decides which partner service answers each advert, reward, shop, achievement or banner request
 * of the game. Requests come in as method calls; the platform name, asked from the host at the
 * time of the request, and the options given at construction pick the partner. Interstitials from
 * game start, custom commands and banner requests all pass through showAdvertisement, where the
 * rating prompt may take the turn instead. The router's own state covers the banner, the time of
 * the last advert synced with it, and whether the overlay was requested.
 */
#include "host/vtgamewrapper/AdvertRouter.h"

#include <cmath>
#include <optional>

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/NameTable.h"
#include "runtime/core/Loop.h"

namespace host {

namespace {

namespace Location {
constexpr const char* GAME_START = "gameStart";
constexpr const char* GAME_END_SCREEN = "gameEndScreen";
constexpr const char* SYNCED_WITH_INTERNAL = "synced with internall 300x250";
}  // namespace Location

namespace Platform {
constexpr const char* DESKTOP = "desktop";
constexpr const char* NOOK = "nook";
constexpr const char* APPWORLD = "appworld";
constexpr const char* ARK = "ark";
}  // namespace Platform

namespace Custom {
constexpr const char* POST_ON_WALL = "postOnWall";
constexpr const char* INVITE_FRIEND = "inviteFriend";
constexpr const char* SHOW_3RD_PARTY_AD = "show3rdpartyad";
constexpr const char* SHOW_TINY_VILLAGE_PROMO = "showTinyVillagePromo";
constexpr const char* EXECUTE_TINY_VILLAGE_PROMO = "executeTinyVillagePromo";
constexpr const char* INCREMENT_RATE_PROMPT = "incrementRatePrompt";
}  // namespace Custom

enum class CustomCommand {
    PostOnWall,
    InviteFriend,
    Show3rdPartyAd,
    ShowCrossPromotion,
    ExecuteCrossPromotion,
    IncrementRatePrompt,
};

// Turns a command name into its enum value; onCustomCommand ignores a name that gets none.
std::optional<CustomCommand> customCommandNamed(const std::string& name) {
    static const std::pair<const char*, CustomCommand> table[] = {
        {Custom::POST_ON_WALL, CustomCommand::PostOnWall},
        {Custom::INVITE_FRIEND, CustomCommand::InviteFriend},
        {Custom::SHOW_3RD_PARTY_AD, CustomCommand::Show3rdPartyAd},
        {Custom::SHOW_TINY_VILLAGE_PROMO, CustomCommand::ShowCrossPromotion},
        {Custom::EXECUTE_TINY_VILLAGE_PROMO, CustomCommand::ExecuteCrossPromotion},
        {Custom::INCREMENT_RATE_PROMPT, CustomCommand::IncrementRatePrompt},
    };
    return findNamed(table, name);
}

constexpr const char* COMING_SOON = "Coming Soon...  Tap to close.";
constexpr const char* GIFTIZ_LEVEL_DONE = "level0completed";
constexpr const char* GIFTIZ_MISSION_DONE = "giftizMissionComplete";
constexpr const char* STATE_MAIN_MENU = "main_menu";

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

}  // namespace

// Copies the wrapper's flags as they stand at this moment, so flags changed later do not reach a
// router already built from the result. Without a wrapper instance the defaults of Options apply.
AdvertRouter::Options AdvertRouter::Options::fromStartUp() {
    Options o;
    const VTGameWrapper* w = VTGameWrapper::instance;
    if (!w) return o;
    o.gameStartAd = w->showGameStartAd;
    o.internalWithThirdParty = w->show3rdPartyWithInternal;
    o.rewardsOnGameStart = w->pocketChangeRewardOnGameStart;
    o.pocketChangeShop = w->pocketChangeActive;
    o.ratingPrompt = w->ratingPromptActive;
    o.kiip = w->kiipActive;
    o.giftiz = w->useGiftiz;
    o.gramble = w->useGramble;
    o.crossPromotion = w->tinyPartnersActive;
    return o;
}

AdvertRouter::AdvertRouter(HostPartners& partners, Host host, Options options)
    : partners_(partners), host_(std::move(host)), options_(options) {}

void AdvertRouter::onGameStarted() {
    if (options_.gameStartAd) showAdvertisement(Location::GAME_START);
    if (options_.rewardsOnGameStart) partners_.pocketChange->showRewards();
}

// Counts one event and returns true only if that very count made the prompt's conditions true. If
// they already held before, the result is false and the interstitial goes ahead, so the prompt
// displaces one advert at the crossing, not every advert after it.
bool AdvertRouter::ratingPromptTakesTurn() {
    if (!options_.ratingPrompt) return false;
    debug("incrementing rate box");
    IRatingPrompt& prompt = *partners_.ratingPrompt;
    // Must be read before countEvent, or the change from unmet to met could not be seen.
    const bool before = prompt.conditionsMet();
    if (prompt.supported()) prompt.countEvent();
    return !before && prompt.conditionsMet();
}

void AdvertRouter::showAdvertisement(const std::string& location) {
    debug("show advertisement:" + location);
    host_.log("Showing 3rd Party Ad");
    const std::string platform = host_.platformName();
    // These platforms return before the rating prompt is asked, so an advert shown on them does
    // not count towards it.
    if (platform == Platform::DESKTOP || platform == Platform::NOOK) {
        partners_.adverts->showPartnerAdvert();
        return;
    }
    if (ratingPromptTakesTurn()) return;
    partners_.adverts->showInterstitial(location);
}

void AdvertRouter::showRewardScreen() {
    const std::string platform = host_.platformName();
    if (platform == Platform::APPWORLD || platform == Platform::ARK) return;
    if (platform == Platform::DESKTOP) {
        partners_.localScreens->showRewards();
    } else {
        partners_.pocketChange->showRewards();
    }
}

void AdvertRouter::showShopScreen() {
    const std::string platform = host_.platformName();
    if (platform == Platform::APPWORLD || platform == Platform::ARK) {
        if (host_.showMessage) host_.showMessage(COMING_SOON);
    } else if (platform == Platform::DESKTOP) {
        partners_.localScreens->showShop();
    } else if (options_.pocketChangeShop) {
        partners_.pocketChange->showShop();
    }
    // Stands outside the platform choice, so the button action follows on every platform, also
    // where only a message or no shop was shown.
    if (options_.giftiz) partners_.giftiz->buttonAction();
}

void AdvertRouter::onAchievement(const std::string& id) {
    // The two partners are served independently: either of these ids completes the mission and is
    // still passed on to Kiip below, which receives every id.
    if (options_.giftiz && (id == GIFTIZ_LEVEL_DONE || id == GIFTIZ_MISSION_DONE)) {
        debug("gift mission complete");
        partners_.giftiz->missionComplete();
    }
    if (options_.kiip) {
        debug("Calling Kiip Achievement with:" + id);
        partners_.kiip->saveMoment(id);
    }
}

void AdvertRouter::onGameState(const std::string& state) {
    const bool mainMenu = state == STATE_MAIN_MENU;
    if (options_.giftiz) {
        if (mainMenu) debug("Showing Giftiz Overlay");
        // Called for each state, with false for all but the main menu, so leaving the menu takes
        // the overlay down again.
        partners_.giftiz->overlayShown(mainMenu);
    }
    debug(std::string("Gramble state:") + (options_.gramble ? "true" : "false"));
    if (options_.gramble) {
        if (mainMenu) debug("Showing Gramble Overlay");
        partners_.gramble->overlayShown(mainMenu);
    }
}

void AdvertRouter::onCustomCommand(const std::string& name) {
    const auto command = customCommandNamed(name);
    if (!command) return;
    switch (*command) {
        case CustomCommand::PostOnWall:
            partners_.socialShare->postOnWall();
            break;
        case CustomCommand::InviteFriend:
            partners_.socialShare->inviteFriend();
            break;
        case CustomCommand::Show3rdPartyAd:
            // Takes the same route as any other advert, so the rating prompt can displace this one
            // too.
            showAdvertisement(Location::GAME_END_SCREEN);
            break;
        case CustomCommand::ShowCrossPromotion:
            if (options_.crossPromotion) partners_.crossPromotion->show();
            break;
        case CustomCommand::ExecuteCrossPromotion:
            if (options_.crossPromotion) partners_.crossPromotion->execute();
            break;
        case CustomCommand::IncrementRatePrompt:
            if (options_.ratingPrompt) partners_.ratingPrompt->countEvent();
            break;
    }
}

void AdvertRouter::shutdownBanner() {
    // Makes repeated calls harmless: the partner is told only when a banner is up, and the flag is
    // then cleared.
    if (!bannerShown_) return;
    partners_.adverts->shutdownBanner();
    bannerShown_ = false;
}

void AdvertRouter::showBanner(double x, double y) {
    if (options_.internalWithThirdParty) {
        const double now = rt::Loop::instance().now();
        // The gap must be exceeded, not just reached. The time is stored after each attempt, even
        // when the rating prompt took the turn and no interstitial was requested.
        if (now - lastInternalAdAt_ > INTERNAL_AD_GAP_MS) {
            showAdvertisement(Location::SYNCED_WITH_INTERNAL);
            lastInternalAdAt_ = now;
        } else {
            debug("Ad already shown within the last 45 seconds.");
        }
    }
    // The old banner goes first, so a repeated request replaces it instead of adding a second one.
    shutdownBanner();
    debug("showing ad");
    const auto [gameX, gameY] = host_.gamePosition();
    // Game coordinates to stage coordinates; a coordinate that is no number is 0.
    auto whole = [](double v) { return std::isfinite(v) ? int(std::trunc(v)) : 0; };
    // Keeps the partner's answer: if it reports no banner, later shutdownBanner and nextBanner
    // calls do nothing.
    bannerShown_ = partners_.adverts->showBanner(whole(x) + int(gameX), whole(y) + int(gameY));
    // Without this setting a banner request leaves the overlay alone. Its position is handed on as
    // read, without the game's offset.
    if (auto pco = ALSettings::getPosition(SettingKey::PCO)) {
        // The overlay is made on first use; later requests show it again.
        if (!pocketChangeOverlayMade_) debug("Getting ready to create pc overlay");
        pocketChangeOverlayMade_ = true;
        partners_.pocketChange->showOverlay(pco->first, pco->second);
    }
}

// The overlay is hidden even when no banner is up, whereas onGameShutdown takes down only the
// banner.
void AdvertRouter::removeBanner() {
    shutdownBanner();
    partners_.pocketChange->hideOverlay();
}

void AdvertRouter::nextBanner() {
    if (bannerShown_) partners_.adverts->nextBanner();
}

void AdvertRouter::onGameShutdown() { shutdownBanner(); }

std::shared_ptr<IBannerArea> AdvertRouter::makeBannerArea(const std::string& gameId) {
    return partners_.adverts->makeBannerArea(gameId);
}

}  // namespace host
