/*
 * Counts each link, then routes Nook store links to the device's store extension and the others to
 * the browser. The extension context is made on the first store link and kept for later ones.
 */
#include "host/vtgamewrapper/NookURLHandler.h"

#include <exception>
#include <memory>

#include "runtime/core/Log.h"
#include "runtime/ext/ExtensionRegistry.h"

namespace host {

namespace {

// The Nook devices' own extension; only its details-page call is used.
constexpr const char* NOOK_EXTENSION_ID = "com.vantorra.nook";
constexpr const char* NOOK_CONTEXT_TYPE = "NookStore";
constexpr const char* NOOK_SHOW_DETAILS = "showProductDetails";

}  // namespace

void NookURLHandler::showDetails(const std::string& productId) {
    if (!storeMade_) {
        // Set before the attempt, so a device without the store is asked only once; later links
        // find store_ null and skip.
        storeMade_ = true;
        store_ = rt::ExtensionRegistry::createContext(NOOK_EXTENSION_ID, NOOK_CONTEXT_TYPE);
    }
    if (!store_) {
        rt::trace("host: no Nook store on this device; details page skipped");
        return;
    }
    // A failing extension call ends in the log and does not reach the link's caller.
    try {
        store_->call(NOOK_SHOW_DETAILS, {rt::Value(productId)});
    } catch (const std::exception& e) {
        rt::logWarn(std::string("host: Nook store call failed: ") + e.what());
    } catch (...) {
        rt::logWarn("host: Nook store call failed");
    }
}

void NookURLHandler::handleURL(const SimpleURL& url) {
    countLink(url);
    if (url.protocol && *url.protocol == NOOK_SCHEME) {
        showDetails(url.rest);
        return;
    }
    openInBrowser(url);
}

}  // namespace host
