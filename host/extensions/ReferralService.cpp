/*
 * Serves the referral interface by passing the platform name on as the report's context and the
 * device id back.
 */
#include "host/extensions/ReferralService.h"

#include "host/extensions/ReferralExtension.h"

namespace host {

void ReferralService::sendInstallReferrals(const std::string& platformName) {
    ReferralExtension::run(platformName);
}

std::string ReferralService::deviceId() { return ReferralExtension::getDeviceID(); }

}  // namespace host
