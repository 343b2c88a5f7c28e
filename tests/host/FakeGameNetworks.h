/*
 * Fakes for three game networks, each journaling its calls under its own name: "gameCircle",
 * "heyzap" and "grambleSdk". With a shared journal, a test can read the order of calls across
 * networks. Scores and ids are written as text and nothing is stored, so a submitted score can't
 * be read back.
 */
#pragma once
#include "host/gamenetworks/IGameCircle.h"
#include "host/gamenetworks/IGrambleSdk.h"
#include "host/gamenetworks/IHeyzapLeaderboards.h"
#include "tests/host/FakePartner.h"

namespace host::test {

// GameCircle: answers its readiness on a later turn.
class FakeGameCircle : public IGameCircle, public FakePartner {
public:
    explicit FakeGameCircle(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("gameCircle", std::move(journal)) {}

    bool becomesReady = true;

    void create(const std::vector<Feature>& features, std::function<void(bool)> onReady) override {
        std::vector<std::string> names;
        for (Feature f : features) {
            // Names follow the order the features were given; a feature that is neither
            // achievements nor leaderboards is written as "whispersync".
            names.push_back(f == Feature::Achievements   ? "achievements"
                            : f == Feature::Leaderboards ? "leaderboards"
                                                         : "whispersync");
        }
        note("create", names);
        // Read at create() time, so changing becomesReady before the later turn doesn't alter this
        // answer. onReady is called unchecked and must not be empty.
        bool ready = becomesReady;
        later([onReady, ready] { onReady(ready); });
    }
    void showLeaderboard(const std::string& id) override { note("showLeaderboard", {id}); }
    void submitScore(const std::string& id, std::int64_t score) override {
        note("submitScore", {id, std::to_string(score)});
    }
    void showAchievements() override { note("showAchievements"); }
    void updateAchievement(const std::string& id, double percent) override {
        note("updateAchievement", {id, number(percent)});
    }
};

class FakeHeyzapLeaderboards : public IHeyzapLeaderboards, public FakePartner {
public:
    explicit FakeHeyzapLeaderboards(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("heyzap", std::move(journal)) {}

    void showLeaderboard(const std::string& id) override { note("showLeaderboard", {id}); }
    // The score comes first and the id last, the reverse of the other two networks, and the
    // journal keeps that order.
    void submitScore(std::int64_t score, const std::string& text, const std::string& id) override {
        note("submitScore", {std::to_string(score), text, id});
    }
};

class FakeGrambleSdk : public IGrambleSdk, public FakePartner {
public:
    explicit FakeGrambleSdk(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("grambleSdk", std::move(journal)) {}

    LayerSettings layerSettings() override {
        note("layerSettings");
        // Hands out default settings each time; what applyLayerSettings() was given isn't kept.
        return {};
    }
    void applyLayerSettings(const LayerSettings& s) override {
        // Icon visibility is the one setting journaled, so a change to another field doesn't show
        // in a test.
        note("applyLayerSettings", {flag(s.iconVisible)});
    }
    void authenticateGame(const std::string& id, const std::string& key) override {
        note("authenticateGame", {id, key});
    }
    void openLayer() override { note("openLayer"); }
    void submitScore(const std::string& id, std::int64_t score) override {
        note("submitScore", {id, std::to_string(score)});
    }
};

}  // namespace host::test
