/*
 * Journals the sending of install referrals under "referrals" and answers deviceId() with the id
 * given at construction, which is empty by default. Asking for the id is not noted.
 */
#pragma once
#include "host/extensions/IReferralService.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeReferrals : public IReferralService, public FakePartner {
public:
    explicit FakeReferrals(std::string id = "", std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("referrals", std::move(journal)), id_(std::move(id)) {}

    void sendInstallReferrals(const std::string& platformName) override {
        note("sendInstallReferrals", {platformName});
    }
    std::string deviceId() override { return id_; }

private:
    std::string id_;
};

}  // namespace host::test
