#pragma once
#include <memory>
#include <pugixml.hpp>

#include "runtime/core/Loop.h"

namespace engine {

class MenuScreen;

// One timer of a menu: runs its actions after `time` ms, again and again
// with `repeat`, until destroyed.
class TimerItem : public std::enable_shared_from_this<TimerItem> {
public:
    TimerItem(MenuScreen* screen, pugi::xml_node data);
    ~TimerItem();
    TimerItem(const TimerItem&) = delete;
    TimerItem& operator=(const TimerItem&) = delete;

    // Makes and starts one.
    static std::shared_ptr<TimerItem> create(MenuScreen* screen, pugi::xml_node data);
    void destroy();

    const pugi::xml_node& myData() const { return myData_; }
    bool destroyed() const { return destroyed_; }

private:
    void start();
    void expire();
    bool repeats() const;

    MenuScreen* screen_;
    pugi::xml_node myData_;
    double delay_ = 0;
    rt::TaskId task_ = 0;
    bool destroyed_ = false;
};

using TimerItemPtr = std::shared_ptr<TimerItem>;

}  // namespace engine
