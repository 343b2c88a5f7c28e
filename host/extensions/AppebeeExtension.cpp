/*
 * Joins the bridge to the Appebee extension with an in-memory log, both held in one state object
 * made on first use. Logging is switched on both sides together.
 */
#include "host/extensions/AppebeeExtension.h"

#include "host/extensions/ExtensionLog.h"
#include "runtime/ext/ExtensionBridge.h"

namespace host {

namespace {

struct State {
    rt::ExtensionBridge bridge{AppebeeExtension::EXTENSION_ID, AppebeeExtension::CONTEXT_TYPE};
    ExtensionLog log;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void AppebeeExtension::setLoggingEnabled(bool enabled) {
    State& s = state();
    // The local log follows the switch even when the extension is missing, as this step does not
    // depend on the bridge.
    s.log.setEnabled(enabled);
    s.bridge.call("setLogging", {rt::Value(enabled)});
}

void AppebeeExtension::showAd(const std::string& placement, std::int32_t count) {
    state().bridge.call("showAd", {rt::Value(placement), rt::Value(static_cast<int>(count))});
}

void AppebeeExtension::log(std::initializer_list<std::string> parts) { state().log.log(parts); }

std::string AppebeeExtension::getLog(int max) { return state().log.getLog(max); }

void AppebeeExtension::reset() { state() = State{}; }

}  // namespace host
