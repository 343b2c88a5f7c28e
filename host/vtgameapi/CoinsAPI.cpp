/*
 * Turns each currency operation into one named call on the host's wrapper object, by way of
 * VTGameAPI's static helpers. No game API instance is needed for that, and a host without the
 * method is simply not called.
 */
#include "host/vtgameapi/CoinsAPI.h"

#include "host/vtgameapi/VTGameAPI.h"

namespace vtgameapi {

void CoinsAPI::init(const std::string& appId, std::int32_t gameId) {
    VTGameAPI::apiCall(HOST_INIT, {appId, gameId});
}

// False also when the host's reply is not a flag.
bool CoinsAPI::loggedIn() const { return VTGameAPI::flagCall(HOST_LOGGED_IN, {}); }

// Empty when the host gives no text.
std::optional<std::string> CoinsAPI::username() const {
    return VTGameAPI::textCall(HOST_USERNAME, {});
}

void CoinsAPI::grantCurrency(const std::string& currency, std::int32_t amount,
                             const std::string& reason, const std::string& trigger,
                             const rt::Value& onSuccess, const rt::Value& onError) {
    // The guarded callbacks go last, success before error; a callback left out is passed on as the
    // empty value it is.
    VTGameAPI::apiCall(HOST_GRANT,
                       {currency, amount, reason, trigger, VTGameAPI::guardCallback(onSuccess),
                        VTGameAPI::guardCallback(onError)});
}

void CoinsAPI::spendCurrency(const std::string& currency, std::int32_t amount,
                             const std::string& reason, const std::string& trigger,
                             const rt::Value& onSuccess, const rt::Value& onError) {
    VTGameAPI::apiCall(HOST_SPEND,
                       {currency, amount, reason, trigger, VTGameAPI::guardCallback(onSuccess),
                        VTGameAPI::guardCallback(onError)});
}

}  // namespace vtgameapi
