#pragma once
#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"

namespace host {

// The service of a build without one: everything does nothing.
class NullGameService : public IGameServicesAPI {
public:
    static constexpr const char* NAME = "Dummy Service";

    void initialize() override {}
    std::string getName() override { return NAME; }
    void openOverlay() override {}
    void displayScoreboard(const std::string&) override {}
    void hideScoreboard() override {}
    void submitScore(const std::string&, double, const std::string& = "") override {}
    void displayAchievements() override {}
    void grantAchievement(const std::string&) override {}
    bool hasAchievement(const std::string&) override { return false; }
};

}  // namespace host
