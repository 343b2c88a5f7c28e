/*
 * Links a game with the program hosting it, over one class-level state that is made on first use
 * and dropped by resetClass. Host messages reach the game's listeners through onContainerMessage,
 * commands go out through containerDispatch to the callback the host bound, and direct calls look
 * up a named method on the host's wrapper object through apiCall. The game calls create, adds its
 * listeners and then calls gameReady; the host calls containerReady before or after that. Commands
 * throw until the host has bound its callback, whereas a direct call to a method the host lacks
 * gives an empty value.
 */
#include "host/vtgameapi/VTGameAPI.h"

#include <algorithm>

#include "host/vtgameapi/CoinsAPI.h"
#include "host/vtgameapi/GamedataAPI.h"
#include "host/vtgameapi/InsightsAPI.h"
#include "host/vtgameapi/events/VTGameEvent.h"
#include "runtime/core/Log.h"

namespace vtgameapi {
namespace {

// The class-level state of one load of the module.
struct ClassState {
    rt::Value platform;
    rt::Value playerName{VTGameAPI::PLAYER_NAME_NOT_SET};
    rt::Value wrapperAPI;
    bool gameHandlesBackButton = false;
    // Null until create() makes it, unlike coins and insights, which exist as long as the state
    // does.
    std::unique_ptr<GamedataAPI> gamedata;
    CoinsAPI coins;
    InsightsAPI insights;
    // This flag and containerReady may be set in either order; the handshake waits for both.
    bool gameReady = false;
    bool containerReady = false;
    rt::Value containerCallback;
    // Filled by create() and emptied by dispose(), which leaves the flags and values around it as
    // they are.
    std::shared_ptr<VTGameAPI> instance;
    // True only while create() runs the constructor.
    bool creating = false;
    // Functions handed to the host hold this weakly; cut when the load goes.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

// A plain pointer, never a static object: the engine's per-load context may
// reset the class from its own destructor while the module's statics go.
ClassState* g_state = nullptr;

// Makes the state on first use, so the host can set values or bind its callback before the game
// has made its API. Code that may run while a load is going tests g_state itself, since a call
// here would make a new state.
ClassState& state() {
    if (!g_state) g_state = new ClassState();
    return *g_state;
}

// Frees the class state as the library closes when no load took charge of
// it (the game stopped its start-up before making its API, yet the host
// had set its values). Made at load, before the engine's context, so it
// goes after the context has had its own say.
struct ReleaseAtClose {
    ~ReleaseAtClose() { VTGameAPI::resetClass(); }
} g_releaseAtClose;

// Message texts and the events they become; anything else is dropped.
const char* eventFor(const std::string& message) {
    // Only the platform message has a text that differs from its event's constant; the other rows
    // map an event name to itself.
    static const std::pair<const char*, const char*> table[] = {
        {VTGameAPI::MSG_SET_PLATFORM, VTGameEvent::SETTING_PLATFORM},
        {VTGameEvent::GAME_PAUSING, VTGameEvent::GAME_PAUSING},
        {VTGameEvent::GAME_RESUMED, VTGameEvent::GAME_RESUMED},
        {VTGameEvent::GAME_QUITTING, VTGameEvent::GAME_QUITTING},
        {VTGameEvent::MORE_GAMES_SHOWING, VTGameEvent::MORE_GAMES_SHOWING},
        {VTGameEvent::MORE_GAMES_DISMISSED, VTGameEvent::MORE_GAMES_DISMISSED},
        {VTGameEvent::USER_PRESSED_BACK_BUTTON, VTGameEvent::USER_PRESSED_BACK_BUTTON},
        {VTGameEvent::PROFILE_CHANGED, VTGameEvent::PROFILE_CHANGED},
    };
    for (const auto& [msg, event] : table)
        if (message == msg) return event;
    return nullptr;
}

}  // namespace

VTGameAPI::VTGameAPI(rt::Stage* stage, std::string gameId)
    : stage_(stage), gameId_(std::move(gameId)) {
    // make_shared needs a constructor it can reach, so this check keeps others from using it:
    // outside create() the flag is false and construction throws.
    if (!state().creating) throw VTGameAPIError(ERR_CREATE_ONLY);
}

VTGameAPI::~VTGameAPI() = default;

void VTGameAPI::resetClass() {
    // The listeners added through the API go with the load.
    if (g_state) dispose();
    // Detach first: the instance's destructor must find a valid class.
    std::unique_ptr<ClassState> old(g_state);
    g_state = nullptr;
    old.reset();
}

// --- class-level values

rt::Value VTGameAPI::platform() { return state().platform; }
void VTGameAPI::setPlatform(const rt::Value& name) { state().platform = name; }
rt::Value VTGameAPI::playerName() { return state().playerName; }
void VTGameAPI::setPlayerName(const rt::Value& name) { state().playerName = name; }
rt::Value VTGameAPI::wrapperAPI() { return state().wrapperAPI; }
void VTGameAPI::setWrapperAPI(const rt::Value& host) { state().wrapperAPI = host; }
bool VTGameAPI::gameHandlesBackButton() { return state().gameHandlesBackButton; }
void VTGameAPI::setGameHandlesBackButton(bool handles) { state().gameHandlesBackButton = handles; }
GamedataAPI* VTGameAPI::gamedata() { return state().gamedata.get(); }
CoinsAPI& VTGameAPI::coins() { return state().coins; }
InsightsAPI& VTGameAPI::insights() { return state().insights; }

// --- creation and the handshake

std::shared_ptr<VTGameAPI> VTGameAPI::create(rt::Stage* stage, const std::string& gameId) {
    auto& s = state();
    if (s.instance) throw VTGameAPIError(ERR_ALREADY_INITIALIZED);
    s.creating = true;
    try {
        s.instance = std::make_shared<VTGameAPI>(stage, gameId);
    } catch (...) {
        // The flag must fall on failure too, or a later direct construction would pass the
        // constructor's check.
        s.creating = false;
        throw;
    }
    s.creating = false;
    // Replaces any platform the host set before this point.
    s.platform = PLATFORM_PENDING;
    s.gamedata = std::make_unique<GamedataAPI>();
    return s.instance;
}

std::shared_ptr<VTGameAPI> VTGameAPI::getInstance() {
    // Never makes the class state: this is asked while a load is going, too.
    auto instance = g_state ? g_state->instance : nullptr;
    if (!instance) throw VTGameAPIError(ERR_NOT_INITIALIZED);
    return instance;
}

void VTGameAPI::gameReady() {
    getInstance();
    auto& s = state();
    // A repeated call does nothing. The flag is set before the handshake, so host messages that
    // arrive during it are already let through.
    if (s.gameReady) return;
    s.gameReady = true;
    if (s.containerReady) completeHandshake();
}

// Needs no instance. If the host binds first, the callback just waits here and gameReady()
// completes the link; if the game was ready first, the handshake runs now. Binding again replaces
// the callback and, once the game is ready, repeats the handshake with the new one.
void VTGameAPI::containerReady(const rt::Value& callback) {
    auto& s = state();
    s.containerCallback = callback;
    s.containerReady = true;
    if (s.gameReady) completeHandshake();
}

// The game's listeners hear of the link before the host hears the game is ready.
void VTGameAPI::completeHandshake() {
    // This copy keeps the object alive if a listener disposes the API during the dispatch, since
    // gameId_ is read afterwards.
    auto instance = state().instance;
    if (!instance) {
        rt::logWarn("VTGameAPI: the host bound the link after the game's API was disposed");
        return;
    }
    VTGameEvent ready(VTGameEvent::CONTAINER_READY);
    instance->dispatchEvent(ready);
    containerDispatch(CMD_GAME_READY, instance->gameId_);
}

void VTGameAPI::onContainerMessage(const std::string& type, const rt::ValueList& args) {
    rt::trace("on container message:" + type + "/" + std::to_string(args.size()));
    // Reads g_state directly so that a stray message never creates the state. Messages that come
    // before gameReady() are dropped, not queued.
    if (!g_state || !g_state->gameReady) {
        rt::trace("container msg ignored, game not ready.");
        return;
    }
    const char* event = eventFor(type);
    if (!event) return;
    auto instance = g_state->instance;
    if (!instance) return;  // disposed: nobody is listening any more
    VTGameEvent e(event);
    instance->dispatchEvent(e);
}

void VTGameAPI::dispose() {
    if (!g_state) return;
    auto& s = *g_state;
    // Holding the instance here lets the records lock their weak pointers to it and keeps it alive
    // until the end of the function. With no instance a second dispose() returns early.
    auto instance = s.instance;
    if (!instance) return;
    auto records = std::move(instance->records_);
    instance->records_.clear();
    // Newest first. A listener added twice has two records but one registration; the second record
    // then finds nothing left to remove.
    for (auto it = records.rbegin(); it != records.rend(); ++it) it->dispose();
    s.instance.reset();
    // Replies the host still holds are for a game that has gone.
    s.alive = std::make_shared<int>(0);
}

// --- listeners

void VTGameAPI::addEventListener(const std::string& type, const Listener& listener, bool useCapture,
                                 int priority, bool /*weak*/) {
    if (!listener) return;
    // A record is added on every call, a registration only for a new combination of type, function
    // and capture. Adding the same listener twice gives two records and one registration, and the
    // priority of the second call has no effect.
    records_.emplace_back(weak_from_this(), type, listener, useCapture);
    Key key{type, listener.get(), useCapture};
    if (registered_.count(key)) return;
    // Held weakly: the records and the caller own the function.
    std::weak_ptr<const std::function<void(rt::Event&)>> weakFn = listener;
    registered_[key] = rt::EventDispatcher::addEventListener(
        type,
        [weakFn](rt::Event& e) {
            // The locked pointer keeps the function alive while it runs, even if it removes
            // itself.
            if (auto fn = weakFn.lock()) (*fn)(e);
        },
        useCapture, priority);
}

// Undoes any number of equal adds at once: the single registration goes first, then all records
// that match it.
void VTGameAPI::removeEventListener(const std::string& type, const Listener& listener,
                                    bool useCapture) {
    removeSuperListener(type, listener, useCapture);
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [&](const ListenerContainer& r) {
                                      return r.equals(type, listener, useCapture);
                                  }),
                   records_.end());
}

// Drops only the dispatcher's registration and leaves records_ alone, which is why a
// ListenerContainer can call it while it is itself being disposed.
void VTGameAPI::removeSuperListener(const std::string& type, const Listener& listener,
                                    bool useCapture) {
    auto it = registered_.find(Key{type, listener.get(), useCapture});
    if (it == registered_.end()) return;
    rt::EventDispatcher::removeEventListener(it->second);
    registered_.erase(it);
}

bool VTGameAPI::isContainerReady() const { return state().containerReady; }

// --- commands

void VTGameAPI::containerDispatch(const std::string& command, const std::string& gameId,
                                  std::optional<rt::ValueList> args) {
    auto& s = state();
    // Commands are not stored for later: before the host has bound its callback they throw.
    if (!s.containerReady) throw VTGameAPIError(ERR_NOT_READY);
    rt::ValueList list = args ? std::move(*args) : rt::ValueList{};
    rt::trace("**dispatch internal:" + command);
    // A copy: the host may bind again from inside its reaction.
    rt::Value callback = s.containerCallback;
    // The host always gets three values: the command, the game id and a list, which is empty when
    // no arguments were given. Nothing is caught here, so an exception from the callback reaches
    // the caller, unlike in apiCall().
    callback.call({command, gameId, rt::Value(std::move(list))});
}

void VTGameAPI::command(const std::string& name, rt::ValueList args) {
    // Checked first, so without an instance the error is ERR_NOT_INITIALIZED even if the link is
    // not ready either.
    auto instance = getInstance();
    containerDispatch(name, instance->gameId_, std::move(args));
}

void VTGameAPI::log(const std::string& text) { command(CMD_LOG, {text}); }
void VTGameAPI::setFrameRate(double rate) { command(CMD_SET_FRAME_RATE, {rate}); }
void VTGameAPI::setStageQuality(const std::string& quality) {
    command(CMD_SET_STAGE_QUALITY, {quality});
}
void VTGameAPI::changeProfile() { command(CMD_CHANGE_PROFILE); }
void VTGameAPI::openAppPurchasePage(const std::string& package) {
    // The static form finds the instance and leaves the work to the member function below.
    getInstance()->openAppPurchagePage(package);
}
void VTGameAPI::showAd(double x, double y) { command(CMD_SHOW_AD, {x, y}); }
void VTGameAPI::removeAd() { command(CMD_REMOVE_AD); }
void VTGameAPI::showNextAd() { command(CMD_SHOW_NEXT_AD); }
void VTGameAPI::customCommand(const std::string& name) { command(CMD_CUSTOM_COMMAND, {name}); }
void VTGameAPI::showMoreGames() { command(CMD_SHOW_MORE_GAMES); }
void VTGameAPI::requestPause() { command(CMD_PAUSE_GAME); }
void VTGameAPI::requestResume() { command(CMD_RESUME_GAME); }
void VTGameAPI::requestQuit() { command(CMD_QUIT_GAME); }

// A member, so it uses its own gameId_ and does not look up the instance; the link must still be
// ready.
void VTGameAPI::showLeaderboard(const std::string& id) {
    containerDispatch(CMD_SHOW_LEADERBOARD, gameId_, rt::ValueList{id});
}

void VTGameAPI::openAppPurchagePage(const std::string& package) {
    containerDispatch(CMD_OPEN_APP_PURCHASE_PAGE, gameId_, rt::ValueList{package});
}

void VTGameAPI::submitStat(const std::string& name, std::int32_t value, bool flag,
                           const std::string& type) {
    // Checked before the dispatch, so a wrong type throws even when the link is not ready, and the
    // host never receives it.
    if (type != STAT_TYPE_MAX && type != STAT_TYPE_MIN && type != STAT_TYPE_REPLACE)
        throw VTGameAPIError(ERR_STAT_TYPE);
    containerDispatch(CMD_RECEIVE_STAT, gameId_, rt::ValueList{name, value, flag, type});
}

// --- direct calls

rt::Value VTGameAPI::apiCall(const std::string& name, const rt::ValueList& args) {
    // Copies: the host may rebind or unbind from inside its own method.
    rt::Value host = state().wrapperAPI;
    // A missing host object, a missing member, a member that is not a function and a call that
    // throws all end in the same empty value. Callers cannot tell them apart; only the throwing
    // call leaves a trace line.
    if (!host.isObject()) return {};
    const auto& members = host.object();
    auto it = members.find(name);
    if (it == members.end() || !it->second.isCallback()) return {};
    rt::Value method = it->second;
    try {
        return method.call(args);
    } catch (const std::exception& e) {
        rt::trace("VTGameAPI: host method " + name + " failed: " + e.what());
    } catch (...) {
        rt::trace("VTGameAPI: host method " + name + " failed");
    }
    return {};
}

// Any reply that is not a flag counts as false, so a number or a text is not converted.
bool VTGameAPI::flagCall(const std::string& name, const rt::ValueList& args) {
    rt::Value r = apiCall(name, args);
    return r.isFlag() && r.toBool();
}

// An empty text from the host is still a value; nullopt means the reply was not text.
std::optional<std::string> VTGameAPI::textCall(const std::string& name, const rt::ValueList& args) {
    rt::Value r = apiCall(name, args);
    if (!r.isText()) return std::nullopt;
    return r.text();
}

// Wraps a function for the host so that it runs only while the present token lives. A value that
// is not a function is returned unchanged, so optional callbacks can be passed without a check.
rt::Value VTGameAPI::guardCallback(const rt::Value& fn) {
    if (!fn.isCallback()) return fn;
    // Weak on purpose: a strong copy inside the wrapper would keep the token alive and the guard
    // would never trip.
    std::weak_ptr<int> alive = state().alive;
    return rt::Value(rt::Callback([alive, fn](const rt::ValueList& args) -> rt::Value {
        if (!alive.lock()) {
            rt::trace("VTGameAPI: a reply for a game that has gone was dropped");
            return {};
        }
        return fn.call(args);
    }));
}

bool VTGameAPI::isPackageInstalled(const std::string& id) {
    // Called for its exception alone: without an instance the host is not asked. This and the
    // direct calls below do not need containerReady, as they go through the wrapper object and not
    // the bound callback.
    getInstance();
    rt::trace(std::string("[VTGameAPI] Checking if package is installed: ") + id);
    return flagCall(HOST_IS_PACKAGE_INSTALLED, {id});
}

bool VTGameAPI::usingGameServices() {
    getInstance();
    return flagCall(HOST_USING_GAME_SERVICES, {});
}

// Throws without an instance, but gives nullopt when the host has no name to offer.
std::optional<std::string> VTGameAPI::getGameServicesName() {
    getInstance();
    return textCall(HOST_GET_GAME_SERVICES_NAME, {});
}

void VTGameAPI::displayScoreboard(const std::string& board) {
    getInstance();
    apiCall(HOST_DISPLAY_SCOREBOARD, {board});
}

void VTGameAPI::hideScoreboard() {
    getInstance();
    apiCall(HOST_HIDE_SCOREBOARD, {});
}

// No result comes back: a host without this method leaves the score unsent, and the caller is not
// told.
void VTGameAPI::submitScore(const std::string& board, double score, const std::string& data) {
    getInstance();
    apiCall(HOST_SUBMIT_SCORE, {board, score, data});
}

void VTGameAPI::grantAchievement(const std::string& id) {
    getInstance();
    apiCall(HOST_GRANT_ACHIEVEMENT, {id});
}

void VTGameAPI::showAchievements() {
    getInstance();
    apiCall(HOST_SHOW_ACHIEVEMENTS, {});
}

// False can mean that the achievement is not held or that the host could not answer.
bool VTGameAPI::hasAchievement(const std::string& id) {
    getInstance();
    return flagCall(HOST_HAS_ACHIEVEMENT, {id});
}

void VTGameAPI::initChartBoost(const std::string& a, const std::string& b) {
    getInstance();
    apiCall(HOST_INIT_CHART_BOOST, {a, b});
}

void VTGameAPI::chartBoostShowInterstitial(const std::string& location) {
    getInstance();
    apiCall(HOST_CHART_BOOST_SHOW_INTERSTITIAL, {location});
}

void VTGameAPI::chartBoostShowMoreApps() {
    getInstance();
    apiCall(HOST_CHART_BOOST_SHOW_MORE_APPS, {});
}

void VTGameAPI::show3rdPartyAd(const std::string& location, const std::string& second) {
    getInstance();
    apiCall(HOST_SHOW_ADVERTISEMENT, {location, second});
}

// The path is handed to the host as given; callers must be ready for nullopt.
std::optional<std::string> VTGameAPI::getFilePath(const std::string& path) {
    getInstance();
    return textCall(HOST_GET_FILE_PATH, {path});
}

std::optional<std::string> VTGameAPI::getConfigVariable(const std::string& name) {
    getInstance();
    return textCall(HOST_GET_CONFIG_VARIABLE, {name});
}

void VTGameAPI::initPocketChange(const std::string& appId) {
    getInstance();
    apiCall(HOST_INIT_POCKET_CHANGE, {appId});
}

void VTGameAPI::showRewardScreen() {
    getInstance();
    apiCall(HOST_SHOW_REWARD_SCREEN, {});
}

void VTGameAPI::showShopScreen() {
    getInstance();
    apiCall(HOST_SHOW_SHOP_SCREEN, {});
}

void VTGameAPI::showMorePocketChangeGames() {
    getInstance();
    apiCall(HOST_SHOW_MORE_POCKET_CHANGE_GAMES, {});
}

// Both texts are passed on in the given order without being checked.
void VTGameAPI::showRewardsOverlay(const std::string& a, const std::string& b) {
    getInstance();
    apiCall(HOST_SHOW_REWARDS_OVERLAY, {a, b});
}

void VTGameAPI::hideRewardsOverlay() {
    getInstance();
    apiCall(HOST_HIDE_REWARDS_OVERLAY, {});
}

}  // namespace vtgameapi
