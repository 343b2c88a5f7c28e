#pragma once
#include <memory>
#include <string>
#include <utility>

#include "host/vtgamewrapper/adservices/IInterstitialProvider.h"

namespace host {

// An interstitial network the manager can pick. A provider is made through
// make(), which registers it with the manager once its own set-up is done.
class IntersitialAdBase : public IInterstitialProvider,
                          public std::enable_shared_from_this<IntersitialAdBase> {
public:
    template <typename Provider, typename... Args>
    static std::shared_ptr<Provider> make(Args&&... args) {
        auto provider = std::make_shared<Provider>(std::forward<Args>(args)...);
        IntersitialAdBase& base = *provider;
        base.setUp();
        base.registerWithManager();
        return provider;
    }

    const std::string& networkName() const { return networkName_; }
    // The base's line, then the network's advert.
    virtual void showAd(const std::string& location);

    std::string key() const override { return key_; }
    void showInterstitial(const std::string& location) override { showAd(location); }

protected:
    IntersitialAdBase(std::string networkName, std::string key)
        : networkName_(std::move(networkName)), key_(std::move(key)) {}
    // The network's own set-up, before registration.
    virtual void setUp() {}
    // The network reported that the advert it was asked for failed.
    void failed();

private:
    std::string networkName_;
    std::string key_;

    void registerWithManager();
};

}  // namespace host
