#include "host/wrappertools/AndroidOS.h"

#include "runtime/ext/ExtensionBridge.h"

namespace host {

namespace {

rt::ExtensionBridge& bridge() {
    static rt::ExtensionBridge b(AndroidOS::EXTENSION_ID, AndroidOS::CONTEXT_TYPE);
    return b;
}

}  // namespace

void AndroidOS::launchViewIntent(const std::string& url) {
    bridge().call("launchViewIntent", {rt::Value(url)});
}

void AndroidOS::reset() { bridge().reset(); }

}  // namespace host
