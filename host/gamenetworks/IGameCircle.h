#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

// The GameCircle game network's SDK on the device.
class IGameCircle {
public:
    enum class Feature { Achievements, Leaderboards, Whispersync };

    virtual ~IGameCircle() = default;
    // Makes the SDK object for the features; `onReady` hears later whether
    // the service can be used. Without GameCircle: has no effect and never answers.
    virtual void create(const std::vector<Feature>& features,
                        std::function<void(bool ready)> onReady) = 0;
    // Each of these, without GameCircle: has no effect.
    virtual void showLeaderboard(const std::string& id) = 0;
    virtual void submitScore(const std::string& leaderboardId, std::int64_t score) = 0;
    virtual void showAchievements() = 0;
    virtual void updateAchievement(const std::string& id, double percentComplete) = 0;
};

}  // namespace host
