/*
 * Connects the engine to the host API in both directions. The constructor creates the link,
 * registers handlers for host messages and only then reports the game ready. The container-ready
 * message copies host values into game variables and starts the game, at once if the preloader has
 * finished or else from a polling timer. Going the other way, doAction looks an action name up in
 * a table and runs the matching handler, which works through VTGameAPI, game variables or the
 * subscriber. The subscriber and the standalone quit callback live in a slot of the engine
 * context, so they can be set before an adapter exists.
 */
#include "engine/externalAPIs/ExternalTabletAPI.h"

#include <cmath>
#include <map>

#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/Preloader.h"
#include "engine/core/ActionManager.h"
#include "engine/core/DataXML.h"
#include "host/vtgameapi/GamedataAPI.h"
#include "host/vtgameapi/VTGameAPI.h"
#include "host/vtgameapi/events/VTGameEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/Timer.h"
#include "runtime/display/DisplayObject.h"

namespace engine {
namespace {

using vtgameapi::VTGameAPI;
using vtgameapi::VTGameEvent;
using Args = std::vector<std::string>;

// Host configuration variables copied into the game variables of the same name.
constexpr const char* HOST_CONFIG_VARIABLES[] = {"showLeaderboardButtons", "showLanternquay",
                                                 "showTillerbay", "showGiftizButtons"};

// Offer names and the statistics they log.
const std::map<std::string, std::int32_t> SHOW_OFFER_STATS = {
    {"mainMenuOffer", 20}, {"winOffer", 21}, {"storyOffer", 22}};
// The keys differ from those of the map above, so each promo command logs only for its own kind of
// offer name: "winOffer" logs 21 when shown, "winOfferExecute" logs 24 when executed.
const std::map<std::string, std::int32_t> EXECUTE_OFFER_STATS = {
    {"mainMenuOfferExecute", 23}, {"winOfferExecute", 24}, {"storyOfferExecute", 25}};

// Values of the game variable currentMenuScreen that onBackButton handles specially; any other
// value counts as being inside the game.
constexpr const char* MENU_ROOT = "root";
constexpr const char* MENU_SURVIVAL = "survival";

// The game's side of the link belongs to this load: when the engine's
// context goes, so does the class state.
struct HostLinkSlot {
    // Empty until setSubscriber is called; saveEmail tests it before use.
    ExternalTabletAPI::Subscriber subscriber;
    // Doubles as the mode flag: doAction takes a non-empty function to mean that the game runs
    // without a host.
    std::function<void()> standaloneQuit;
    ~HostLinkSlot() { VTGameAPI::resetClass(); }
};

// Looked up on each use and not cached, so the slot is the one of the context that is current at
// the time of the call.
HostLinkSlot& link() { return Context::current().slot<HostLinkSlot>(); }

// Runs one of the engine's own actions, the way host messages reach the game.
void act(const char* action) { ActionManager::doAction(action); }

// The platform arrives as a generic value; anything that is not text becomes an empty string.
std::string platformText() {
    rt::Value p = VTGameAPI::platform();
    return p.isText() ? p.text() : std::string();
}

}  // namespace

// Replaces an earlier subscriber; an empty function makes saveEmail log a warning in place of a
// subscription.
void ExternalTabletAPI::setSubscriber(Subscriber subscriber) {
    link().subscriber = std::move(subscriber);
}

// Passing an empty function switches doAction back to its hosted behaviour, where host errors
// reach the caller.
void ExternalTabletAPI::runStandalone(std::function<void()> quit) {
    link().standaloneQuit = std::move(quit);
}

// The order matters: the slot first, then the game id that create needs, then the listeners, and
// gameReady last, because the container-ready message may arrive inside that call.
ExternalTabletAPI::ExternalTabletAPI(Preloader& main) {
    // The result is dropped on purpose: the call makes sure the slot exists before the class state
    // that its destructor resets.
    link();
    GameState::setVar("allowResize", false);
    // Only a native width of exactly 800 moves the view's root, to x = 112; other widths leave it
    // where it is.
    if (GameState::getNumber("nativeGameWidth") == WIDE_NATIVE_WIDTH)
        main.view().setRootX(WIDE_ROOT_X);
    // The id is the fixed prefix followed by the name attribute of the gameName configuration
    // entry. saveEmail passes the same id to the subscriber.
    gameID_ =
        std::string(GAME_ID_PREFIX) + DataXML::getConfig("gameName").attribute("name").value();

    // The module's root is the view's display object where there is one.
    auto* root = dynamic_cast<rt::DisplayObject*>(&main.view());
    // A view that is not a display object has no stage to offer, so the link is then created with
    // a null one.
    VTGameAPI::create(root ? root->stage() : nullptr, gameID_);
    listen(VTGameEvent::CONTAINER_READY, &ExternalTabletAPI::onApiReady);
    // The two more-games messages are listened to but change nothing in the game.
    listen(VTGameEvent::MORE_GAMES_SHOWING, &ExternalTabletAPI::onNothing);
    listen(VTGameEvent::MORE_GAMES_DISMISSED, &ExternalTabletAPI::onNothing);
    listen(VTGameEvent::GAME_PAUSING, &ExternalTabletAPI::onGamePausing);
    listen(VTGameEvent::GAME_RESUMED, &ExternalTabletAPI::onGameResumed);
    listen(VTGameEvent::GAME_QUITTING, &ExternalTabletAPI::onGameQuitting);
    listen(VTGameEvent::SETTING_PLATFORM, &ExternalTabletAPI::onSetPlatform);
    listen(VTGameEvent::USER_PRESSED_BACK_BUTTON, &ExternalTabletAPI::onBackButton);
    listen(VTGameEvent::PROFILE_CHANGED, &ExternalTabletAPI::onProfileChanged);
    // Where the host has bound the link already, the game starts inside this call.
    VTGameAPI::gameReady();
}

// Cuts the callbacks off first, then stops the poll, then takes the listeners back from the host.
ExternalTabletAPI::~ExternalTabletAPI() {
    // From here on the weak pointers held by the listeners and the poll no longer lock, so a late
    // event does not call into an object that is being destroyed.
    alive_.reset();
    if (gameCheckTimer_) gameCheckTimer_->stop();
    try {
        auto api = VTGameAPI::getInstance();
        // The stored pairs hold the same listener objects that listen registered, which is what
        // lets the host find them.
        for (const auto& [type, listener] : listeners_) api->removeEventListener(type, listener);
    } catch (const vtgameapi::VTGameAPIError&) {
        // The host has disposed the API and its listeners with it.
    }
}

// Wraps a member function without parameters as a host listener. The event itself is dropped, so
// handlers read what they need from VTGameAPI or GameState.
void ExternalTabletAPI::listen(const char* type, void (ExternalTabletAPI::*handler)()) {
    std::weak_ptr<int> alive = alive_;
    // The raw this is used only after the weak pointer has locked, which fails once the destructor
    // has reset alive_.
    auto listener = vtgameapi::makeListener([this, alive, handler](rt::Event&) {
        if (alive.lock()) (this->*handler)();
    });
    listeners_.emplace_back(type, listener);
    VTGameAPI::getInstance()->addEventListener(type, listener);
}

// --- the link

void ExternalTabletAPI::onApiReady() {
    // A repeated ready message is ignored; otherwise startup could run twice and the player
    // variables would be reset.
    if (apiReady_) return;
    // Set before startGame, so that paths resolved and actions run during startup already go to
    // the host.
    apiReady_ = true;
    GameState::setVar("playerName", VTGameAPI::playerName());
    GameState::setVar("platform", VTGameAPI::platform());
    GameState::setVar("cheatsOn", GameState::FALSE_TEXT);
    if (GameState::isTrueText("showStartAd")) VTGameAPI::show3rdPartyAd("");
    startGame();
    for (const char* name : HOST_CONFIG_VARIABLES)
        if (auto value = VTGameAPI::getConfigVariable(name)) GameState::setVar(name, *value);
}

// Starts the game now if loading is done; otherwise polls every 100 ms until it is. A missing
// preloader counts as not loaded yet.
void ExternalTabletAPI::startGame() {
    Preloader* preloader = Preloader::REFERENCE();
    if (preloader && preloader->gameLoaded()) {
        preloader->startup();
        return;
    }
    // The tick count limits the wait: 10000 ticks of 100 ms make 1000 seconds, after which no
    // further check is made.
    gameCheckTimer_ = std::make_unique<rt::Timer>(START_POLL_MS, START_POLL_TICKS);
    std::weak_ptr<int> alive = alive_;
    gameCheckTimer_->addEventListener(rt::EventType::TIMER, [this, alive](rt::Event&) {
        if (alive.lock()) onStartTick();
    });
    gameCheckTimer_->start();
}

// One poll tick. It looks the preloader up afresh, since it may not have existed when polling
// began.
void ExternalTabletAPI::onStartTick() {
    Preloader* preloader = Preloader::REFERENCE();
    if (!preloader || !preloader->gameLoaded()) return;
    rt::trace(TRACE_TIMER_START);
    // Stopped before startup, so that no later tick can start the game a second time.
    gameCheckTimer_->stop();
    preloader->startup();
}

// Asks the host where a file is stored. The path comes back unchanged while the link is not ready,
// when the host has no stored file for it, and when the lookup fails, so the caller can use the
// result in each case.
std::string ExternalTabletAPI::resolveUpdatePath(const std::string& path) {
    if (!apiReady_) return path;
    try {
        if (auto stored = VTGameAPI::getFilePath(path)) return *stored;
    } catch (const vtgameapi::VTGameAPIError& e) {
        // A failed lookup is only logged, and control falls through to the unchanged path.
        rt::logWarn(std::string("ExternalTabletAPI: path of ") + path + " unresolved: " + e.what());
    }
    return path;
}

// --- host messages

void ExternalTabletAPI::onGamePausing() {
    // Progress is saved before the pause and sound actions run, so the save does not depend on
    // them.
    GameState::saveProgress();
    act("pauseGame");
    act("stopMusic");
    act("stopSounds");
}

// Undoes the pause and the music stop of onGamePausing; sounds that were cut off are not started
// again.
void ExternalTabletAPI::onGameResumed() {
    act("resumeGame");
    act("resumeMusic");
}

void ExternalTabletAPI::onGameQuitting() {
    act("stopMusic");
    act("stopSounds");
}

// Refreshes the variable first set in onApiReady, for a host that reports its platform later or
// changes it.
void ExternalTabletAPI::onSetPlatform() { GameState::setVar("platform", VTGameAPI::platform()); }

void ExternalTabletAPI::onProfileChanged() {
    GameState::setVar("playerName", VTGameAPI::playerName());
}

// What the button does depends on the menu: the root menu asks the host to quit, the survival menu
// ends that mode before showing the main menu, and anything else leaves the current scene for the
// main menu.
void ExternalTabletAPI::onBackButton() {
    std::string menu = GameState::getText("currentMenuScreen");
    if (menu == MENU_ROOT) {
        VTGameAPI::requestQuit();
    } else if (menu == MENU_SURVIVAL) {
        act("quitSurvival");
        act("showMainMenu");
    } else {
        // The scene and the running flag are reset before the menu is shown, so the menu's own
        // actions already see a game that has stopped.
        GameState::setVar("currentScene", 0);
        GameState::setVar("gameRunning", false);
        act("showMainMenu");
    }
}

// --- sub-commands

const std::vector<ExternalTabletAPI::SubCommand>& ExternalTabletAPI::subCommands() {
    // Built once, on first use. The names are all different, so at most one entry matches an
    // action. A new command needs its name constant, its handler and a row here.
    static const std::vector<SubCommand> table = {
        {CMD_NATURAL_WIN, &ExternalTabletAPI::naturalWin},
        {CMD_MORE_GAMES, &ExternalTabletAPI::moreGames},
        {CMD_TRACK_STAT, &ExternalTabletAPI::trackStat},
        {CMD_AUTO_SUBMIT_SCORE, &ExternalTabletAPI::autoSubmitScore},
        {CMD_SHOW_3RD_PARTY_AD, &ExternalTabletAPI::show3rdPartyAd},
        {CMD_SHOW_AD, &ExternalTabletAPI::showAd},
        {CMD_OPEN_APP_PURCHASE_PAGE, &ExternalTabletAPI::openAppPurchasePage},
        {CMD_CUSTOM_COMMAND, &ExternalTabletAPI::customCommand},
        {CMD_SHOW_TINY_VILLAGE_PROMO, &ExternalTabletAPI::showTinyVillagePromo},
        {CMD_EXECUTE_TINY_VILLAGE_PROMO, &ExternalTabletAPI::executeTinyVillagePromo},
        {CMD_CHANGE_PROFILE, &ExternalTabletAPI::changeProfile},
        {CMD_AWARD_ACHIEVEMENT, &ExternalTabletAPI::awardAchievement},
        {CMD_SAVE_EMAIL, &ExternalTabletAPI::saveEmail},
        {CMD_CHECK_LEVEL_ADS, &ExternalTabletAPI::checkLevelAds},
        {CMD_SHOW_REWARDS_SCREEN, &ExternalTabletAPI::showRewardsScreen},
        {CMD_SHOW_SHOP_SCREEN, &ExternalTabletAPI::showShopScreen},
        {CMD_SHOW_MORE_POCKET_CHANGE_GAMES, &ExternalTabletAPI::showMorePocketChangeGames},
        {CMD_SUBMIT_LEADERBOARD_SCORE, &ExternalTabletAPI::submitLeaderboardScore},
        {CMD_SHOW_LEADERBOARD, &ExternalTabletAPI::showLeaderboard},
        {CMD_REMOVE_AD, &ExternalTabletAPI::removeAd},
        {CMD_SHOW_NEXT_AD, &ExternalTabletAPI::showNextAd},
        {CMD_QUIT_GAME, &ExternalTabletAPI::quitGame},
    };
    return table;
}

// Runs the handler whose name equals the action exactly. With a host ready, or with no standalone
// quit set, a VTGameAPIError passes on to the caller. In a standalone run it is caught here.
void ExternalTabletAPI::doAction(const std::string& name, const std::string& arg,
                                 const std::vector<std::string>& more) {
    // The registry's own notices (initGame, saveGame, gameDoneLoading) match nothing.
    for (const auto& entry : subCommands()) {
        if (name != entry.name) continue;
        // Copied, so the callable stays alive through the call even if the call replaces or
        // destroys the one in the slot.
        std::function<void()> quit = link().standaloneQuit;
        if (apiReady_ || !quit) {
            (this->*entry.handler)(arg, more);
            continue;
        }
        // Handled ahead of the table's own handler, which would ask a host that does not exist.
        if (name == CMD_QUIT_GAME) {
            quit();
            continue;
        }
        try {
            (this->*entry.handler)(arg, more);
        } catch (const vtgameapi::VTGameAPIError&) {
            // insert reports true only for a name not seen before, so a command repeated during
            // play is traced once per adapter.
            if (tracedWithoutHost_.insert(name).second)
                rt::trace("ExternalTabletAPI: " + name +
                          " needs a host, and the game runs on its own");
        }
    }
}

// Sends the score as a double, unlike submitLeaderboardScore, which cuts it to a 32-bit integer
// first.
void ExternalTabletAPI::submitScore(double score, const std::string& board) {
    VTGameAPI::submitScore(board, score, "");
}

// Does nothing while the host offers no game data object, so callers need not check for one.
void ExternalTabletAPI::logStat(std::int32_t code) {
    if (auto* data = VTGameAPI::gamedata()) data->logStat(code);
}

void ExternalTabletAPI::naturalWin(const std::string&, const Args&) {
    rt::trace(TRACE_NATURAL_WIN);
    VTGameAPI::grantAchievement(CMD_NATURAL_WIN);
}

void ExternalTabletAPI::moreGames(const std::string&, const Args&) { VTGameAPI::showMoreGames(); }

// The code arrives as text and is converted to a 32-bit integer before logging.
void ExternalTabletAPI::trackStat(const std::string& code, const Args&) {
    logStat(rt::toInt32(rt::parseNumber(code)));
}

void ExternalTabletAPI::autoSubmitScore(const std::string&, const Args&) {
    submitScore(GameState::getNumber("score"), NO_LEADERBOARD);
}

void ExternalTabletAPI::show3rdPartyAd(const std::string& location, const Args&) {
    VTGameAPI::show3rdPartyAd(location);
}

// The first argument is x and the first extra one is y. Without an extra argument y is NaN, which
// marks it as not given.
void ExternalTabletAPI::showAd(const std::string& x, const Args& more) {
    double y = more.empty() ? std::nan("") : rt::parseNumber(more[0]);
    VTGameAPI::showAd(rt::parseNumber(x), y);
}

void ExternalTabletAPI::openAppPurchasePage(const std::string& package, const Args&) {
    VTGameAPI::openAppPurchasePage(package);
}

void ExternalTabletAPI::customCommand(const std::string& name, const Args&) {
    VTGameAPI::customCommand(name);
}

// An offer name outside the map logs no statistic, but the command still goes to the host. The
// host is sent the command's name, not the offer's.
void ExternalTabletAPI::showTinyVillagePromo(const std::string& offer, const Args&) {
    if (auto it = SHOW_OFFER_STATS.find(offer); it != SHOW_OFFER_STATS.end()) logStat(it->second);
    VTGameAPI::customCommand(CMD_SHOW_TINY_VILLAGE_PROMO);
}

void ExternalTabletAPI::executeTinyVillagePromo(const std::string& offer, const Args&) {
    if (auto it = EXECUTE_OFFER_STATS.find(offer); it != EXECUTE_OFFER_STATS.end())
        logStat(it->second);
    VTGameAPI::customCommand(CMD_EXECUTE_TINY_VILLAGE_PROMO);
}

void ExternalTabletAPI::changeProfile(const std::string&, const Args&) {
    VTGameAPI::changeProfile();
}

void ExternalTabletAPI::awardAchievement(const std::string& id, const Args&) {
    VTGameAPI::grantAchievement(id);
}

// Takes name and e-mail from the game variables, not from the arguments, and hands them to the
// subscriber with the game id and platform.
void ExternalTabletAPI::saveEmail(const std::string&, const Args&) {
    std::string name = GameState::getText("userName");
    std::string email = GameState::getText("userEmail");
    std::string context = platformText();
    // The thank-you text in the e-mail variable marks a form that was already handled, so pressing
    // again does not subscribe that text as an address.
    if (email == THANK_YOU) return;
    if (auto& subscribe = link().subscriber)
        subscribe(gameID_, email, name, context);
    else
        rt::logWarn("ExternalTabletAPI: no data-server client in this build; subscription dropped");
    GameState::setVar("userEmail", THANK_YOU);
    GameState::setVar("userName", THANK_YOU);
    // Run after both variables have changed, so that it works with the thank-you texts.
    act("updateToVariable");
}

// Shows an ad when the scene or the level is the last of a group of period. With the default of 3,
// indexes 2, 5 and 8 are due, because 2 + 1 = 3 divides evenly. If both are due, one ad is shown.
void ExternalTabletAPI::checkLevelAds(const std::string&, const Args&) {
    if (!GameState::isTrueText("showLevelAds")) return;
    double period = DEFAULT_AD_PERIOD;
    if (GameState::isSet("showAdRate")) period = GameState::getVar("showAdRate").toNumber();
    // A rate of 0 or one that is not a number turns level ads off.
    if (period == 0 || std::isnan(period)) return;
    auto due = [period](double index) { return std::fmod(index + 1, period) == 0; };
    if (due(GameState::getNumber("currentScene")) || due(GameState::getNumber("currentLevel")))
        VTGameAPI::show3rdPartyAd("");
}

void ExternalTabletAPI::showRewardsScreen(const std::string&, const Args&) {
    VTGameAPI::showRewardScreen();
}

void ExternalTabletAPI::showShopScreen(const std::string&, const Args&) {
    VTGameAPI::showShopScreen();
}

void ExternalTabletAPI::showMorePocketChangeGames(const std::string&, const Args&) {
    VTGameAPI::showMorePocketChangeGames();
}

// Submits the current score as an integer, then opens the same board, in that order so the
// submission is requested before the board is shown.
void ExternalTabletAPI::submitLeaderboardScore(const std::string& board, const Args&) {
    VTGameAPI::submitScore(board, rt::toInt32(GameState::getNumber("score")), "");
    VTGameAPI::displayScoreboard(board);
}

void ExternalTabletAPI::showLeaderboard(const std::string& board, const Args&) {
    VTGameAPI::displayScoreboard(board);
}

void ExternalTabletAPI::removeAd(const std::string&, const Args&) { VTGameAPI::removeAd(); }

void ExternalTabletAPI::showNextAd(const std::string&, const Args&) { VTGameAPI::showNextAd(); }

void ExternalTabletAPI::quitGame(const std::string&, const Args&) { VTGameAPI::requestQuit(); }

}  // namespace engine
