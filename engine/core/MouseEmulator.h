#pragma once
#include <memory>

#include "engine/core/ActionManager.h"
#include "engine/core/EmulatedMouseClickInterface.h"
#include "runtime/core/Event.h"
#include "runtime/display/Point.h"
#include "runtime/display/Sprite.h"

namespace engine {

struct StartupServices;

// An emulated cursor for driving the menus without a pointer. It draws
// nothing: items test its position each frame and claim the active slot
// while they are under it; Enter clicks the item holding that slot.
class MouseEmulator : public rt::Sprite {
public:
    static constexpr const char* ACTION_SET_CURSOR_POSITION = "setCursorPosition";
    static constexpr const char* MOVE_AMOUNT_VAR = "mouseEmulatedMoveAmount";
    static constexpr double DEFAULT_MOVE_AMOUNT = 25;

    // Makes the emulator of this load and keeps it for the load's life.
    static std::shared_ptr<MouseEmulator> create();
    // The emulator of this load, or none.
    static MouseEmulator* REFERENCE();
    // Fills start-up's seam: the emulator goes onto the overlay layer.
    static void install(StartupServices& services);

    MouseEmulator();
    ~MouseEmulator() override;

    void setCursorPosition(double x, double y);
    void keyDownHandler(const rt::KeyboardEvent& event);

    double xPos() const { return xPos_; }
    double yPos() const { return yPos_; }
    const rt::Point& mousePoint() const { return mousePoint_; }

    // Held weakly: an item that is gone is never clicked.
    std::shared_ptr<EmulatedMouseClickInterface> activeButton() const { return active_.lock(); }
    void setActiveButton(const std::shared_ptr<EmulatedMouseClickInterface>& item) {
        active_ = item;
    }
    bool isActiveButton(const EmulatedMouseClickInterface* item) const;
    // Clears the slot when it holds this item.
    void releaseActiveButton(const EmulatedMouseClickInterface* item);

private:
    double xPos_ = 0;
    double yPos_ = 0;
    rt::Point mousePoint_{0, 0};
    std::weak_ptr<EmulatedMouseClickInterface> active_;
    ActionHandlerId actionId_ = 0;
};

}  // namespace engine
