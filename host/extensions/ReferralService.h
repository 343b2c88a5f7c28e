#pragma once
#include "host/extensions/IReferralService.h"

namespace host {

// The referral family over the partner's extension, ReferralExtension.
class ReferralService : public IReferralService {
public:
    void sendInstallReferrals(const std::string& platformName) override;
    std::string deviceId() override;
};

}  // namespace host
