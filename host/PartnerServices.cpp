#include "host/PartnerServices.h"

#include <memory>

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
#include "host/vtgamewrapper/HostPartners.h"

namespace host {

void PartnerServices::install(HostPartners& partners) {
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

}  // namespace host
