#pragma once
#include <cstdint>
#include <string>

namespace host {

// The Gramble SDK's single instance on the device: its layer, its game
// authentication and its scores.
class IGrambleSdk {
public:
    struct LayerSettings {
        bool iconVisible = true;
    };

    virtual ~IGrambleSdk() = default;
    // Without Gramble: answers the default settings.
    virtual LayerSettings layerSettings() = 0;
    // Each of these, without Gramble: has no effect.
    virtual void applyLayerSettings(const LayerSettings& settings) = 0;
    virtual void authenticateGame(const std::string& id, const std::string& key) = 0;
    virtual void openLayer() = 0;
    virtual void submitScore(const std::string& leaderboardId, std::int64_t score) = 0;
};

}  // namespace host
