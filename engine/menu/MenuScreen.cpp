#include "engine/menu/MenuScreen.h"

#include "engine/core/ActionManager.h"

namespace engine {

void MenuScreen::renderMenu() {
    // Any step may render another menu, which disposes this screen at
    // once; its remaining steps are then left out, so nothing of it runs on.
    for (pugi::xml_node data : renderData_.children("item")) {
        auto wrapper = MenuItem::create(this, data);
        if (disposed_) {
            wrapper->dispose();
            return;
        }
        menuList_.push_back(wrapper);
        addChild(wrapper);
    }
    if (pugi::xml_attribute onLoad = renderData_.attribute("onLoadAction")) {
        ActionManager::doAction(onLoad.value());
        if (disposed_) return;
    }
    for (pugi::xml_node data : renderData_.children("timer"))
        timerList_.push_back(TimerItem::create(this, data));
    for (pugi::xml_node enter : renderData_.children("enterAction")) {
        ActionManager::doAction(enter.attribute("action").value());
        if (disposed_) return;
    }
}

void MenuScreen::dispose(bool runExitActions) {
    if (disposed_) return;
    disposed_ = true;
    if (runExitActions)
        for (pugi::xml_node exit : renderData_.children("exitAction"))
            ActionManager::doAction(exit.attribute("action").value());
    while (!timerList_.empty()) {
        timerList_.back()->destroy();
        timerList_.pop_back();
    }
    while (!menuList_.empty()) {
        menuList_.back()->dispose();
        menuList_.pop_back();
    }
}

}  // namespace engine
