#pragma once
#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"

namespace host {

// What a service does for the operations its network lacks: nothing, and
// no achievement is ever held.
class GameServiceBase : public IGameServicesAPI {
public:
    void initialize() override {}
    void openOverlay() override {}
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string& = "") override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string&) override {}
    bool hasAchievement(const std::string&) override { return false; }
};

// The network features a service asks for: leaderboards and achievements
// by default, cloud saves not.
struct GameFeatureFlags {
    bool hasLeaderboards = true;
    bool hasAchievements = true;
    bool hasWhispersync = false;
};

}  // namespace host
