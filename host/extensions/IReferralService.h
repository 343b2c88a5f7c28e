#pragma once
#include <string>

namespace host {

// The distribution partner's install referral, reported at start-up.
class IReferralService {
public:
    virtual ~IReferralService() = default;
    // Reports the referral for the platform. Without the partner: has no effect.
    virtual void sendInstallReferrals(const std::string& platformName) = 0;
    // The id the data server knows the device by. Without the partner: answers "".
    virtual std::string deviceId() = 0;
};

}  // namespace host
