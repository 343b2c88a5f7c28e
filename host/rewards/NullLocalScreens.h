/*
 * Shows nothing: each request goes to notAvailable under its own name, rewards or shop.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/rewards/ILocalScreens.h"

namespace host {

class NullLocalScreens : public ILocalScreens {
public:
    void showRewards() override { notAvailable("local rewards screen"); }
    void showShop() override { notAvailable("local shop screen"); }
};

}  // namespace host
