/*
 * Runs the statistics classes against a local HTTP server and checks which requests they send and
 * what they log. A test loads a document that names the server, creates a StatsManager and
 * triggers reports; targets then pumps the loop until the requests have arrived.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/StatsManager.h"
#include "engine/StatsTrackingClient.h"
#include "engine/core/ActionManager.h"
#include "runtime/core/Log.h"
#include "runtime/net/Http.h"
#include "tests/runtime/support/HttpTestServer.h"

using engine::ActionManager;
using engine::StatsManager;
using engine::StatsTrackingClient;

namespace {

class StatsTrackingTest : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        // Drops requests still in flight before the base fixture takes down what their callbacks
        // may use.
        rt::Http::cancelAll();
        EngineFixture::TearDown();
    }
    // An empty address stands for no tracking server; enabled "false" turns tracking off even with
    // an address.
    std::string document(const std::string& address, const char* enabled = "true") {
        return std::string(R"(<vtrGame><config><gameName name="wispmeadow"/>)") +
               R"(<playTracking enabled=")" + enabled +
               R"(" gameNumber="4834" id="5c0e" apiKey="KEY-30"/>)" +
               R"(<trackingServer address=")" + address + R"("/></config></vtrGame>)";
    }
    std::vector<std::string> targets(std::size_t count) {
        // The wait may end without enough requests, so callers assert the size before indexing.
        rt::test::pumpUntil([&] { return server.seen().size() >= count; });
        std::vector<std::string> out;
        for (const auto& s : server.seen()) out.push_back(s.target);
        return out;
    }
    rt::test::HttpTestServer server;
};

TEST_F(StatsTrackingTest, TheSessionSendsItsViewAndEachMetric) {
    server.route("/track/view", 200, "");
    server.route("/track/metric", 200, "");
    reload(document(server.url("/track/")));
    rt::LogCapture log;
    StatsManager& stats = StatsManager::create("app:/game");
    stats.startSession();
    // Waiting for the view before recording the metric fixes the order of arrival that seen[0] and
    // seen[1] rely on.
    ASSERT_EQ(targets(1).size(), 1u);
    ActionManager::doAction("recordStat,level done");
    auto seen = targets(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "/track/view?game=4834&id=5c0e&key=KEY-30&loader=app%3A%2Fgame");
    // The space is sent as %20, and an action without a group reports "default".
    EXPECT_EQ(seen[1], "/track/metric?game=4834&id=5c0e&name=level%20done&group=default");
    EXPECT_FALSE(log.contains("KEY-30"));
}

TEST_F(StatsTrackingTest, WithoutAnAddressNothingIsSentAndThatIsSaidOnce) {
    reload(document(""));
    rt::LogCapture log;
    StatsManager& stats = StatsManager::create("app:/game");
    stats.startSession();
    stats.customMetric("a");
    StatsManager::startWebTracking("W-1");
    // Session, metric and web tracking each lack an address, yet one line is logged for all three.
    EXPECT_EQ(log.count("no tracking server"), 1);
    EXPECT_EQ(rt::Http::pending(), 0u);
}

TEST_F(StatsTrackingTest, TrackingOffSendsNothingAtAll) {
    reload(document(server.url(""), "false"));
    rt::LogCapture log;
    StatsManager::create("app:/game");
    ActionManager::doAction("recordStat,menu,menuScreens");
    EXPECT_EQ(rt::Http::pending(), 0u);
    EXPECT_FALSE(log.contains("tracking"));
}

TEST_F(StatsTrackingTest, WebTrackingAndFailedReportsNameTheAddressOnly) {
    server.route("/web", 500, "");
    reload(document(server.url("")));
    StatsManager::create("app:/game");
    rt::LogCapture log;
    StatsManager::startWebTracking("W-1");
    auto seen = targets(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "/web?id=W-1&loader=app%3A%2Fgame");
    rt::test::pumpUntil([] { return rt::Http::pending() == 0; });
    // Further turns let the failure be handled before the log is read.
    for (int i = 0; i < 3; ++i) rt::Loop::instance().turn();
    EXPECT_TRUE(log.contains("the report to " + server.url("/web") + " failed: HTTP status 500"));
    EXPECT_FALSE(log.contains("W-1"));
}

}  // namespace
