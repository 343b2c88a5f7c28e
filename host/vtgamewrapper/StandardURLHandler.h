#pragma once
#include "host/vtgamewrapper/IURLHandler.h"

namespace host {

// Counts every link, then opens it in the browser.
class StandardURLHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
