#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Value.h"
#include "runtime/net/Url.h"

namespace host {

namespace SettingKey {
// Base address of the virtual-currency server; empty or missing means none.
inline constexpr const char* COINS_SERVER = "coinsServer";
}  // namespace SettingKey

// The device's account on the virtual-currency server: balances, grants and
// spends, and the apps whose install has been rewarded. Every request is a
// GET of "/api/<method>" with the values in the query; replies are JSON.
// With no server address set nothing is sent (logged once).
class VTCoinsAPI {
public:
    VTCoinsAPI() = delete;

    struct CurrencySchema {
        std::string currency, prefix, suffix;
    };

    // Called with the parsed reply, or on failure with the reply carrying
    // "error" (or an object whose "error" is the transport error's text).
    using Handler = std::function<void(const rt::Value&)>;

    static void loginFromDevice(const std::string& device, std::int32_t gameId);
    static void requestBalance();
    static void grantCurrency(const std::string& currency, std::int32_t amount,
                              const std::string& reason, const std::string& trigger,
                              Handler onSuccess = {}, Handler onFailure = {});
    static void spendCurrency(const std::string& currency, std::int32_t amount,
                              const std::string& reason, const std::string& trigger,
                              Handler onSuccess = {}, Handler onFailure = {});
    static void getInstalledApps();
    static void grantAppInstall(const std::string& appId);
    static void getCurrencySchemas();
    // prefix + text + suffix of the currency; the text alone without a schema.
    static std::string formatCurrency(const std::string& currency, const std::string& text);

    static bool loggedIn();
    static const std::string& auth();
    static const std::string& username();
    static const std::string& deviceId();
    static const rt::Value& userObject();
    static std::int32_t gameId();
    static const std::map<std::string, rt::Value>& balance();
    static const std::vector<std::string>& apps();
    static const std::map<std::string, CurrencySchema>& currencies();

    static void setOnAuth(Handler onAuth);
    static void setOnBalanceChange(std::function<void()> onBalanceChange);
    static void setOnAppsChange(std::function<void()> onAppsChange);

    // The server's base address without a trailing "/"; nothing (logged once) when unset.
    static std::optional<std::string> serverAddress();
    // Back to the logged-out start (tests and a fresh start).
    static void reset();

private:
    static void send(const std::string& method, rt::QueryPairs pairs, Handler onSuccess,
                     Handler onFailure);
    static void changeCurrency(const std::string& method, const std::string& currency,
                               std::int32_t amount, const std::string& reason,
                               const std::string& trigger, Handler onSuccess, Handler onFailure);
    static void updateBalance(const rt::Value& entries);
    static void updateApps(const rt::Value& entries);
};

}  // namespace host
