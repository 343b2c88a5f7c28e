/*
 * Forwards notification calls to a native extension through one bridge, kept in a function-local
 * static beside the current check delay. The delay is remembered here so that a forced check can
 * lower it to zero and then put it back.
 */
#include "host/notifications/VTNotification.h"

#include "runtime/ext/ExtensionBridge.h"

namespace host {

namespace {

struct State {
    rt::ExtensionBridge bridge{VTNotification::EXTENSION_ID, VTNotification::CONTEXT_TYPE};
    std::int32_t delay = VTNotification::DELAY_DAY;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void VTNotification::initNotifications(const std::string& platform, const std::string& deviceId) {
    state().bridge.call("initNotifications", {rt::Value(platform), rt::Value(deviceId)});
}

void VTNotification::setCheckDelay(std::int32_t delay) {
    State& s = state();
    if (!s.bridge.context()) return;
    s.delay = delay;
    s.bridge.call("setCheckDelay", {rt::Value(static_cast<int>(delay))});
}

void VTNotification::checkNotifications(bool force) {
    State& s = state();
    if (!s.bridge.context()) return;
    if (!force) {
        s.bridge.call("checkNotifications");
        return;
    }
    // setCheckDelay() overwrites s.delay, so the old value is copied first. With 28800000
    // remembered, the extension is sent 0, the check, then 28800000 again.
    std::int32_t saved = s.delay;
    setCheckDelay(DELAY_NONE);
    s.bridge.call("checkNotifications");
    setCheckDelay(saved);
}

std::int32_t VTNotification::checkDelay() { return state().delay; }

// A fresh State also brings back the one-day default delay.
void VTNotification::reset() { state() = State{}; }

}  // namespace host
