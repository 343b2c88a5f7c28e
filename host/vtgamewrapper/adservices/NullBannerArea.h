/*
 * Takes the place of a banner area: load passes "banner area" to notAvailable, the other calls do
 * nothing.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/vtgamewrapper/adservices/IBannerArea.h"

namespace host {

class NullBannerArea : public IBannerArea {
public:
    void load(int, int) override { notAvailable("banner area"); }
    void showNextAd() override {}
    void showAd() override {}
    void hideAd() override {}
    void shutdownAd() override {}
};

}  // namespace host
