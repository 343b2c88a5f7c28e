/*
 * Journals start-up, init and checks under "notifications". No timer runs here: the delay is only
 * written down, so a check appears when the host itself calls for one.
 */
#pragma once
#include "host/notifications/INotificationService.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeNotifications : public INotificationService, public FakePartner {
public:
    explicit FakeNotifications(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("notifications", std::move(journal)) {}

    void startUp(const std::string& platformName, const std::string& deviceId,
                 double checkDelayMs) override {
        // startUp and init note the same arguments and differ just in the method name.
        note("startUp", {platformName, deviceId, number(checkDelayMs)});
    }
    void init(const std::string& platformName, const std::string& deviceId,
              double checkDelayMs) override {
        note("init", {platformName, deviceId, number(checkDelayMs)});
    }
    void check(bool force) override { note("check", {flag(force)}); }
};

}  // namespace host::test
