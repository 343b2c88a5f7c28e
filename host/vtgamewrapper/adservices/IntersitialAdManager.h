#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

class IntersitialAdBase;

// The one manager of the interstitial networks. Made on first use, it asks
// the game-data server once which network to use; each advert goes to one
// provider, and a provider whose network fails hands the advert on along
// the providers in registration order (the backup walk).
class IntersitialAdManager {
public:
    IntersitialAdManager() = delete;

    static constexpr const char* ALL = "all";
    static constexpr const char* NETWORK_PATH = "/api/network";
    // The random stream the "all" mode picks from.
    static constexpr const char* RANDOM_STREAM = "interstitials";

    static void includeAdProvider(std::shared_ptr<IntersitialAdBase> provider);
    static void showAd(const std::string& location);
    // A failure of `from`'s network: only the provider last asked moves
    // the walk on; a failure of any other is late, and dropped.
    static void showBackupAd(const IntersitialAdBase* from = nullptr);

    static bool made();
    static const std::vector<std::shared_ptr<IntersitialAdBase>>& adProviders();
    static std::shared_ptr<IntersitialAdBase> defaultProvider();
    static const std::optional<std::string>& networkMode();
    static double backupCount();
    // The manager forgotten, its request dropped (tests and a fresh start).
    static void reset();
};

}  // namespace host
