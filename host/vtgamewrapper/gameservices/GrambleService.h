#pragma once
#include <memory>

#include "host/gamenetworks/IGrambleSdk.h"
#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"

namespace host {

// Scores to Gramble; its overlay sets the SDK up and authenticates the game.
class GrambleService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "gramble";

    explicit GrambleService(std::shared_ptr<IGrambleSdk> sdk);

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
    std::shared_ptr<IGrambleSdk> sdk_;
};

}  // namespace host
