/*
 * Fills five slots of a partner set with newly made services, letting go of whatever those slots
 * held.
 */
#include "host/PartnerServices.h"

#include <memory>

#include "host/amazoninsights/AmazonInsightsService.h"
#include "host/apis/VTCoinsService.h"
#include "host/extensions/AppebeeDeviceExtensions.h"
#include "host/extensions/ReferralService.h"
#include "host/notifications/VTNotificationService.h"
#include "host/vtgamewrapper/HostPartners.h"

namespace host {

// Has to run before the set goes to VTGameWrapper, which takes its HostServices by value: a later
// change to the caller's set would not reach it.
void PartnerServices::install(HostPartners& partners) {
    partners.coins = std::make_shared<VTCoinsService>();
    partners.insights = std::make_shared<AmazonInsightsService>();
    partners.notifications = std::make_shared<VTNotificationService>();
    partners.referrals = std::make_shared<ReferralService>();
    partners.deviceExtensions = std::make_shared<AppebeeDeviceExtensions>();
}

}  // namespace host
