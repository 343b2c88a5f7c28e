/*
 * Declares an interstitial that forwards to a shared Heyzap SDK object.
 */
#pragma once
#include <memory>

#include "host/heyzap/IHeyzapSDK.h"
#include "host/vtgamewrapper/adservices/IntersitialAdBase.h"

namespace host {

// Interstitials of the Heyzap network ("zap").
class HeyzapAd : public IntersitialAdBase {
public:
    static constexpr const char* NAME = "heyzap";
    explicit HeyzapAd(std::shared_ptr<IHeyzapSDK> sdk);
    void showAd(const std::string& location) override;

protected:
    void setUp() override;

private:
    // Used without a null check, so the constructor must be given a real SDK object.
    std::shared_ptr<IHeyzapSDK> sdk_;
};

}  // namespace host
