/*
 * Sends a newsletter subscription as one HTTP request and hands the parsed reply to an optional
 * callback. The server address comes from the host's configuration; without one, a flag in the
 * engine context keeps the warning to a single line.
 */
#include "engine/externalAPIs/GameDataAPI.h"

#include "engine/Context.h"
#include "host/vtgameapi/VTGameAPI.h"
#include "runtime/core/Log.h"
#include "runtime/data/Json.h"
#include "runtime/net/Http.h"

namespace engine {
namespace {

// Held by the engine context, so a new context warns again.
struct GameDataSlot {
    bool noServerLogged = false;
};

GameDataSlot& slot() { return Context::current().slot<GameDataSlot>(); }

// Calls the callback if there is one. Exceptions stop here, so they do not travel into the HTTP
// code that delivered the reply.
void answer(const GameDataAPI::Callback& callback, const rt::Value& reply) {
    if (!callback) return;
    try {
        callback(reply);
    } catch (...) {
        // The game's own handler: its errors stay with it.
    }
}

}  // namespace

bool GameDataAPI::subscribe(const std::string& gameId, const std::string& email,
                            const std::string& name, const std::string& context,
                            Callback callback) {
    // An unset variable counts as an empty address. Trailing slashes are then removed, so that
    // joining the path does not double them.
    std::string base = vtgameapi::VTGameAPI::getConfigVariable(SERVER_VARIABLE).value_or("");
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) {
        if (!slot().noServerLogged) {
            slot().noServerLogged = true;
            rt::logWarn(
                "GameDataAPI: the host gives no game-data server; subscriptions are not sent");
        }
        return false;
    }
    rt::HttpRequest request;
    request.url = base + "/api/subscribe";
    request.query = {{"game_id", gameId}, {"email", email}};
    if (!name.empty()) request.query.emplace_back("name", name);
    request.query.emplace_back("context", context);
    // The address alone: the query holds the player's e-mail.
    const std::string where = request.url;
    // The response handler keeps copies of the callback and the address, since the request is
    // moved away and this function may return first.
    rt::Http::send(std::move(request), [callback, where](const rt::HttpResponse& r) {
        // Both a failed transfer and a status outside 200 to 299 count as failure; a 404 logs
        // "HTTP status 404", a failed transfer logs its own error text.
        if (!r.ok || r.status < 200 || r.status > 299) {
            rt::logWarn("GameDataAPI: the subscription to " + where +
                        " failed: " + (r.ok ? "HTTP status " + std::to_string(r.status) : r.error));
            answer(callback, rt::Value(rt::ValueMap{{"error", rt::Value(FAILED)}}));
            return;
        }
        auto reply = rt::Json::parse(r.body);
        // A body that does not parse as JSON ends here without a call to the callback.
        if (!reply) return;
        if (reply->isObject() && reply->object().count("error"))
            rt::logWarn("GameDataAPI: the server refused the subscription: " +
                        reply->object().at("error").toText());
        // A refusal by the server is logged above, yet its reply still goes to the callback like
        // any other.
        answer(callback, *reply);
    });
    // True means the request was handed over, not that the server accepted it.
    return true;
}

}  // namespace engine
