/*
 * Hands store links to Android whole, scheme included, because the system picks the viewer by it;
 * other links open in the browser.
 */
#include "host/vtgamewrapper/SnappCloudURLHandler.h"

#include "host/VTGameWrapper.h"
#include "host/wrappertools/AndroidOS.h"

namespace host {

void SnappCloudURLHandler::handleURL(const SimpleURL& url) {
    if (url.protocol && *url.protocol == APPPLACE_SCHEME) {
        std::string link = url.toString();
        AndroidOS::launchViewIntent(link);
        VTGameWrapper::textDebug(link);
        return;
    }
    openInBrowser(url);
}

}  // namespace host
