/*
 * Passes sessions, score pages and level check-ins to the single Gogamingo instance. A leaderboard
 * id matters only in submitScore, where levelOf turns it into a number.
 */
#include "host/vtgamewrapper/gameservices/GogamingoService.h"

#include <cctype>
#include <limits>

#include "host/gogamingo/Gogamingo.h"

namespace host {

GogamingoService::GogamingoService(std::string gameId, rt::StagePtr stage)
    : gameId_(std::move(gameId)), stage_(std::move(stage)) {}

std::int32_t GogamingoService::levelOf(const std::string& leaderboardId) {
    const std::string prefix = LEVEL_PREFIX;
    std::string board = leaderboardId;
    // "level12" becomes "12"; a bare "level" is not longer than the prefix, stays whole and ends
    // as 0.
    if (board.size() > prefix.size() && board.compare(0, prefix.size(), prefix) == 0)
        board = board.substr(prefix.size());
    std::size_t i = 0;
    while (i < board.size() && std::isspace(static_cast<unsigned char>(board[i]))) ++i;
    bool negative = false;
    // Steps past either sign, so "level-3" gives -3.
    if (i < board.size() && (board[i] == '+' || board[i] == '-')) negative = board[i++] == '-';
    std::int64_t level = 0;
    constexpr std::int64_t MAX = std::numeric_limits<std::int32_t>::max();
    // Capping in each round keeps the product within 64 bits however many digits follow; the first
    // other character ends the number, so "7b" is 7.
    for (; i < board.size() && std::isdigit(static_cast<unsigned char>(board[i])); ++i)
        level = std::min<std::int64_t>(MAX, level * 10 + (board[i] - '0'));
    return static_cast<std::int32_t>(negative ? -level : level);
}

void GogamingoService::initialize() { Gogamingo::getInstance().createSession(gameId_); }

void GogamingoService::displayScoreboard(const std::string&) {
    Gogamingo::getInstance().claimScoreWeb(stage_);
}

void GogamingoService::hideScoreboard() { Gogamingo::getInstance().removeClaimScoreView(); }

void GogamingoService::submitScore(const std::string& leaderboardId, double score,
                                   const std::string&) {
    Gogamingo::getInstance().checkin(levelOf(leaderboardId), 0, score);
}

}  // namespace host
