#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/transitions/core/ITransition.h"

namespace engine {

class TransitionManager;

// The transitions a manager can play, by registry name.
class Transitions {
public:
    static constexpr const char* CROSS_FADE = "crossFade";
    static constexpr const char* FADE_TO_BLACK = "fadeToBlack";
    static constexpr const char* SLIDE_LEFT_SPLIT = "slideLeftSplit";
    static constexpr const char* FLIP_PLANE = "flipPlane";
    static constexpr const char* PAGE_TURN = "pageTurn";
    static constexpr const char* PAGE_TURN_V = "pageTurnV";
    static constexpr const char* RIPPLE = "ripple";

    // Filled with the seven built-in transitions.
    Transitions();

    // A name registered again keeps its place in the list.
    void registerTransition(const std::string& name, std::shared_ptr<ITransition> transition);
    void registerManager(TransitionManager* manager);

    // None when no transition has that name.
    std::shared_ptr<ITransition> get(const std::string& name) const;
    const std::vector<std::string>& names() const { return names_; }
    TransitionManager* manager() const { return manager_; }

private:
    std::map<std::string, std::shared_ptr<ITransition>> byName_;
    std::vector<std::string> names_;
    TransitionManager* manager_ = nullptr;
};

}  // namespace engine
