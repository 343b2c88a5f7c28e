#pragma once
#include "host/vtgamewrapper/IURLHandler.h"

namespace host {

// Store links ("appplace") go to the Android system to view; nothing is counted.
class SnappCloudURLHandler : public IURLHandler {
public:
    static constexpr const char* APPPLACE_SCHEME = "appplace";
    void handleURL(const SimpleURL& url) override;
};

}  // namespace host
