/*
 * Passes a link on to openInBrowser without looking at it.
 */
#include "host/vtgamewrapper/iOSURLHandler.h"

namespace host {

void iOSURLHandler::handleURL(const SimpleURL& url) { openInBrowser(url); }

}  // namespace host
