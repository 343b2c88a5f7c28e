#pragma once
#include "host/vtgamewrapper/IURLHandler.h"

namespace host {

// Every link opens in the browser; nothing is counted.
class iOSURLHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
