#pragma once
#include <memory>

#include "host/gamenetworks/IGameCircle.h"
#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"

namespace host {

// Leaderboards and achievements on the GameCircle network.
class AmazonGameCircleService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "amazongamecircle";

    explicit AmazonGameCircleService(std::shared_ptr<IGameCircle> sdk);

    bool hasLeaderboards = true;
    bool hasAchievements = true;
    bool hasWhispersync = false;

    // Asks the network for the features once; later calls do nothing.
    void initialize() override;
    std::string getName() override { return NAME; }
    void openOverlay() override {}
    void displayScoreboard(const std::string& leaderboardId) override;
    void hideScoreboard() override {}
    void submitScore(const std::string& leaderboardId, double score,
                     const std::string& data = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;
    bool hasAchievement(const std::string&) override { return false; }

private:
    std::shared_ptr<IGameCircle> sdk_;
    bool created_ = false;
};

}  // namespace host
