/*
 * Passes reward-programme calls on to PocketChange and keeps one overlay for repeated showings.
 */
#include "host/pocketchange/PocketChangeService.h"

#include "host/pocketchange/PocketChange.h"

namespace host {

void PocketChangeService::init(const std::string& appId) { PocketChange::init(appId); }

void PocketChangeService::showOverlay(const OverlayHost& host, double x, double y) {
    // x and y count only when the overlay is made; a later showing elsewhere leaves it where it
    // was. A call without a stage makes nothing, so the next one can still create it.
    if (!overlay_) {
        if (!host.stage) return;
        overlay_ = PocketChangeOverlay::create(host.showMoreGames);
        overlay_->setX(x);
        overlay_->setY(y);
        host.stage->addChild(overlay_);
    }
    overlay_->setVisible(true);
}

void PocketChangeService::hideOverlay() {
    if (overlay_) overlay_->setVisible(false);
}

void PocketChangeService::showRewards() { PocketChange::showRewards(); }

void PocketChangeService::showShop() { PocketChange::showShop(); }

}  // namespace host
