#pragma once
#include "host/vtgamewrapper/IURLHandler.h"

namespace host {

// Nabi store links ("nabidetails") launch the Nabi store for the package.
class NabiURLHandler : public IURLHandler {
public:
    static constexpr const char* NABI_SCHEME = "nabidetails";
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
