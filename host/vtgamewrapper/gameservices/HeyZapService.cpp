/*
 * Sends scores and scoreboard requests to Heyzap under its own leaderboard ids. Both calls first
 * look the game's id up in the settings; without a mapping they log that and leave the SDK alone.
 */
#include "host/vtgamewrapper/gameservices/HeyZapService.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/gameservices/WholeScore.h"
#include "runtime/core/Value.h"

namespace host {

namespace {

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

std::optional<std::string> heyzapId(const std::string& leaderboardId) {
    return ALSettings::getSubSetting(SettingKey::ZAP, leaderboardId);
}

}  // namespace

HeyZapService::HeyZapService(std::shared_ptr<IHeyzapLeaderboards> sdk) : sdk_(std::move(sdk)) {}

void HeyZapService::displayScoreboard(const std::string& leaderboardId) {
    auto mapped = heyzapId(leaderboardId);
    if (!mapped) {
        debug(NO_MAPPING);
        return;
    }
    debug("Showing Leaderboard:" + *mapped);
    sdk_->showLeaderboard(*mapped);
}

void HeyZapService::submitScore(const std::string& leaderboardId, double score,
                                const std::string&) {
    // The text is made from the uncut score: 12.5 is described as "Points 12.5" while the number
    // sent is 12.
    const std::string written = rt::numberToText(score);
    debug("Heyzap Submitting score of:" + written + " for leaderboard:" + leaderboardId);
    auto mapped = heyzapId(leaderboardId);
    if (!mapped) {
        debug(NO_MAPPING);
        return;
    }
    debug("With heyzap if of:" + *mapped);
    sdk_->submitScore(wholeScore(score), "Points " + written, *mapped);
}

}  // namespace host
