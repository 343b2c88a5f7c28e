/*
 * Keeps one shared object per transition name and the order in which the names were first
 * registered. The map answers lookups and the vector gives the order; both hold the same names.
 * The manager may be set before or after a transition is registered, as either path hands it on.
 */
#include "engine/transitions/core/Transitions.h"

#include "engine/transitions/CrossFadeTransition.h"
#include "engine/transitions/FadeToBlackTransition.h"
#include "engine/transitions/FlipPlane3dTransition.h"
#include "engine/transitions/RippleTransition.h"
#include "engine/transitions/SlideLeftSplitTransition.h"
#include "engine/transitions/pageTurn/PageTurnHTransition.h"
#include "engine/transitions/pageTurn/PageTurnVTransition.h"

namespace engine {

// No manager is known yet, so these objects get theirs from registerManager().
Transitions::Transitions() {
    registerTransition(CROSS_FADE, std::make_shared<CrossFadeTransition>());
    registerTransition(FADE_TO_BLACK, std::make_shared<FadeToBlackTransition>());
    registerTransition(SLIDE_LEFT_SPLIT, std::make_shared<SlideLeftSplitTransition>());
    registerTransition(FLIP_PLANE, std::make_shared<FlipPlane3dTransition>());
    registerTransition(PAGE_TURN, std::make_shared<PageTurnHTransition>());
    registerTransition(PAGE_TURN_V, std::make_shared<PageTurnVTransition>());
    registerTransition(RIPPLE, std::make_shared<RippleTransition>());
}

void Transitions::registerTransition(const std::string& name,
                                     std::shared_ptr<ITransition> transition) {
    if (!transition) return;
    // This test must come before the map is written, or the name would already be found there and
    // never reach the list.
    if (!byName_.count(name)) names_.push_back(name);
    // Done before the move below, which leaves the pointer empty.
    if (manager_) transition->setTransitionManager(manager_);
    byName_[name] = std::move(transition);
}

void Transitions::registerManager(TransitionManager* manager) {
    manager_ = manager;
    for (const auto& n : names_) byName_[n]->setTransitionManager(manager);
}

std::shared_ptr<ITransition> Transitions::get(const std::string& name) const {
    // Looking up with find() keeps an unknown name from adding an empty entry.
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

}  // namespace engine
