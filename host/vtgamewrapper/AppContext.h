#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/vtgamewrapper/AppPurchasePageLinks.h"
#include "host/vtgamewrapper/IURLHandler.h"

namespace host {

// The store or device family this build serves: what the host reports, how
// links open, where store pages are, and the values start-up sets later.
class AppContext : public std::enable_shared_from_this<AppContext> {
public:
    static constexpr const char* DIRECT_LINKS_FILE = "directLinks.xml";
    static constexpr const char* NO_DIRECT_LINK = "NA";
    static constexpr const char* REFERRER_PREFIX = "&referrer=utm_source%3D";

    std::int32_t platform = 0;
    std::shared_ptr<IURLHandler> urlHandler;
    std::int32_t yOffset = 0;
    bool wrapperTapToResume = false;
    bool skipSplash = false;
    bool testing = false;
    bool useMoreGames = true;
    std::optional<std::string> developer;
    std::string moreGamesBaseURL;
    std::vector<AppPurchasePageLinks> directLinks;
    std::string inGameAdURL;
    std::string localAdURL;
    std::string defaultDirectLink = NO_DIRECT_LINK;

    // The context for a "ctx" value, with the debug line start-up shows;
    // an unknown name or none gives the desktop context.
    struct Choice {
        std::shared_ptr<AppContext> context;
        std::string debugLine;
    };
    static Choice forName(const std::optional<std::string>& name);

    static std::shared_ptr<AppContext> desktopContext();
    static std::shared_ptr<AppContext> nookContext();
    static std::shared_ptr<AppContext> amazonContext();
    static std::shared_ptr<AppContext> appWorldContext();
    static std::shared_ptr<AppContext> nabiContext();
    static std::shared_ptr<AppContext> arkContext();
    static std::shared_ptr<AppContext> mobil8Context();
    static std::shared_ptr<AppContext> operaContext();
    static std::shared_ptr<AppContext> mobirooContext();
    static std::shared_ptr<AppContext> meepContext();
    static std::shared_ptr<AppContext> tstoreContext();
    static std::shared_ptr<AppContext> synapsyContext();
    static std::shared_ptr<AppContext> googlePlayContext();
    static std::shared_ptr<AppContext> snappCloudContext();
    static std::shared_ptr<AppContext> iOSContext();
    static std::shared_ptr<AppContext> samsungContext();

    std::string getPlatformName() const;
    bool addsReferrer() const { return referrer_; }

    // The host's answer to the game's request for a package's store page.
    // Without remote more-games content the more-games page opens instead.
    void openAppPurchasePage(const std::string& packageId,
                             const std::function<void()>& showMoreGames);

    // The direct-links document has been read (or failed); for tests.
    bool directLinksSettled() const { return directLinksSettled_; }

private:
    bool referrer_ = false;
    bool directLinksSettled_ = false;

    static std::shared_ptr<AppContext> make(std::int32_t platform);
    void commonSetup();
    void directLinksRead(const std::string& text);
    void open(const std::string& link);
};

}  // namespace host
