/*
 * Journals requests to switch on store logging and does nothing else, so a test can see that the
 * host asked.
 */
#pragma once
#include "host/extensions/IDeviceExtensions.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeDeviceExtensions : public IDeviceExtensions, public FakePartner {
public:
    explicit FakeDeviceExtensions(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("deviceExtensions", std::move(journal)) {}

    void enableStoreLogging() override { note("enableStoreLogging"); }
};

}  // namespace host::test
