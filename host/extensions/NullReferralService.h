/*
 * Answers both referral requests with a notAvailable() notice, each under its own name, and gives
 * an empty device id.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/extensions/IReferralService.h"

namespace host {

class NullReferralService : public IReferralService {
public:
    void sendInstallReferrals(const std::string&) override { notAvailable("install referrals"); }
    std::string deviceId() override {
        notAvailable("install-referral device id");
        return "";
    }
};

}  // namespace host
