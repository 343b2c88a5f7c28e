/*
 * Treats links of every scheme alike, counting before opening.
 */
#include "host/vtgamewrapper/StandardURLHandler.h"

namespace host {

void StandardURLHandler::handleURL(const SimpleURL& url) {
    countLink(url);
    openInBrowser(url);
}

}  // namespace host
