#include "host/PartnerServices.h"

#include <memory>

#include "host/HostServices.h"
#include "host/amazoninsights/AmazonInsightsService.h"
#include "host/apis/VTCoinsService.h"
#include "host/crosspromotion/TinyPartners.h"
#include "host/extensions/AppebeeDeviceExtensions.h"
#include "host/extensions/ReferralService.h"
#include "host/notifications/VTNotificationService.h"
#include "host/pocketchange/PocketChangeService.h"
#include "host/rewards/GiftizOverlay.h"
#include "host/rewards/GrambleOverlay.h"
#include "host/rewards/LocalScreens.h"
#include "host/social/SocialShareWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/HostPartners.h"
#include "host/vtgamewrapper/adservices/AdBudizAd.h"
#include "host/vtgamewrapper/adservices/ChartBoostAd.h"
#include "host/vtgamewrapper/adservices/HeyzapAd.h"
#include "host/vtgamewrapper/adservices/HostAdverts.h"

namespace host {

void PartnerServices::install(HostPartners& partners) {
    partners.adverts = std::make_shared<HostAdverts>();
    partners.coins = std::make_shared<VTCoinsService>();
    partners.insights = std::make_shared<AmazonInsightsService>();
    partners.notifications = std::make_shared<VTNotificationService>();
    partners.referrals = std::make_shared<ReferralService>();
    partners.deviceExtensions = std::make_shared<AppebeeDeviceExtensions>();
    partners.pocketChange = std::make_shared<PocketChangeService>();
    partners.localScreens = std::make_shared<LocalScreens>();
    // The overlays stand on their SDKs' slots: those that are not on this device are Null.
    partners.giftiz = std::make_shared<GiftizOverlay>(partners.giftizSdk);
    partners.gramble = std::make_shared<GrambleOverlay>(partners.grambleSdk);
    partners.socialShare = std::make_shared<SocialShareWrapper>(partners.socialSdk);
    partners.crossPromotion = std::make_shared<TinyPartners>();
}

void PartnerServices::install(HostServices& services) {
    install(services.partners);
    auto heyzap = services.partners.heyzap;
    auto adBuddiz = services.partners.adBuddiz;
    auto& table = services.interstitialProviders;
    table.set(SettingKey::ZAP,
              [heyzap](const std::string&) { return IntersitialAdBase::make<HeyzapAd>(heyzap); });
    table.set(SettingKey::CBI,
              [](const std::string&) { return IntersitialAdBase::make<ChartBoostAd>(); });
    table.set(SettingKey::ADB, [adBuddiz](const std::string&) {
        return IntersitialAdBase::make<AdBudizAd>(adBuddiz);
    });
}

}  // namespace host
