#pragma once
#include <string>

namespace engine {

// Puts the loading screen's two pictures into the registry and, when the
// configuration turns it on, fetches the external asset list and queues
// its downloads. The construction does all the work.
class InitPreloaderAssets {
public:
    static constexpr const char* USE_EXTERNAL_ASSETS = "useExternalAssets";
    static constexpr const char* FAILED_EXTERNAL_XML = "Failed to load external XML";

    InitPreloaderAssets();

    // The list's rows applied and its downloads queued (exposed for tests).
    static void listArrived(const std::string& text, const std::string& source);
    // Everything up to and including the last "/" of imageListLocation.
    static std::string baseFolder();
};

}  // namespace engine
