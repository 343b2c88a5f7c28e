#pragma once
#include <string>

namespace host {

// One interstitial network start-up made ("zap", "cbi" or "adb").
class IInterstitialProvider {
public:
    virtual ~IInterstitialProvider() = default;
    // The setting that asked for it.
    virtual std::string key() const = 0;
    // One interstitial for the location. Without the network: has no effect.
    virtual void showInterstitial(const std::string& location) = 0;
};

}  // namespace host
