#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/externalAPIs/ExternalAPIBase.h"

namespace engine {

// The registry of external APIs: fans commands out to all of them, asks
// them in turn for translations and paths, opens addresses and calls the
// embedding page. One per module load.
class ExternalAPIManager {
public:
    static constexpr const char* ACTION_OPEN_URL = "openURL";
    static constexpr const char* ACTION_EXTERNAL_API_CALL = "externalAPICall";
    static constexpr const char* ACTION_EXTERNAL_API_CALL_UPPER = "ExternalAPICall";
    static constexpr const char* ACTION_EXTERNAL_INTERFACE_CALL = "externalInterfaceCall";
    static constexpr const char* ACTION_EXTERNAL_INTERFACE_CALL_UPPER = "ExternalInterfaceCall";
    static constexpr const char* BLOCKED_LINKS = "Blocked Links";

    // Opens an address in the system browser; false when it was refused or failed.
    using Opener = std::function<bool(const std::string& address)>;

    // The one instance of this load, made (and its actions registered) on first call.
    static ExternalAPIManager& create();
    // The instance, or null before create().
    static ExternalAPIManager* REFERENCE();
    // Replaces the opener (tests); the default goes through the runtime's safe opener.
    static void setOpener(Opener opener);

    void addAPI(std::shared_ptr<ExternalAPIBase> api);
    const std::vector<std::shared_ptr<ExternalAPIBase>>& APIList() const { return apis_; }

    void doAction(const std::string& name, const std::string& arg = ExternalAPIBase::UNDEFINED,
                  const std::vector<std::string>& more = {});
    std::string translateText(const std::string& text);
    std::string resolveUpdatePath(const std::string& path);
    void openURL(const std::string& address,
                 const std::string& source = ExternalAPIBase::UNDEFINED);
    // Throws: no web page embeds the game here.
    void externalInterfaceCall(const std::string& function, const std::vector<std::string>& args);

    ExternalAPIManager();

private:
    static bool defaultOpener(const std::string& address);
    std::vector<std::shared_ptr<ExternalAPIBase>> apis_;
};

}  // namespace engine
