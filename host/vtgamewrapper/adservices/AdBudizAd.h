#pragma once
#include <memory>

#include "host/adbuddiz/IAdBuddizSDK.h"
#include "host/vtgamewrapper/adservices/IntersitialAdBase.h"

namespace host {

// Interstitials of the AdBuddiz network ("adb"); the location names the placement.
class AdBudizAd : public IntersitialAdBase {
public:
    static constexpr const char* NAME = "adbudiz";
    explicit AdBudizAd(std::shared_ptr<IAdBuddizSDK> sdk);
    void showAd(const std::string& location) override;

protected:
    void setUp() override;

private:
    std::shared_ptr<IAdBuddizSDK> sdk_;
};

}  // namespace host
