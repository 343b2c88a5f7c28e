/*
 * Logs each score and sends it to the Gramble SDK; asking for a scoreboard only writes the debug
 * line.
 */
#include "host/vtgamewrapper/gameservices/GrambleService.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/gameservices/WholeScore.h"
#include "runtime/core/Value.h"

namespace host {

GrambleService::GrambleService(std::shared_ptr<IGrambleSdk> sdk) : sdk_(std::move(sdk)) {}

void GrambleService::displayScoreboard(const std::string& leaderboardId) {
    VTGameWrapper::textDebug("Showing Gramble Leaderboard:" + leaderboardId);
}

void GrambleService::submitScore(const std::string& leaderboardId, double score,
                                 const std::string&) {
    // Converted once for both the log and the SDK, so 99.7 shows as 99 in each.
    const std::int64_t whole = wholeScore(score);
    VTGameWrapper::textDebug("Gramble Submitting score of:" + std::to_string(whole) +
                             " for leaderboard:" + leaderboardId);
    sdk_->submitScore(leaderboardId, whole);
}

}  // namespace host
