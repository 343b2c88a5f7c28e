/*
 * Sends statistics and newsletter sign-ups to the game-data server, using the ids stored by
 * init(), which must run first. logStat() and subscribe() build their pairs from the static State
 * and pass them to send(), which refuses to work before init() or without an address. For a combo
 * game, the load and unload calls also switch the current game id, so statistics sent in between
 * count for the hosted game.
 */
#include "host/apis/VTGameDataAPI.h"

#include <cmath>

#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/data/Json.h"
#include "runtime/net/Http.h"

namespace host {

namespace {

struct State {
    std::string gameId, deviceId, context;
    bool comboGame = false;
    bool initialized = false;
    // Keeps the id given to init(), so that unloadComboGame() can restore it after gameId has been
    // switched.
    std::string mainGameId;
    bool comboGameLoaded = false;
    double comboGameStarted = 0;
    bool noServerLogged = false;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void VTGameDataAPI::init(const std::string& gameId, const std::string& deviceId,
                         const std::string& context, bool comboGame) {
    State& s = state();
    s.gameId = gameId;
    s.deviceId = deviceId;
    s.context = context;
    s.comboGame = comboGame;
    s.mainGameId = gameId;
    s.initialized = true;
}

std::optional<std::string> VTGameDataAPI::serverAddress() {
    return ServerAddress::get(SettingKey::GAME_DATA_SERVER,
                              "host: no game-data server set; its requests are not sent",
                              state().noServerLogged);
}

bool VTGameDataAPI::send(const std::string& method, rt::QueryPairs pairs, Handler onSuccess,
                         Handler onError) {
    if (!state().initialized) {
        rt::logError(NOT_INITIALIZED);
        return false;
    }
    auto base = serverAddress();
    if (!base) return false;
    rt::HttpRequest request;
    request.url = *base + "/api/" + method;
    request.query = std::move(pairs);
    // Copied now because the request is moved away on the next line. It holds the address without
    // the pairs, which include the device id and perhaps an email.
    std::string where = request.url;
    rt::Http::send(std::move(request), [onSuccess, onError, where](const rt::HttpResponse& r) {
        if (!r.ok) {
            rt::logWarn("host: request to " + where + " failed: " + r.error);
            if (onError) onError(rt::Value(rt::ValueMap{{"error", rt::Value(r.error)}}));
            return;
        }
        auto reply = rt::Json::parse(r.body, where);
        if (!reply) {
            rt::logWarn("host: the reply of " + where + " is not JSON");
            return;
        }
        // The presence of "error" is enough here, even with a null value.
        if (reply->isObject() && reply->object().count("error")) {
            if (onError) onError(*reply);
            return;
        }
        if (onSuccess) onSuccess(*reply);
    });
    // True means that the request was handed over, not that the server accepted it.
    return true;
}

bool VTGameDataAPI::logStat(std::int32_t stat, const std::string& data, Handler onSuccess,
                            Handler onError) {
    const State& s = state();
    rt::QueryPairs pairs = {{"game_id", s.gameId},
                            {"device", s.deviceId},
                            {"context", s.context},
                            {"stat", std::to_string(stat)}};
    // An empty text leaves the pair out altogether instead of sending a blank one.
    if (!data.empty()) pairs.emplace_back("data", data);
    rt::trace("host: statistic " + std::to_string(stat));
    return send("logStat", std::move(pairs), std::move(onSuccess), std::move(onError));
}

bool VTGameDataAPI::subscribe(const std::string& email, const std::string& name, Handler onSuccess,
                              Handler onError) {
    const State& s = state();
    rt::QueryPairs pairs = {
        {"game_id", s.gameId}, {"device", s.deviceId}, {"context", s.context}, {"email", email}};
    if (!name.empty()) pairs.emplace_back("name", name);
    return send("subscribe", std::move(pairs), std::move(onSuccess), std::move(onError));
}

void VTGameDataAPI::comboGameLoaded(const std::string& id) {
    State& s = state();
    if (!s.comboGame) return;
    // Logged before gameId changes, so the load is counted for the main game with the hosted id as
    // its data.
    logStat(STAT_COMBOGAME_LOAD, id);
    s.gameId = id;
    s.comboGameStarted = rt::Loop::instance().now();
    s.comboGameLoaded = true;
}

void VTGameDataAPI::unloadComboGame() {
    State& s = state();
    if (!s.comboGame || !s.comboGameLoaded) return;
    std::string hosted = s.gameId;
    // The main id must be back before logStat() reads it, so the unload is counted for the main
    // game too. The hosted id was saved above for the data.
    s.gameId = s.mainGameId;
    s.comboGameLoaded = false;
    // The play time is cut to whole seconds: a start at 2000.2 and an end at 61500.7 give 59500
    // ms, so a hosted game "abc" is logged as "abc,59".
    std::int32_t ms = rt::toInt32(std::trunc(rt::Loop::instance().now() - s.comboGameStarted));
    logStat(STAT_COMBOGAME_UNLOAD, hosted + "," + std::to_string(ms / 1000));
}

const std::string& VTGameDataAPI::gameId() { return state().gameId; }
const std::string& VTGameDataAPI::deviceId() { return state().deviceId; }
const std::string& VTGameDataAPI::context() { return state().context; }
bool VTGameDataAPI::comboGame() { return state().comboGame; }
bool VTGameDataAPI::initialized() { return state().initialized; }
void VTGameDataAPI::reset() { state() = State{}; }

}  // namespace host
