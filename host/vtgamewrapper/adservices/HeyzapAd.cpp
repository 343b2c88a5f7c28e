/*
 * Starts the Heyzap SDK as the sub-settings of "zap" ask, and reports failed adverts to the base
 * class.
 */
#include "host/vtgamewrapper/adservices/HeyzapAd.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"

namespace host {

namespace {
// Only the exact text "true" switches a feature on; "True", "1" or an unset value leaves it off.
bool subSettingTrue(const char* name) {
    return ALSettings::getSubSetting(SettingKey::ZAP, name).value_or("") == "true";
}
}  // namespace

HeyzapAd::HeyzapAd(std::shared_ptr<IHeyzapSDK> sdk)
    : IntersitialAdBase(NAME, SettingKey::ZAP), sdk_(std::move(sdk)) {}

void HeyzapAd::setUp() {
    const bool checkIn = subSettingTrue("checkin");
    VTGameWrapper::textDebug(checkIn ? "Using Heyzap with CheckIn" : "Using Heyzap, checkin off.");
    sdk_->start(checkIn);
    // Without "ads" the SDK is still started, but no events are listened to.
    if (!subSettingTrue("ads")) return;
    VTGameWrapper::textDebug("Enabling Heyzap Ads");
    sdk_->enableAds();
    // Weak, so the SDK's callbacks do not keep this object alive.
    std::weak_ptr<IntersitialAdBase> weak = weak_from_this();
    IHeyzapSDK::Events events;
    events.adFailed = [weak] {
        auto self = std::static_pointer_cast<HeyzapAd>(weak.lock());
        if (!self) return;
        VTGameWrapper::textDebug("Heyzap Ad Failed");
        self->failed();
    };
    // A failed fetch is only logged; failed() is for adverts.
    events.fetchFailed = [] { VTGameWrapper::textDebug("Heyzap Fetch Failed"); };
    sdk_->listen(std::move(events));
}

void HeyzapAd::showAd(const std::string& location) {
    IntersitialAdBase::showAd(location);
    sdk_->showInterstitial(location);
}

}  // namespace host
