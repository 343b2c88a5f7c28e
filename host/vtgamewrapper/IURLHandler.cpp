#include "host/vtgamewrapper/IURLHandler.h"

#include "host/apis/VTGameDataAPI.h"
#include "runtime/core/Log.h"
#include "runtime/os/LinkOpener.h"

namespace host {

void IURLHandler::openInBrowser(const SimpleURL& url) {
    std::string link = url.toString();
    if (!rt::LinkOpener::open(link)) {
        rt::logWarn("host: link not opened: " + rt::LinkOpener::refusal(link));
    }
}

void IURLHandler::countLink(const SimpleURL& url) {
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_HANDLE_URL, url.rest);
}

}  // namespace host
