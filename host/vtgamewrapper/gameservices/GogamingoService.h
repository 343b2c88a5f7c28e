#pragma once
#include <cstdint>
#include <string>

#include "host/vtgamewrapper/gameservices/GameServiceBase.h"
#include "runtime/display/Stage.h"

namespace host {

// The maker's games network: a play session, level check-ins and the
// claim-score page over the stage.
class GogamingoService : public GameServiceBase {
public:
    static constexpr const char* NAME = "gogamingo";
    static constexpr const char* LEVEL_PREFIX = "level";

    GogamingoService(std::string gameId, rt::StagePtr stage);

    // The level a leaderboard id checks in: the digits after "level", or of
    // the id itself; 0 without leading digits.
    static std::int32_t levelOf(const std::string& leaderboardId);

    void initialize() override;
    std::string getName() override { return NAME; }
    void displayScoreboard(const std::string& leaderboardId) override;
    void hideScoreboard() override;
    void submitScore(const std::string& leaderboardId, double score,
                     const std::string& data = "") override;

    const std::string& gameId() const { return gameId_; }

private:
    std::string gameId_;
    rt::StagePtr stage_;
};

}  // namespace host
