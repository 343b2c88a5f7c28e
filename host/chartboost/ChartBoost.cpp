/*
 * Passes each request by name to one shared extension bridge, built the first time any method
 * needs it.
 */
#include "host/chartboost/ChartBoost.h"

#include "runtime/ext/ExtensionBridge.h"

namespace host {

namespace {

rt::ExtensionBridge& bridge() {
    static rt::ExtensionBridge b{ChartBoost::EXTENSION_ID, ChartBoost::CONTEXT_TYPE};
    return b;
}

}  // namespace

void ChartBoost::initialize(const std::string& appId,
                            const std::optional<std::string>& appSignature) {
    // Two arguments are sent in either case: without a signature the second is an empty Value, so
    // the extension can tell it from a signature of "".
    bridge().call("init",
                  {rt::Value(appId), appSignature ? rt::Value(*appSignature) : rt::Value()});
}

void ChartBoost::showInterstitial(const std::string& location) {
    if (location.empty()) {
        bridge().call("showInterstitial");
    } else {
        bridge().call("showInterstitial", {rt::Value(location)});
    }
}

void ChartBoost::showMoreApps() { bridge().call("showMoreApps"); }

void ChartBoost::reset() { bridge().reset(); }

}  // namespace host
