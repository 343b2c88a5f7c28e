#pragma once
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/TransitionManager.h"
#include "engine/menu/MenuScreen.h"
#include "runtime/display/Sprite.h"

namespace engine {

// Shows one menu of the configuration document at a time.
class MenuScreenManager : public rt::Sprite {
public:
    static constexpr const char* ROOT_MENU = "root";
    static constexpr const char* METRIC_GROUP = "menuScreens";
    static constexpr const char* PLAY_MENU_AUDIO = "playMenuAudio,";

    MenuScreenManager();
    // Makes one with its transition player in place.
    static std::shared_ptr<MenuScreenManager> create();

    void renderMenu(const std::string& mName, bool skipTransition = false, bool skipAudio = false);
    // Before the owner drops the manager: the screen shown stops its
    // per-frame work, timers and handlers, without its exit actions.
    void cleanUp();

    const MenuScreenPtr& currentMenu() const { return currentMenu_; }
    bool firstMenu() const { return firstMenu_; }
    const std::shared_ptr<TransitionManager>& transitionManager() const { return transitions_; }
    const std::string& menuAppend() const { return prefix_; }

    // The menu element renderMenu shows for a name; none when there is none.
    static pugi::xml_node findMenu(const std::string& prefix, const std::string& mName);

private:
    static void traceFirstFrame(const std::string& mName);
    MenuScreenPtr currentMenu_;
    bool firstMenu_ = true;
    std::string prefix_;
    std::shared_ptr<TransitionManager> transitions_;
    std::uint64_t renders_ = 0;
};

using MenuScreenManagerPtr = std::shared_ptr<MenuScreenManager>;

}  // namespace engine
