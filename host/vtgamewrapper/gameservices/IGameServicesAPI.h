/*
 * Declares the calls through which leaderboards and achievements are reached, whichever network is
 * behind them. GameServiceBase answers all but getName, so a service overrides just what it
 * supports.
 */
#pragma once
#include <string>

namespace host {

// Leaderboards and achievements, whoever provides them.
class IGameServicesAPI {
public:
    virtual ~IGameServicesAPI() = default;
    virtual void initialize() = 0;
    virtual std::string getName() = 0;
    virtual void openOverlay() = 0;
    virtual void displayScoreboard(const std::string& leaderboardId) = 0;
    virtual void hideScoreboard() = 0;
    // Default arguments follow the static type, so overrides repeat this one.
    virtual void submitScore(const std::string& leaderboardId, double score,
                             const std::string& data = "") = 0;
    virtual void displayAchievements() = 0;
    virtual void grantAchievement(const std::string& achievementId) = 0;
    virtual bool hasAchievement(const std::string& achievementId) = 0;
};

}  // namespace host
