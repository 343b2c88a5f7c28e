#pragma once
#include <optional>
#include <string>

namespace host {

// Outside SDKs that start-up only starts: install attribution, games
// marketing and usage analytics.
class IMarketing {
public:
    virtual ~IMarketing() = default;
    // Each of these, without the SDK: has no effect.
    virtual void startInstallAttribution(const std::string& key) = 0;
    virtual void startGamesMarketing(const std::string& key,
                                     const std::optional<std::string>& secret) = 0;
    virtual void startUsageAnalytics(const std::string& key) = 0;
    // Before the application exits: stops usage analytics when they were started.
    virtual void stopUsageAnalytics() = 0;
};

}  // namespace host
