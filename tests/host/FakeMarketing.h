/*
 * Journals the starting of attribution, games marketing and usage analytics, and the stopping of
 * the last, under "marketing"; it holds no state, so a stop without a start is noted too.
 */
#pragma once
#include "host/marketing/IMarketing.h"
#include "tests/host/FakePartner.h"

namespace host::test {

class FakeMarketing : public IMarketing, public FakePartner {
public:
    explicit FakeMarketing(std::shared_ptr<Journal> journal = nullptr)
        : FakePartner("marketing", std::move(journal)) {}

    void startInstallAttribution(const std::string& key) override {
        note("startInstallAttribution", {key});
    }
    void startGamesMarketing(const std::string& key,
                             const std::optional<std::string>& secret) override {
        // A missing secret is written "null", which a test cannot tell from the text "null".
        note("startGamesMarketing", {key, secret.value_or("null")});
    }
    void startUsageAnalytics(const std::string& key) override {
        note("startUsageAnalytics", {key});
    }
    void stopUsageAnalytics() override { note("stopUsageAnalytics"); }
};

}  // namespace host::test
