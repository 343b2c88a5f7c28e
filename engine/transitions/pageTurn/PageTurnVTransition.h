#pragma once
#include "engine/transitions/pageTurn/PageTurnBase.h"

namespace engine {

// The lower half of the old screen turns over upwards.
class PageTurnVTransition : public PageTurnBase {
public:
    PageTurnVTransition() : PageTurnBase("3d Page Turn (Vertical)", true) {}

protected:
    std::shared_ptr<PageStrip> makeChain() const override;
};

}  // namespace engine
