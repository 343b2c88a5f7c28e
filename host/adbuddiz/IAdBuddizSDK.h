#pragma once
#include <functional>
#include <string>

namespace host {

// The AdBuddiz network's SDK, which exists only on devices.
class IAdBuddizSDK {
public:
    virtual ~IAdBuddizSDK() = default;
    // Asks the SDK to cache adverts. Without it: has no effect.
    virtual void cacheAds() = 0;
    // Who hears that an advert failed to load, with the SDK's cause.
    // Without it: nothing is ever heard.
    virtual void listen(std::function<void(const std::string& cause)> failToLoad) = 0;
    // The advert for the placement. Without it: has no effect.
    virtual void showAd(const std::string& placement) = 0;
};

}  // namespace host
