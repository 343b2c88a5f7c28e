#include "host/vtgamewrapper/IURLHandler.h"

#include "host/apis/VTGameDataAPI.h"
#include "runtime/os/LinkOpener.h"

namespace host {

void IURLHandler::openInBrowser(const SimpleURL& url) {
    // The opener logs what it refuses.
    rt::LinkOpener::open(url.toString());
}

void IURLHandler::countLink(const SimpleURL& url) {
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_HANDLE_URL, url.rest);
}

}  // namespace host
