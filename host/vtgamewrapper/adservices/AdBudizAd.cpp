/*
 * Connects the AdBuddiz SDK to the interstitial base: set-up caches adverts and turns SDK failures
 * into failed().
 */
#include "host/vtgamewrapper/adservices/AdBudizAd.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"

namespace host {

AdBudizAd::AdBudizAd(std::shared_ptr<IAdBuddizSDK> sdk)
    : IntersitialAdBase(NAME, SettingKey::ADB), sdk_(std::move(sdk)) {}

void AdBudizAd::setUp() {
    sdk_->cacheAds();
    // The SDK's listener holds only a weak reference, so a failure reported after this object is
    // gone is ignored.
    std::weak_ptr<IntersitialAdBase> weak = weak_from_this();
    sdk_->listen([weak](const std::string& cause) {
        auto self = std::static_pointer_cast<AdBudizAd>(weak.lock());
        if (!self) return;
        VTGameWrapper::textDebug("Adbuddiz Failed:" + cause);
        self->failed();
    });
}

void AdBudizAd::showAd(const std::string& location) {
    IntersitialAdBase::showAd(location);
    sdk_->showAd(location);
}

}  // namespace host
