/*
 * Does nothing for Heyzap: start and showInterstitial only call notAvailable, and the callbacks
 * given to listen are dropped.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/heyzap/IHeyzapSDK.h"

namespace host {

class NullHeyzapSDK : public IHeyzapSDK {
public:
    void start(bool) override { notAvailable("Heyzap"); }
    void enableAds() override {}
    void listen(Events) override {}
    void showInterstitial(const std::string&) override { notAvailable("Heyzap"); }
};

}  // namespace host
