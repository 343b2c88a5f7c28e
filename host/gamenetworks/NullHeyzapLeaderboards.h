/*
 * Answers showing a leaderboard and submitting a score alike with a notAvailable() notice under
 * one shared name; the ids and scores passed in are ignored.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/gamenetworks/IHeyzapLeaderboards.h"

namespace host {

class NullHeyzapLeaderboards : public IHeyzapLeaderboards {
public:
    void showLeaderboard(const std::string&) override { notAvailable(WHAT); }
    void submitScore(std::int64_t, const std::string&, const std::string&) override {
        notAvailable(WHAT);
    }

private:
    static constexpr const char* WHAT = "Heyzap leaderboards";
};

}  // namespace host
