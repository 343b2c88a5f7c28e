/*
 * Sends reward-programme commands by name to a native extension, through one helper that traces
 * the name before using the shared bridge. Arguments such as the app id stay out of the trace.
 */
#include "host/pocketchange/PocketChange.h"

#include "runtime/core/Log.h"
#include "runtime/ext/ExtensionBridge.h"

namespace host {

namespace {

// Built at the first use and kept until the program ends; reset() works on this same object.
rt::ExtensionBridge& bridge() {
    static rt::ExtensionBridge b{PocketChange::EXTENSION_ID, PocketChange::CONTEXT_TYPE};
    return b;
}

void call(const std::string& name, const rt::ValueList& args = {}) {
    rt::trace("[PocketChange] Call " + name);
    bridge().call(name, args);
}

}  // namespace

void PocketChange::init(const std::string& appId) { call("initPocketChange", {rt::Value(appId)}); }

void PocketChange::initInTestMode(const std::string& appId) {
    call("initPocketChangeInTestMode", {rt::Value(appId)});
}

void PocketChange::showRewards() { call("showPocketChangeRewards"); }

void PocketChange::showShop() { call("showPocketChangeShop"); }

void PocketChange::reset() { bridge().reset(); }

}  // namespace host
