/*
 * Keeps the device's currency account in one static State and talks to the server through send(),
 * which checks a reply before giving it to a handler. Login comes first: its reply supplies the
 * auth hash and device id that the balance, app and currency requests carry, and these return
 * silently while logged out. Login itself and the schema request need no account. Replies pass
 * through updateBalance() and updateApps(), which change the cached state and then run the change
 * callbacks. The getters read that cache and send nothing.
 */
#include "host/apis/VTCoinsAPI.h"

#include <algorithm>
#include <utility>

#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "runtime/core/Log.h"
#include "runtime/data/Json.h"
#include "runtime/net/Http.h"

namespace host {

namespace {

constexpr const char* METHOD_LOGIN = "loginFromDevice";
constexpr const char* METHOD_BALANCE = "balance";
constexpr const char* METHOD_GRANT = "grantCurrency";
constexpr const char* METHOD_SPEND = "spendCurrency";
constexpr const char* METHOD_INSTALLED_APPS = "getInstalledApps";
constexpr const char* METHOD_GRANT_APP_INSTALL = "grantAppInstall";
constexpr const char* METHOD_CURRENCY_SCHEMAS = "getCurrencySchemas";

struct State {
    bool loggedIn = false;
    std::string auth, username, deviceId;
    rt::Value userObject;
    std::int32_t gameId = 1;
    std::map<std::string, rt::Value> balance;
    std::vector<std::string> apps;
    std::map<std::string, VTCoinsAPI::CurrencySchema> currencies;
    VTCoinsAPI::Handler onAuth;
    std::function<void()> onBalanceChange;
    std::function<void()> onAppsChange;
    bool noServerLogged = false;
};

State& state() {
    static State s;
    return s;
}

// A member read as text; "" when absent or null.
std::string textOf(const rt::Value& object, const std::string& name) {
    if (!object.isObject()) return "";
    auto it = object.object().find(name);
    if (it == object.object().end() || it->second.isNone()) return "";
    return it->second.toText();
}

// Gives a none value both for a missing member and for something that is not an object, so callers
// need a single isNone() test. Unlike textOf, it keeps the value's own type.
rt::Value memberOf(const rt::Value& object, const std::string& name) {
    if (!object.isObject()) return {};
    auto it = object.object().find(name);
    return it == object.object().end() ? rt::Value() : it->second;
}

// Has the same shape as an error reply from the server, so a failure handler reads "error" in
// either case.
rt::Value failure(const std::string& error) {
    return rt::Value(rt::ValueMap{{"error", rt::Value(error)}});
}

}  // namespace

std::optional<std::string> VTCoinsAPI::serverAddress() {
    return ServerAddress::get(SettingKey::COINS_SERVER,
                              "host: no coins server set; its requests are not sent",
                              state().noServerLogged);
}

void VTCoinsAPI::send(const std::string& method, rt::QueryPairs pairs, Handler onSuccess,
                      Handler onFailure) {
    auto base = serverAddress();
    if (!base) return;
    rt::HttpRequest request;
    request.url = *base + "/api/" + method;
    // The server expects the "?" even when there is nothing after it.
    if (pairs.empty()) request.url += "?";
    // Values are encoded: they come from the game, the server and the device,
    // and none of them may add or change a pair.
    request.query = std::move(pairs);
    // The address alone: the query holds the account's auth hash.
    std::string where = *base + "/api/" + method;
    rt::trace("host: coins request " + method);
    rt::Http::send(std::move(request), [onSuccess, onFailure, where](const rt::HttpResponse& r) {
        // A reply can arrive and still be a failure: status 500 has r.ok set, and the handler then
        // gets {"error": "HTTP status 500"}.
        if (!r.ok || r.status < 200 || r.status > 299) {
            std::string error = r.ok ? "HTTP status " + std::to_string(r.status) : r.error;
            rt::logWarn("host: request to " + where + " failed: " + error);
            if (onFailure) onFailure(failure(error));
            return;
        }
        auto reply = rt::Json::parse(r.body, where);
        if (!reply) {
            rt::logWarn("host: the reply of " + where + " is not JSON");
            return;
        }
        // A null "error" counts as no error. A list has no members at all, so list replies such as
        // the balance pass on to onSuccess.
        if (!memberOf(*reply, "error").isNone()) {
            if (onFailure) onFailure(*reply);
            return;
        }
        if (onSuccess) onSuccess(*reply);
    });
}

void VTCoinsAPI::loginFromDevice(const std::string& device, std::int32_t gameId) {
    // Stored before the reply arrives, so it holds even if the login fails; grants and spends send
    // it as game_id.
    state().gameId = gameId;
    send(METHOD_LOGIN, {{"device", device}},
         [](const rt::Value& reply) {
             State& s = state();
             s.loggedIn = true;
             s.auth = textOf(reply, "auth_hash");
             s.username = textOf(reply, "username");
             // Later requests identify the device by the id the server returned, not by the one
             // passed in.
             s.deviceId = textOf(reply, "device_id");
             s.userObject = reply;
             // The account fields are filled in by now, so the handler can read them, but this
             // login's balance and app list have not been requested yet. If the handler calls
             // reset(), the two requests below stop at their loggedIn check.
             if (auto onAuth = s.onAuth) onAuth(reply);
             requestBalance();
             getInstalledApps();
         },
         {});
}

void VTCoinsAPI::requestBalance() {
    const State& s = state();
    if (!s.loggedIn) return;
    send(METHOD_BALANCE, {{"device", s.deviceId}, {"auth", s.auth}},
         [](const rt::Value& reply) { updateBalance(reply); }, {});
}

// Shared path of grants and spends, which differ only in the method name. While logged out it
// returns without calling either handler. The amount is sent as given, with no check of its sign
// or range.
void VTCoinsAPI::changeCurrency(const std::string& method, const std::string& currency,
                                std::int32_t amount, const std::string& reason,
                                const std::string& trigger, Handler onSuccess, Handler onFailure) {
    const State& s = state();
    if (!s.loggedIn) return;
    send(
        method,
        {{"device", s.deviceId},
         {"auth", s.auth},
         {"currency", currency},
         {"amount", std::to_string(amount)},
         {"reason", reason},
         {"trigger", trigger},
         {"game_id", std::to_string(s.gameId)}},
        [onSuccess](const rt::Value& reply) {
            // This only starts the refresh, so the handler called next should not count on
            // balance() showing the new amount.
            requestBalance();
            if (onSuccess) onSuccess(reply);
        },
        [onFailure](const rt::Value& details) {
            // A refused change also refreshes the balance, because the refusal may mean that the
            // cached amount is out of date.
            requestBalance();
            if (onFailure) onFailure(details);
        });
}

void VTCoinsAPI::grantCurrency(const std::string& currency, std::int32_t amount,
                               const std::string& reason, const std::string& trigger,
                               Handler onSuccess, Handler onFailure) {
    changeCurrency(METHOD_GRANT, currency, amount, reason, trigger, std::move(onSuccess),
                   std::move(onFailure));
}

void VTCoinsAPI::spendCurrency(const std::string& currency, std::int32_t amount,
                               const std::string& reason, const std::string& trigger,
                               Handler onSuccess, Handler onFailure) {
    changeCurrency(METHOD_SPEND, currency, amount, reason, trigger, std::move(onSuccess),
                   std::move(onFailure));
}

void VTCoinsAPI::getInstalledApps() {
    const State& s = state();
    if (!s.loggedIn) return;
    send(METHOD_INSTALLED_APPS, {{"device", s.deviceId}, {"auth", s.auth}},
         [](const rt::Value& reply) { updateApps(reply); }, {});
}

void VTCoinsAPI::grantAppInstall(const std::string& appId) {
    const State& s = state();
    if (!s.loggedIn) return;
    // An app already in the cached list has had its reward, so no request is sent for it.
    if (std::find(s.apps.begin(), s.apps.end(), appId) != s.apps.end()) return;
    send(METHOD_GRANT_APP_INSTALL,
         {{"device", s.deviceId},
          {"auth", s.auth},
          {"app_id", appId},
          {"game_id", std::to_string(s.gameId)}},
         [](const rt::Value& reply) {
             // One reply carries both lists, which saves two further requests. The apps callback
             // runs before the balance callback.
             updateApps(memberOf(reply, "apps"));
             updateBalance(memberOf(reply, "balance"));
         },
         {});
}

void VTCoinsAPI::getCurrencySchemas() {
    send(METHOD_CURRENCY_SCHEMAS, {},
         [](const rt::Value& reply) {
             State& s = state();
             // The reply replaces the whole table, so a currency the server no longer lists loses
             // its schema.
             s.currencies.clear();
             if (!reply.isList()) return;
             for (const auto& schema : reply.list()) {
                 if (!schema.isObject()) continue;
                 CurrencySchema c{textOf(schema, "currency"), textOf(schema, "prefix"),
                                  textOf(schema, "suffix")};
                 // If a currency appears twice in the reply, the later schema wins.
                 s.currencies[c.currency] = c;
             }
         },
         {});
}

// With prefix "" and suffix " gems", the text "25" becomes "25 gems". The text is not parsed, so
// the caller does any number formatting.
std::string VTCoinsAPI::formatCurrency(const std::string& currency, const std::string& text) {
    const auto& currencies = state().currencies;
    auto it = currencies.find(currency);
    if (it == currencies.end()) return text;
    return it->second.prefix + text + it->second.suffix;
}

// Merges the entries into the cache: with gold 5 and gems 2 held, a reply listing only gold 9
// leaves gold 9 and gems 2. The callback runs even if no amount changed.
void VTCoinsAPI::updateBalance(const rt::Value& entries) {
    State& s = state();
    if (entries.isList()) {
        for (const auto& entry : entries.list()) {
            rt::Value id = memberOf(entry, "currency_id");
            if (id.isNone()) continue;
            s.balance[id.toText()] = memberOf(entry, "amount");
        }
    }
    // Calling a copy lets the callback replace itself while it runs.
    if (auto onChange = s.onBalanceChange) onChange();
}

// Replaces the list instead of merging, so an app absent from the entries is gone afterwards.
// Entries without an app_id are skipped.
void VTCoinsAPI::updateApps(const rt::Value& entries) {
    State& s = state();
    std::vector<std::string> apps;
    if (entries.isList()) {
        for (const auto& entry : entries.list()) {
            rt::Value id = memberOf(entry, "app_id");
            if (!id.isNone()) apps.push_back(id.toText());
        }
    }
    // The new list is in place before the callback runs, so the callback can read it through
    // apps().
    s.apps = std::move(apps);
    if (auto onChange = s.onAppsChange) onChange();
}

bool VTCoinsAPI::loggedIn() { return state().loggedIn; }
// The getters that return references point into the static State, so their contents change when a
// reply or reset() rewrites it. Copy a value that must stay the same.
const std::string& VTCoinsAPI::auth() { return state().auth; }
const std::string& VTCoinsAPI::username() { return state().username; }
const std::string& VTCoinsAPI::deviceId() { return state().deviceId; }
const rt::Value& VTCoinsAPI::userObject() { return state().userObject; }
std::int32_t VTCoinsAPI::gameId() { return state().gameId; }
const std::map<std::string, rt::Value>& VTCoinsAPI::balance() { return state().balance; }
const std::vector<std::string>& VTCoinsAPI::apps() { return state().apps; }
const std::map<std::string, VTCoinsAPI::CurrencySchema>& VTCoinsAPI::currencies() {
    return state().currencies;
}
void VTCoinsAPI::setOnAuth(Handler onAuth) { state().onAuth = std::move(onAuth); }
void VTCoinsAPI::setOnBalanceChange(std::function<void()> onBalanceChange) {
    state().onBalanceChange = std::move(onBalanceChange);
}
void VTCoinsAPI::setOnAppsChange(std::function<void()> onAppsChange) {
    state().onAppsChange = std::move(onAppsChange);
}
void VTCoinsAPI::reset() { state() = State{}; }

}  // namespace host
