/*
 * Adapts the coins interface to the static VTCoinsAPI. Most calls pass straight through; the work
 * lies in turning game callbacks and the after-login function into the handlers that the API
 * expects.
 */
#include "host/apis/VTCoinsService.h"

#include "host/apis/VTCoinsAPI.h"

namespace host {

namespace {

// A game callback, called with the reply; none stays uncalled.
VTCoinsAPI::Handler replyTo(rt::Value callback) {
    // An empty handler is what VTCoinsAPI tests for before calling, so a none value from the game
    // is simply skipped.
    if (!callback.isCallback()) return {};
    // The lambda holds its own copy of the callback, which must still be there when the reply
    // comes in.
    return [callback](const rt::Value& reply) { callback.call({reply}); };
}

}  // namespace

void VTCoinsService::loadSchemas() { VTCoinsAPI::getCurrencySchemas(); }

void VTCoinsService::login(const std::string& deviceId, std::int32_t gameNumber) {
    VTCoinsAPI::loginFromDevice(deviceId, gameNumber);
}

void VTCoinsService::setAfterLogin(std::function<void()> afterLogin) {
    // The login reply is dropped here because the interface's function takes no argument. An empty
    // function may be passed and is ignored.
    VTCoinsAPI::setOnAuth([afterLogin](const rt::Value&) {
        if (afterLogin) afterLogin();
    });
}

void VTCoinsService::grantAppInstall(const std::string& appId) {
    VTCoinsAPI::grantAppInstall(appId);
}

bool VTCoinsService::loggedIn() { return VTCoinsAPI::loggedIn(); }

std::string VTCoinsService::username() { return VTCoinsAPI::username(); }

void VTCoinsService::grant(const std::string& currency, std::int32_t amount,
                           const std::string& reason, const std::string& trigger,
                           rt::Value onSuccess, rt::Value onError) {
    VTCoinsAPI::grantCurrency(currency, amount, reason, trigger, replyTo(onSuccess),
                              replyTo(onError));
}

void VTCoinsService::spend(const std::string& currency, std::int32_t amount,
                           const std::string& reason, const std::string& trigger,
                           rt::Value onSuccess, rt::Value onError) {
    VTCoinsAPI::spendCurrency(currency, amount, reason, trigger, replyTo(onSuccess),
                              replyTo(onError));
}

}  // namespace host
