/*
 * Forwards leaderboard and achievement calls to the GameCircle object given at construction. The
 * feature flags are read only in initialize, so they must be set before it runs; a later change
 * has no effect.
 */
#include "host/vtgamewrapper/gameservices/AmazonGameCircleService.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/gameservices/WholeScore.h"

namespace host {

AmazonGameCircleService::AmazonGameCircleService(std::shared_ptr<IGameCircle> sdk)
    : sdk_(std::move(sdk)) {}

void AmazonGameCircleService::initialize() {
    if (created_) return;
    // Set before the SDK is asked, so even an answer of not ready leads to no second request.
    created_ = true;
    std::vector<IGameCircle::Feature> features;
    if (hasAchievements) features.push_back(IGameCircle::Feature::Achievements);
    if (hasLeaderboards) features.push_back(IGameCircle::Feature::Leaderboards);
    if (hasWhispersync) features.push_back(IGameCircle::Feature::Whispersync);
    sdk_->create(features, [](bool ready) {
        VTGameWrapper::textDebug(ready ? "Gamecircle is ready to be used."
                                       : "Gamecircle NOT READY");
    });
}

void AmazonGameCircleService::displayScoreboard(const std::string& leaderboardId) {
    VTGameWrapper::textDebug("Showing Leaderboard:" + leaderboardId);
    sdk_->showLeaderboard(leaderboardId);
}

void AmazonGameCircleService::submitScore(const std::string& leaderboardId, double score,
                                          const std::string&) {
    // The fraction is cut, so 12.9 goes out as 12; the data argument is not sent.
    sdk_->submitScore(leaderboardId, wholeScore(score));
}

void AmazonGameCircleService::displayAchievements() { sdk_->showAchievements(); }

void AmazonGameCircleService::grantAchievement(const std::string& achievementId) {
    sdk_->updateAchievement(achievementId, 100);
}

}  // namespace host
