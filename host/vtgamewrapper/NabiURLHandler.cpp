/*
 * Counts each link, then sends Nabi store links to the store launcher by package name and the
 * others to the browser.
 */
#include "host/vtgamewrapper/NabiURLHandler.h"

#include "host/VTGameWrapper.h"
#include "host/wrappertools/WrapperTools.h"

namespace host {

void NabiURLHandler::handleURL(const SimpleURL& url) {
    countLink(url);
    if (url.protocol && *url.protocol == NABI_SCHEME) {
        VTGameWrapper::textDebug("opening package:" + url.rest);
        WrapperTools::launchNabiStore(url.rest);
        return;
    }
    openInBrowser(url);
}

}  // namespace host
