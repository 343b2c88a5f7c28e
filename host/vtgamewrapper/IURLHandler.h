#pragma once
#include "host/vtgamewrapper/SimpleURL.h"

namespace host {

// Opens a link the way the store context wants; reports nothing back.
class IURLHandler {
public:
    virtual ~IURLHandler() = default;
    virtual void handleURL(const SimpleURL& url) = 0;

protected:
    // The link leaves through the system's opener.
    static void openInBrowser(const SimpleURL& url);
    static void countLink(const SimpleURL& url);
};

}  // namespace host
