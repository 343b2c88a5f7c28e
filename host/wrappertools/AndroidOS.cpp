/*
 * Sends calls to the Android extension through one context, made at the first call and shared from
 * then on. Failures of the call itself are logged and go no further.
 */
#include "host/wrappertools/AndroidOS.h"

#include <exception>
#include <memory>

#include "runtime/core/Log.h"
#include "runtime/ext/ExtensionRegistry.h"

namespace host {

namespace {

struct Bridge {
    bool made = false;
    std::shared_ptr<rt::ExtensionContext> context;
};

Bridge& bridge() {
    static Bridge b;
    return b;
}

std::shared_ptr<rt::ExtensionContext> context() {
    Bridge& b = bridge();
    if (!b.made) {
        // Marked before the attempt, so a missing extension is remembered as null and not looked
        // for again until reset.
        b.made = true;
        b.context =
            rt::ExtensionRegistry::createContext(AndroidOS::EXTENSION_ID, AndroidOS::CONTEXT_TYPE);
    }
    return b.context;
}

}  // namespace

void AndroidOS::launchViewIntent(const std::string& url) {
    auto c = context();
    if (!c) return;
    try {
        c->call("launchViewIntent", {rt::Value(url)});
    } catch (const std::exception& e) {
        rt::trace(std::string("host: launchViewIntent failed: ") + e.what());
    } catch (...) {
        rt::trace("host: launchViewIntent failed");
    }
}

void AndroidOS::reset() { bridge() = Bridge{}; }

}  // namespace host
