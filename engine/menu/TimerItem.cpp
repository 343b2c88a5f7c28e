/*
 * Runs the one or two actions named in a menu node, once or repeatedly, through a task on the
 * runtime's loop. The task holds only a weak reference, so the owner of the pointer from create
 * decides how long the timer lives. A nonzero task_ is one that destroy or the destructor still
 * has to cancel.
 */
#include "engine/menu/TimerItem.h"

#include <cmath>
#include <string>

#include "engine/core/ActionManager.h"
#include "runtime/core/Log.h"

namespace engine {

TimerItem::TimerItem(MenuScreen* screen, pugi::xml_node data) : screen_(screen), myData_(data) {
    pugi::xml_attribute time = data.attribute("time");
    delay_ = time ? rt::parseNumber(time.value()) : 0;
    // A missing time is 0 without a warning; -5 or a value that is not finite is logged first.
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
    // Needs a shared owner to exist already, so start cannot be called from the constructor.
    std::weak_ptr<TimerItem> weak = shared_from_this();
    auto fire = [weak] {
        // Held for the whole expiry: its action may take the screen down.
        if (auto self = weak.lock()) self->expire();
    };
    // One task for all its runs, so the loop's shortest period (1 ms) holds.
    auto& loop = rt::Loop::instance();
    task_ = repeats() ? loop.setInterval(delay_, fire) : loop.setTimeout(delay_, fire);
}

bool TimerItem::repeats() const {
    return std::string(myData_.attribute("repeat").value()) == "true";
}

void TimerItem::expire() {
    // A one-shot task is spent once it fires; its id is dropped first, so a destroy called by the
    // action cancels nothing.
    if (!repeats()) task_ = 0;
    if (destroyed_) return;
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
