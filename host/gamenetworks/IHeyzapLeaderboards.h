#pragma once
#include <cstdint>
#include <string>

namespace host {

// Heyzap's leaderboards on the device, by Heyzap's own leaderboard ids.
class IHeyzapLeaderboards {
public:
    virtual ~IHeyzapLeaderboards() = default;
    // Each of these, without Heyzap: has no effect.
    virtual void showLeaderboard(const std::string& heyzapId) = 0;
    virtual void submitScore(std::int64_t score, const std::string& displayText,
                             const std::string& heyzapId) = 0;
};

}  // namespace host
