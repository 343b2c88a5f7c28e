/*
 * Keeps the active, exit and keep-awake state in one replaceable instance and turns calls into
 * events or handler calls. activate(), deactivate() and setKeepAwake() act only on a change, so
 * repeats are silent.
 */
#include "runtime/os/Lifecycle.h"

#include "runtime/core/Loop.h"

namespace rt {
namespace {
std::unique_ptr<Lifecycle>& slot() {
    static std::unique_ptr<Lifecycle> l;
    return l;
}
}  // namespace

Lifecycle& Lifecycle::instance() {
    if (!slot()) slot().reset(new Lifecycle());
    return *slot();
}

// Destroys the old instance, so references taken from instance() earlier must not be used.
void Lifecycle::reset() { slot().reset(new Lifecycle()); }

void Lifecycle::activate() {
    if (active_) return;
    // Set before the event, so a listener that calls activate() again returns at once.
    active_ = true;
    Event e(EventType::ACTIVATE);
    dispatchEvent(e);
}

void Lifecycle::deactivate() {
    if (!active_) return;
    active_ = false;
    Event e(EventType::DEACTIVATE);
    dispatchEvent(e);
}

bool Lifecycle::exiting() {
    Event e(EventType::EXITING, false, true);
    return dispatchEvent(e);
}

void Lifecycle::exit(int code) {
    exitRequested_ = true;
    exitCode_ = code;
    if (exitHandler_)
        exitHandler_(code);
    else
        Loop::instance().quit();
}

void Lifecycle::setKeepAwake(bool on) {
    if (keepAwake_ == on) return;
    keepAwake_ = on;
    if (keepAwakeHandler_) keepAwakeHandler_(on);
}

bool Lifecycle::backKey() {
    KeyboardEvent e(EventType::KEY_DOWN, false, true);
    e.keyCode = Key::BACK;
    // False means a listener cancelled the key, and the default action is skipped.
    if (!dispatchEvent(e)) return false;
    if (backDefault_)
        backDefault_();
    else
        exit(0);
    return true;
}

}  // namespace rt
