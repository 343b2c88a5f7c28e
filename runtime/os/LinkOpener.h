#pragma once
#include <string>
#include <vector>

namespace rt {

// The one way a link leaves the application: the system's opener
// ("xdg-open" by default) started with posix_spawnp and the address as its
// single argument, no shell. Only allowed schemes pass (http, https and
// mailto by default; the host adds store schemes it handles); an address
// starting with "-" or holding control characters is refused.
class LinkOpener {
public:
    static bool open(const std::string& url);
    // Why an address would be refused; "" when it would be opened.
    static std::string refusal(const std::string& url);

    static void setAllowedSchemes(std::vector<std::string> schemes);
    static const std::vector<std::string>& allowedSchemes();
    static void setCommand(std::string command);
    static const std::string& command();
    // Restores the default schemes and command.
    static void resetSettings();

    // Collects finished openers; with wait, waits for every one (tests).
    static void reap(bool wait = false);
};

}  // namespace rt
