/*
 * Opens no overlay or screen; calls go to notAvailable with a name for the part asked for, except
 * hideOverlay, which has nothing to hide and stays silent.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/rewards/IPocketChange.h"

namespace host {

class NullPocketChange : public IPocketChange {
public:
    void init(const std::string&) override { notAvailable("PocketChange"); }
    void showOverlay(double, double) override { notAvailable("PocketChange overlay"); }
    void hideOverlay() override {}
    void showRewards() override { notAvailable("partner rewards screen"); }
    void showShop() override { notAvailable("partner shop"); }
};

}  // namespace host
