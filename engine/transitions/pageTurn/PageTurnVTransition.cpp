/*
 * Starts a chain of PageV strips at the spine, index 0, from the manager's old and new pictures.
 */
#include "engine/transitions/pageTurn/PageTurnVTransition.h"

#include "engine/TransitionManager.h"
#include "engine/transitions/pageTurn/PageV.h"

namespace engine {

std::shared_ptr<PageStrip> PageTurnVTransition::makeChain() const {
    TransitionManager& m = *transitionManager();
    return PageV::create(m.bitmap1, m.bitmap2);
}

}  // namespace engine
