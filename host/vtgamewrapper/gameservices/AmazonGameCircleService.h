#pragma once
#include <memory>

#include "host/gamenetworks/IGameCircle.h"
#include "host/vtgamewrapper/gameservices/GameServiceBase.h"

namespace host {

// Leaderboards and achievements on the GameCircle network.
class AmazonGameCircleService : public GameServiceBase, public GameFeatureFlags {
public:
    static constexpr const char* NAME = "amazongamecircle";

    explicit AmazonGameCircleService(std::shared_ptr<IGameCircle> sdk);

    // Asks the network for the features once; later calls do nothing.
    void initialize() override;
    std::string getName() override { return NAME; }
    void displayScoreboard(const std::string& leaderboardId) override;
    void submitScore(const std::string& leaderboardId, double score,
                     const std::string& data = "") override;
    void displayAchievements() override;
    void grantAchievement(const std::string& achievementId) override;

private:
    std::shared_ptr<IGameCircle> sdk_;
    bool created_ = false;
};

}  // namespace host
