/*
 * Satisfies the ad interface without an SDK: the caching and showing calls report notAvailable,
 * and listen drops its callback.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/adbuddiz/IAdBuddizSDK.h"

namespace host {

class NullAdBuddizSDK : public IAdBuddizSDK {
public:
    void cacheAds() override { notAvailable("AdBuddiz"); }
    void listen(std::function<void(const std::string&)>) override {}
    void showAd(const std::string&) override { notAvailable("AdBuddiz"); }
};

}  // namespace host
