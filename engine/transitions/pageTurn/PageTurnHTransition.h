#pragma once
#include "engine/transitions/pageTurn/PageTurnBase.h"

namespace engine {

// The right half of the old screen turns over to the left.
class PageTurnHTransition : public PageTurnBase {
public:
    PageTurnHTransition() : PageTurnBase("3d Page Turn (Horizontal)", false) {}

protected:
    std::shared_ptr<PageStrip> makeChain() const override;
};

}  // namespace engine
