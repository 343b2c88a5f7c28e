/*
 * Journals calls to a game service and remembers granted achievements, so hasAchievement() answers
 * from what was granted earlier in the test.
 */
#pragma once
#include <set>

#include "host/vtgamewrapper/gameservices/IGameServicesAPI.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeGameService : public IGameServicesAPI, public FakePartner {
public:
    static constexpr const char* NAME = "Fake Service";

    explicit FakeGameService(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("gameServices", std::move(journal)) {}

    // A test may fill this beforehand to play achievements already earned.
    std::set<std::string> granted;

    void initialize() override { note("initialize"); }
    std::string getName() override { return NAME; }
    void openOverlay() override { note("openOverlay"); }
    void displayScoreboard(const std::string& id) override { note("displayScoreboard", {id}); }
    void hideScoreboard() override { note("hideScoreboard"); }
    void submitScore(const std::string& id, double score, const std::string& data) override {
        note("submitScore", {id, number(score), data});
    }
    void displayAchievements() override { note("displayAchievements"); }
    void grantAchievement(const std::string& id) override {
        note("grantAchievement", {id});
        // Granting the same id twice writes two journal entries but keeps one here.
        granted.insert(id);
    }
    // Leaves no journal entry, so asking doesn't disturb a comparison of the calls made.
    bool hasAchievement(const std::string& id) override { return granted.count(id) > 0; }
};

}  // namespace host::test
