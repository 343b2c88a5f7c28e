#pragma once
#include <memory>

#include "host/gamenetworks/IHeyzapLeaderboards.h"
#include "host/vtgamewrapper/gameservices/GameServiceBase.h"

namespace host {

// Heyzap's leaderboards: the game's leaderboard ids are mapped to Heyzap's
// by the sub-settings of "zap".
class HeyZapService : public GameServiceBase, public GameFeatureFlags {
public:
    static constexpr const char* NAME = "heyzap";
    static constexpr const char* NO_MAPPING = "Could not find heyzap mapped name";

    explicit HeyZapService(std::shared_ptr<IHeyzapLeaderboards> sdk);

    // Its feature flags are kept for the shape of the services; nothing reads them.
    std::string getName() override { return NAME; }
    void displayScoreboard(const std::string& leaderboardId) override;
    void submitScore(const std::string& leaderboardId, double score,
                     const std::string& data = "") override;

private:
    std::shared_ptr<IHeyzapLeaderboards> sdk_;
};

}  // namespace host
