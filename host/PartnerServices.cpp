#include "host/PartnerServices.h"

#include <cstdint>
#include <string>

#include "host/HostServices.h"
#include "host/amazoninsights/AmazonInsightsExtension.h"
#include "host/apis/VTCoinsAPI.h"
#include "host/extensions/AppebeeExtension.h"
#include "host/extensions/ReferralExtension.h"
#include "host/notifications/VTNotification.h"
#include "host/vtgamewrapper/HostPartners.h"
#include "runtime/core/Value.h"

namespace host {

void PartnerServices::install(HostServices& services) {
    services.sendInstallReferrals = [](const std::string& platformName) {
        ReferralExtension::run(platformName);
    };
    services.installReferralDeviceId = [] { return ReferralExtension::getDeviceID(); };
    services.enableAppebeeLogging = [] { AppebeeExtension::setLoggingEnabled(true); };
    services.startNotifications = [](const std::string& platformName, const std::string& deviceId,
                                     double checkDelayMs) {
        VTNotification::initNotifications(platformName, deviceId);
        VTNotification::setCheckDelay(NOTIFICATION_CHECK_DELAY_MS);
        // Start-up passes a shorter delay in debug mode; the service still
        // sees the usual one first.
        std::int32_t delay = rt::Value(checkDelayMs).toInt32();
        if (delay != NOTIFICATION_CHECK_DELAY_MS) VTNotification::setCheckDelay(delay);
    };
}

namespace {

// A game callback, called with the reply; none stays uncalled.
VTCoinsAPI::Handler replyTo(rt::Value callback) {
    if (!callback.isCallback()) return {};
    return [callback](const rt::Value& reply) { callback.call({reply}); };
}

}  // namespace

void PartnerServices::install(HostPartners& partners) {
    partners.coinsLoadSchemas = [] { VTCoinsAPI::getCurrencySchemas(); };
    partners.coinsLogin = [](const std::string& deviceId, std::int32_t gameNumber) {
        VTCoinsAPI::loginFromDevice(deviceId, gameNumber);
    };
    partners.coinsSetAfterLogin = [](std::function<void()> afterLogin) {
        VTCoinsAPI::setOnAuth([afterLogin](const rt::Value&) {
            if (afterLogin) afterLogin();
        });
    };
    partners.coinsGrantAppInstall = [](const std::string& appId) {
        VTCoinsAPI::grantAppInstall(appId);
    };
    partners.coinsLoggedIn = [] { return VTCoinsAPI::loggedIn(); };
    partners.coinsUsername = [] { return VTCoinsAPI::username(); };
    partners.coinsGrant = [](const std::string& currency, std::int32_t amount,
                             const std::string& reason, const std::string& trigger,
                             rt::Value onSuccess, rt::Value onError) {
        VTCoinsAPI::grantCurrency(currency, amount, reason, trigger, replyTo(onSuccess),
                                  replyTo(onError));
    };
    partners.coinsSpend = [](const std::string& currency, std::int32_t amount,
                             const std::string& reason, const std::string& trigger,
                             rt::Value onSuccess, rt::Value onError) {
        VTCoinsAPI::spendCurrency(currency, amount, reason, trigger, replyTo(onSuccess),
                                  replyTo(onError));
    };

    partners.insightsInit = [](const std::string& first, const std::string& second) {
        AmazonInsightsExtension::initialize(first, second);
    };
    partners.insightsLoadAB = [](const std::string& project) {
        if (!AmazonInsightsExtension::isVariationLoaded(project))
            AmazonInsightsExtension::loadVariations(project);
    };
    partners.insightsEvent = [](const std::string& name) {
        AmazonInsightsExtension::recordCustomEvent(name);
    };
    partners.insightsIsABLoaded = [](const std::string& project) {
        return AmazonInsightsExtension::isVariationLoaded(project);
    };
    // The seam answers a text: no answer reads as the empty one.
    partners.insightsGetABVariable = [](const std::string& project, const std::string& name,
                                        const std::string& fallback) {
        return AmazonInsightsExtension::getVariationVariable(project, name, fallback).value_or("");
    };

    partners.initNotifications = [](const std::string& platformName, const std::string& deviceId,
                                    double checkDelayMs) {
        VTNotification::initNotifications(platformName, deviceId);
        VTNotification::setCheckDelay(rt::Value(checkDelayMs).toInt32());
    };
    partners.checkNotifications = [](bool force) { VTNotification::checkNotifications(force); };
}

}  // namespace host
