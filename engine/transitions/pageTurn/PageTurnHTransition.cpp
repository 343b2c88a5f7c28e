/*
 * Starts a chain of Page strips at the spine, index 0, from the manager's old and new pictures.
 */
#include "engine/transitions/pageTurn/PageTurnHTransition.h"

#include "engine/TransitionManager.h"
#include "engine/transitions/pageTurn/Page.h"

namespace engine {

std::shared_ptr<PageStrip> PageTurnHTransition::makeChain() const {
    TransitionManager& m = *transitionManager();
    return Page::create(m.bitmap1, m.bitmap2);
}

}  // namespace engine
