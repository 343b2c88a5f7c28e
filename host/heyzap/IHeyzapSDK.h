#pragma once
#include <functional>
#include <string>

namespace host {

// The Heyzap network's SDK, which exists only on devices.
class IHeyzapSDK {
public:
    // What the SDK reports back; either may be empty.
    struct Events {
        std::function<void()> adFailed;
        std::function<void()> fetchFailed;
    };

    virtual ~IHeyzapSDK() = default;
    // Starts the SDK, with its check-in on or off. Without it: has no effect.
    virtual void start(bool checkIn) = 0;
    // Turns its interstitials on. Without it: has no effect.
    virtual void enableAds() = 0;
    // Who hears its failures. Without it: nothing is ever heard.
    virtual void listen(Events events) = 0;
    // One interstitial for the location. Without it: has no effect.
    virtual void showInterstitial(const std::string& location) = 0;
};

}  // namespace host
