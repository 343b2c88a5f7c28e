#include "host/PartnerServices.h"

#include <cstdint>
#include <string>

#include "host/HostServices.h"
#include "host/extensions/AppebeeExtension.h"
#include "host/extensions/ReferralExtension.h"
#include "host/notifications/VTNotification.h"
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

}  // namespace host
