#pragma once
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "engine/menu/MenuItem.h"
#include "engine/menu/TimerItem.h"
#include "runtime/display/Sprite.h"

namespace engine {

// One shown menu: its items, load action, timers and enter actions, and
// the exit actions when it goes.
class MenuScreen : public rt::Sprite {
public:
    explicit MenuScreen(pugi::xml_node renderData) : renderData_(renderData) {}

    void renderMenu();
    // Takes the screen down; the loading screen's clean-up skips the exit actions.
    void dispose(bool runExitActions = true);

    const pugi::xml_node& renderData() const { return renderData_; }
    const std::vector<MenuItemPtr>& menuList() const { return menuList_; }
    const std::vector<TimerItemPtr>& timerList() const { return timerList_; }
    bool disposed() const { return disposed_; }

private:
    pugi::xml_node renderData_;
    std::vector<MenuItemPtr> menuList_;
    std::vector<TimerItemPtr> timerList_;
    bool disposed_ = false;
};

using MenuScreenPtr = std::shared_ptr<MenuScreen>;

}  // namespace engine
