/*
 * Keeps one menu screen on display and swaps it when another menu name is rendered. renderMenu
 * looks the name up in the configuration document, writes the menu's transition settings into the
 * game state, starts its audio, takes the old screen down and builds the new one. Actions run
 * along the way can call renderMenu again before the first call has returned, so the order of the
 * steps and the renders_ counter settle which call goes on.
 */
#include "engine/menu/MenuScreenManager.h"

#include "engine/GameState.h"
#include "engine/StatsManager.h"
#include "engine/core/ActionManager.h"
#include "engine/core/DataXML.h"
#include "engine/core/DocumentWarnings.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"

namespace engine {

// The prefix is emptied when menuAppend is unset, whatever text getText gives for it. The manager
// stays hidden until a render has found its menu.
MenuScreenManager::MenuScreenManager() : prefix_(GameState::getText("menuAppend")) {
    if (!GameState::isSet("menuAppend")) prefix_.clear();
    setVisible(false);
}

// transitions_ stays null when disableMenuTransitions is true, so users of transitionManager()
// must allow for that.
std::shared_ptr<MenuScreenManager> MenuScreenManager::create() {
    auto manager = std::make_shared<MenuScreenManager>();
    if (!GameState::isTrueText("disableMenuTransitions")) {
        manager->transitions_ = std::make_shared<TransitionManager>(
            GameState::getNumber("nativeGameWidth"), GameState::getNumber("nativeGameHeight"));
        manager->addChild(manager->transitions_);
    }
    return manager;
}

pugi::xml_node MenuScreenManager::findMenu(const std::string& prefix, const std::string& mName) {
    pugi::xml_node root = DataXML::xml().child(DataXML::ROOT);
    // The first match in document order wins. The attribute must exist, because pugixml reads a
    // missing one as empty text.
    auto byAttr = [&](const char* attr, const std::string& value) {
        for (pugi::xml_node m : root.children("menu"))
            if (m.attribute(attr) && value == m.attribute(attr).value()) return m;
        return pugi::xml_node();
    };
    std::string name = mName;
    int place = 0;
    for (pugi::xml_node m : root.children("menu")) {
        ++place;
        if (m.attribute("id")) continue;
        DocumentWarnings::warn(DataXML::name(), "menu " + std::to_string(place),
                               m.attribute("label")
                                   ? std::string("no id; only its label \"") +
                                         m.attribute("label").value() + "\" can show it"
                                   : "no id; nothing can show it");
    }
    if (!byAttr("id", prefix + name)) {
        if (name != ROOT_MENU)
            DocumentWarnings::warn(
                DataXML::name(), "menu \"" + prefix + name + "\"",
                "no menu has that id; \"" + std::string(ROOT_MENU) + "\" is shown in its place");
        name = ROOT_MENU;
    }
    pugi::xml_node menu = byAttr("id", prefix + name);
    // A name without a matching id has become ROOT_MENU by now, so the label is only ever tried
    // for the prefix plus "root".
    if (!menu) menu = byAttr("label", prefix + name);
    return menu;
}

void MenuScreenManager::renderMenu(const std::string& mName, bool /*skipTransition*/,
                                   bool skipAudio) {
    const std::uint64_t render = ++renders_;
    StatsManager::record(mName, METRIC_GROUP);
    GameState::setVar("currentMenuName", mName);
    pugi::xml_node menu = findMenu(prefix_, mName);
    if (!menu) {
        rt::logError("menus: no menu \"" + prefix_ + mName + "\" and no \"" + ROOT_MENU +
                     "\" to show in its place; the screen stays");
        return;
    }
    if (pugi::xml_attribute t = menu.attribute("transition")) {
        GameState::setVar("useCustomTransition", true);
        GameState::setVar("transitionToUse", std::string(t.value()));
    } else {
        // The flag is written in both cases, or the previous menu's choice would carry over to
        // this one.
        GameState::setVar("useCustomTransition", false);
    }
    if (pugi::xml_attribute t = menu.attribute("transitionTime")) {
        GameState::setVar("useCustomTransitionTime", true);
        GameState::setVar("customTransitionTime", rt::parseNumber(t.value()));
    } else {
        GameState::setVar("useCustomTransitionTime", false);
    }
    if (pugi::xml_attribute audio = menu.attribute("menuAudio"); audio && !skipAudio)
        ActionManager::doAction(std::string(PLAY_MENU_AUDIO) + audio.value());
    setVisible(true);
    setAlpha(1);
    if (!firstMenu_ && currentMenu_) {
        MenuScreenPtr old = currentMenu_;
        old->dispose();
        // A render started by an exit action has already removed the old screen.
        if (old->parent() == this) removeChild(old);
        // The handler that asked for this render may belong to the old
        // screen: it finishes on a screen that is still alive.
        rt::Loop::instance().keepUntilTurnEnd(old);
        // An exit action that rendered a menu of its own has the last word.
        if (render != renders_) return;
    }
    firstMenu_ = false;
    auto screen = std::make_shared<MenuScreen>(menu);
    // Index 0 puts the screen beneath the transition player, which create() added earlier.
    addChildAt(screen, 0);
    // Set before the screen builds itself: its load or enter action may render another menu, and
    // that call must find this screen here to dispose it.
    currentMenu_ = screen;
    screen->renderMenu();
    if (rt::Log::threshold() == rt::LogLevel::Debug) traceFirstFrame(mName);
}

// For start-up timing: the turn whose render first shows the new screen.
void MenuScreenManager::traceFirstFrame(const std::string& mName) {
    rt::trace("menu " + mName + " built");
    // The hook removes itself after one run, but addHook returns the id only once the lambda
    // exists, so both share this cell.
    auto hook = std::make_shared<rt::TaskId>(0);
    *hook = rt::Loop::instance().addHook(rt::Loop::Phase::Render, [hook, mName] {
        rt::trace("menu " + mName + " drawn");
        rt::Loop::instance().removeHook(*hook);
    });
}

void MenuScreenManager::cleanUp() {
    if (currentMenu_) currentMenu_->dispose(false);
}

}  // namespace engine
