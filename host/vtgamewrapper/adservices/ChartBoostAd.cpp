/*
 * Passes the Chartboost settings to the extension at set-up, and each location when an advert is
 * shown.
 */
#include "host/vtgamewrapper/adservices/ChartBoostAd.h"

#include "host/chartboost/ChartBoost.h"
#include "host/vtgamewrapper/ALSettings.h"

namespace host {

ChartBoostAd::ChartBoostAd() : IntersitialAdBase(NAME, SettingKey::CBI) {}

void ChartBoostAd::setUp() {
    // An unset first setting goes in as "", while the second is passed on as unset.
    ChartBoost::initialize(ALSettings::getSetting(SettingKey::CBI).value_or(""),
                           ALSettings::getSetting(SettingKey::CBS));
}

void ChartBoostAd::showAd(const std::string& location) {
    IntersitialAdBase::showAd(location);
    ChartBoost::showInterstitial(location);
}

}  // namespace host
