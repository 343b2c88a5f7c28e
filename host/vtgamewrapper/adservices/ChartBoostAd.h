#pragma once
#include "host/vtgamewrapper/adservices/IntersitialAdBase.h"

namespace host {

// Interstitials of Chartboost ("cbi"), through the maker's extension; it
// reports no failures back.
class ChartBoostAd : public IntersitialAdBase {
public:
    static constexpr const char* NAME = "chartboost";
    ChartBoostAd();
    void showAd(const std::string& location) override;

protected:
    void setUp() override;
};

}  // namespace host
