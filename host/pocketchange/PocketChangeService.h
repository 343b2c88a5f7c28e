#pragma once
#include <memory>

#include "host/pocketchange/PocketChangeOverlay.h"
#include "host/rewards/IPocketChange.h"

namespace host {

// The reward programme through the maker's extension, with its overlay
// beside the banner: made at the first showing, afterwards only shown
// and hidden.
class PocketChangeService : public IPocketChange {
public:
    void init(const std::string& appId) override;
    void showOverlay(const OverlayHost& host, double x, double y) override;
    void hideOverlay() override;
    void showRewards() override;
    void showShop() override;

    const std::shared_ptr<PocketChangeOverlay>& overlay() const { return overlay_; }

private:
    std::shared_ptr<PocketChangeOverlay> overlay_;
};

}  // namespace host
