#pragma once
#include "runtime/display/Sprite.h"

namespace engine {

// The player of screen transitions. Menus create it and record each menu's
// transition in game variables; nothing asks it to play yet.
class TransitionManager : public rt::Sprite {
public:
    TransitionManager(double width, double height) : width_(width), height_(height) {}

    // The area the transitions cover (the game's native size).
    double areaWidth() const { return width_; }
    double areaHeight() const { return height_; }

private:
    double width_;
    double height_;
};

}  // namespace engine
