/*
 * Answers each GameCircle request with a notAvailable() notice under one shared name.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/gamenetworks/IGameCircle.h"

namespace host {

class NullGameCircle : public IGameCircle {
public:
    // The ready callback is dropped without being called, so a caller must not wait for it before
    // going on.
    void create(const std::vector<Feature>&, std::function<void(bool)>) override {
        notAvailable(WHAT);
    }
    void showLeaderboard(const std::string&) override { notAvailable(WHAT); }
    void submitScore(const std::string&, std::int64_t) override { notAvailable(WHAT); }
    void showAchievements() override { notAvailable(WHAT); }
    void updateAchievement(const std::string&, double) override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "GameCircle";
};

}  // namespace host
