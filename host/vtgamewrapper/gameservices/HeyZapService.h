#pragma once
#include <memory>

#include "host/gamenetworks/IHeyzapLeaderboards.h"
#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"

namespace host {

// Heyzap's leaderboards: the game's leaderboard ids are mapped to Heyzap's
// by the sub-settings of "zap".
class HeyZapService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "heyzap";
    static constexpr const char* NO_MAPPING = "Could not find heyzap mapped name";

    explicit HeyZapService(std::shared_ptr<IHeyzapLeaderboards> sdk);

    // Kept for the shape of the services; nothing reads them.
    bool hasLeaderboards = true;
    bool hasAchievements = true;
    bool hasWhispersync = false;

    void initialize() override {}
    std::string getName() override { return NAME; }
    void openOverlay() override {}
    void displayScoreboard(const std::string& leaderboardId) override;
    void hideScoreboard() override {}
    void submitScore(const std::string& leaderboardId, double score,
                     const std::string& data = "") override;
    void displayAchievements() override {}
    void grantAchievement(const std::string&) override {}
    bool hasAchievement(const std::string&) override { return false; }

private:
    std::shared_ptr<IHeyzapLeaderboards> sdk_;
};

}  // namespace host
