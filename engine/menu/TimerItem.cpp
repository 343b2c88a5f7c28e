#include "engine/menu/TimerItem.h"

#include <cmath>
#include <string>

#include "engine/core/ActionManager.h"
#include "runtime/core/Log.h"

namespace engine {

TimerItem::TimerItem(MenuScreen* screen, pugi::xml_node data) : screen_(screen), myData_(data) {
    pugi::xml_attribute time = data.attribute("time");
    delay_ = time ? rt::parseNumber(time.value()) : 0;
    if (!std::isfinite(delay_) || delay_ < 0) {
        rt::logWarn(std::string("menu timer: time \"") + time.value() + "\" is no delay; using 0");
        delay_ = 0;
    }
}

TimerItem::~TimerItem() {
    if (task_) rt::Loop::instance().cancel(task_);
}

std::shared_ptr<TimerItem> TimerItem::create(MenuScreen* screen, pugi::xml_node data) {
    auto timer = std::make_shared<TimerItem>(screen, data);
    timer->start();
    return timer;
}

void TimerItem::start() {
    std::weak_ptr<TimerItem> weak = shared_from_this();
    task_ = rt::Loop::instance().setTimeout(delay_, [weak] {
        // Held for the whole expiry: its action may take the screen down.
        if (auto self = weak.lock()) self->expire();
    });
}

void TimerItem::expire() {
    task_ = 0;
    if (destroyed_) return;
    if (std::string(myData_.attribute("repeat").value()) == "true") start();
    ActionManager::doAction(myData_.attribute("action").value());
    if (pugi::xml_attribute second = myData_.attribute("action2"))
        ActionManager::doAction(second.value());
}

void TimerItem::destroy() {
    destroyed_ = true;
    if (task_) rt::Loop::instance().cancel(task_);
    task_ = 0;
}

}  // namespace engine
