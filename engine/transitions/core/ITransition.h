#pragma once
#include <string>

namespace engine {

class TransitionManager;

// One way of changing from the old screen picture to the new one.
class ITransition {
public:
    virtual ~ITransition() = default;
    // The display name.
    virtual std::string name() const = 0;
    // The manager it reads its pictures from and draws into.
    virtual void setTransitionManager(TransitionManager* manager) = 0;
    // Starts from the manager's pictures.
    virtual void run() = 0;
    // Draws the next frame, or ends.
    virtual void update() = 0;
};

}  // namespace engine
