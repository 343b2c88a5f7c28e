#pragma once
#include <memory>

#include "host/gamenetworks/IGrambleSdk.h"
#include "host/vtgamewrapper/gameservices/GameServiceBase.h"

namespace host {

// Scores to Gramble; its overlay sets the SDK up and authenticates the game.
class GrambleService : public GameServiceBase, public GameFeatureFlags {
public:
    static constexpr const char* NAME = "gramble";

    explicit GrambleService(std::shared_ptr<IGrambleSdk> sdk);

    // Its feature flags are kept for the shape of the services; nothing reads them.
    std::string getName() override { return NAME; }
    void displayScoreboard(const std::string& leaderboardId) override;
    void submitScore(const std::string& leaderboardId, double score,
                     const std::string& data = "") override;

private:
    std::shared_ptr<IGrambleSdk> sdk_;
};

}  // namespace host
