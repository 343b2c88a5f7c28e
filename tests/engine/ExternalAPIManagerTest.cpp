/*
 * Drives ExternalAPIManager and StatsManager mostly through ActionManager strings, the way a game
 * document would, and records what arrives at the far end. FakeAPI writes each command into a log
 * shared by the fixture, and FakeTracking keeps the view and the metrics that StatsManager passes
 * on. Link tests cross both managers: opening an address also records a metric, which reaches the
 * client only once startSession() has run.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameState.h"
#include "engine/StatsManager.h"
#include "engine/core/ActionManager.h"
#include "runtime/core/Log.h"
#include "runtime/os/LinkOpener.h"

using engine::ActionManager;
using engine::ExternalAPIBase;
using engine::ExternalAPIManager;
using engine::GameState;
using engine::StatsManager;

namespace {

// Its translation and path are fixed answers. The defaults, an empty string and NO_PATH, mean that
// it has none, so the manager moves on to the next API.
struct FakeAPI : ExternalAPIBase {
    explicit FakeAPI(std::string tag, std::string translation = "", std::string path = NO_PATH)
        : tag(std::move(tag)), translation(std::move(translation)), path(std::move(path)) {}
    std::string tag, translation, path;
    // Has to be set before the first command, since doAction() writes through it unchecked; add()
    // does this.
    std::vector<std::string>* log = nullptr;
    void doAction(const std::string& name, const std::string& arg,
                  const std::vector<std::string>& more) override {
        // Flattens a call into one string, so that showAd with 1 and 2 on API a becomes
        // "a:showAd(1|2)" and whole call lists can be compared at once.
        std::string s = tag + ":" + name + "(" + arg;
        for (const auto& m : more) s += "|" + m;
        log->push_back(s + ")");
    }
    std::string translateText(const std::string&) override { return translation; }
    std::string resolveUpdatePath(const std::string&) override { return path; }
};

struct FakeTracking : StatsManager::TrackingClient {
    std::vector<std::string> metrics;
    std::string viewed;
    void view(double number, const std::string& id, const std::string& key,
              const std::string& loader) override {
        // Holds just the latest view, whereas metrics pile up in order.
        viewed = rt::numberToText(number) + "|" + id + "|" + key + "|" + loader;
    }
    void customMetric(const std::string& name, const std::string& group) override {
        metrics.push_back(name + "@" + group);
    }
};

class ExternalAPIManagerTest : public enginetest::EngineFixture {
protected:
    std::vector<std::string> log;
    // Registers through create(), which returns the existing manager when there is one, so
    // repeated calls add to the same list. The API points at the fixture's log, which outlives the
    // context because TearDown() resets that before the members are destroyed.
    std::shared_ptr<FakeAPI> add(std::string tag, std::string t = "", std::string p = "-1") {
        auto api = std::make_shared<FakeAPI>(std::move(tag), std::move(t), std::move(p));
        api->log = &log;
        ExternalAPIManager::create().addAPI(api);
        return api;
    }
};

// An omitted argument and an empty one differ: "externalAPICall,moreGames" passes "undefined",
// while the trailing comma in "externalAPICall,x," passes an empty string. Both spellings of the
// action name work, and a direct doAction() call fills in the same "undefined".
TEST_F(ExternalAPIManagerTest, CommandsReachEveryAPIInOrder) {
    add("a");
    add("b");
    struct Case {
        const char* action;
        std::vector<std::string> calls;
    } cases[] = {
        {"externalAPICall,moreGames", {"a:moreGames(undefined)", "b:moreGames(undefined)"}},
        {"ExternalAPICall,showAd,1,2", {"a:showAd(1|2)", "b:showAd(1|2)"}},
        {"externalAPICall,awardAchievement,level,3,completed",
         {"a:awardAchievement(level|3|completed)", "b:awardAchievement(level|3|completed)"}},
        {"externalAPICall,x,", {"a:x()", "b:x()"}},
    };
    for (const auto& c : cases) {
        log.clear();
        EXPECT_TRUE(ActionManager::doAction(c.action)) << c.action;
        EXPECT_EQ(log, c.calls) << c.action;
    }
    log.clear();
    ExternalAPIManager::REFERENCE()->doAction("gameDoneLoading");
    EXPECT_EQ(log, (std::vector<std::string>{"a:gameDoneLoading(undefined)",
                                             "b:gameDoneLoading(undefined)"}));
}

TEST_F(ExternalAPIManagerTest, OneInstancePerLoad) {
    ExternalAPIManager& first = ExternalAPIManager::create();
    add("a");
    EXPECT_EQ(&ExternalAPIManager::create(), &first);
    // A second registration would make one ping reach the API twice and leave two entries in the
    // log.
    ActionManager::doAction("externalAPICall,ping");
    EXPECT_EQ(log.size(), 1u);  // the actions were registered once
    reload(enginetest::kMinimalDocument);
    EXPECT_EQ(ExternalAPIManager::REFERENCE(), nullptr);
}

TEST_F(ExternalAPIManagerTest, FirstAnswerWinsForTranslationsAndPaths) {
    // With no API registered, the input comes back unchanged.
    EXPECT_EQ(ExternalAPIManager::create().translateText("Play"), "Play");
    EXPECT_EQ(ExternalAPIManager::create().resolveUpdatePath("game/x.pack"), "game/x.pack");
    add("none");
    add("second", "Jouer", "/stored/x.pack");
    add("third", "Spielen", "/other/x.pack");
    // The API "none" is asked first but returns the no-answer values, so the second one decides
    // and the third is never used.
    EXPECT_EQ(ExternalAPIManager::REFERENCE()->translateText("Play"), "Jouer");
    EXPECT_EQ(ExternalAPIManager::REFERENCE()->resolveUpdatePath("x.pack"), "/stored/x.pack");
}

// A link that opens is recorded as source@address, one that the opener refuses as host@Blocked
// Links. The action itself succeeds either way; only a wrong number of arguments makes it fail,
// and then the opener isn't called.
TEST_F(ExternalAPIManagerTest, OpenURLRecordsSourceOrBlockedLinks) {
    reload(
        R"(<vtrGame><config><gameName name="wispmeadow"/><playTracking enabled="true"/></config></vtrGame>)");
    auto tracking = std::make_shared<FakeTracking>();
    StatsManager::setClient(tracking);
    StatsManager::create().startSession();
    ExternalAPIManager::create();
    GameState::setVar("host", "example.org");
    GameState::setVar("page", "https://example.org/{tail}");
    GameState::setVar("tail", "more");
    std::vector<std::string> opened;
    bool allow = true;
    // Captures by reference, so clearing allow further down changes the answer of the opener
    // already installed.
    ExternalAPIManager::setOpener([&](const std::string& a) {
        opened.push_back(a);
        return allow;
    });
    EXPECT_TRUE(ActionManager::doAction("openURL,https://example.org/a,menuLink"));
    // Called from code, the address is substituted here; the metric keeps it as given.
    ExternalAPIManager::REFERENCE()->openURL("{page}");
    allow = false;
    EXPECT_TRUE(ActionManager::doAction("openURL,javascript:alert(1),evil"));
    EXPECT_FALSE(ActionManager::doAction("openURL,a,b,c"));  // three arguments are refused
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "https://example.org/more",
                                                "javascript:alert(1)"}));
    // The second entry has "undefined" as its source because openURL() was called without one. In
    // the third the host variable takes the place of the source "evil", and the refused address
    // isn't recorded.
    EXPECT_EQ(tracking->metrics,
              (std::vector<std::string>{"menuLink@https://example.org/a", "undefined@{page}",
                                        "example.org@Blocked Links"}));
}

// The default opener: the runtime's, with its scheme check and no shell.
TEST_F(ExternalAPIManagerTest, DefaultOpenerRefusesUnsafeAddresses) {
    reload(R"(<vtrGame><config><playTracking enabled="true"/></config></vtrGame>)");
    auto tracking = std::make_shared<FakeTracking>();
    StatsManager::setClient(tracking);
    StatsManager::create().startSession();
    ExternalAPIManager::create();
    GameState::setVar("host", "example.org");
    rt::LinkOpener::setCommand("true");  // stands in for the browser
    // Hides the fixture's member of the same name, which this test doesn't need because it adds no
    // fake API.
    rt::LogCapture log;
    for (const char* a :
         {"openURL,https://example.org/page,menu", "openURL,javascript:alert(1),menu",
          "openURL,-oProxyCommand=x,menu", "openURL,file:///etc/passwd,menu"})
        EXPECT_TRUE(ActionManager::doAction(a)) << a;
    rt::LinkOpener::reap(true);
    rt::LinkOpener::resetSettings();
    EXPECT_EQ(tracking->metrics, (std::vector<std::string>{
                                     "menu@https://example.org/page", "example.org@Blocked Links",
                                     "example.org@Blocked Links", "example.org@Blocked Links"}));
}

// A failing action ends the rest of its string, so "after" must not run behind the semicolon. The
// calls with no extra arguments and with three both fail; with four the action does nothing and
// reports success.
TEST_F(ExternalAPIManagerTest, ExternalInterfaceCallFailsWithoutAPage) {
    ExternalAPIManager::create();
    ActionManager::registerAction("after", [] { FAIL() << "the string should have ended"; });
    rt::LogCapture capture;
    for (const char* a : {"externalInterfaceCall,fn;after", "ExternalInterfaceCall,fn,1,2,3;after"})
        EXPECT_FALSE(ActionManager::doAction(a)) << a;
    // Four or more arguments: nothing is called, nothing fails.
    EXPECT_TRUE(ActionManager::doAction("externalInterfaceCall,fn,1,2,3,4"));
}

// These are the values that the manager reads as no answer, so an API that overrides nothing never
// hides a later one.
TEST_F(ExternalAPIManagerTest, BaseGivesNoAnswers) {
    ExternalAPIBase base;
    EXPECT_EQ(base.random(), -1);
    EXPECT_EQ(base.resolveUpdatePath("p"), "-1");
    EXPECT_EQ(base.translateText("t"), "");
}

class StatsManagerTest : public enginetest::EngineFixture {};

// A non-empty gameid selects the pair gameid and guid; otherwise gameNumber and id are used
// together. The third case has an empty gameid, which counts as absent, so its guid is ignored as
// well and the view starts with "5|i". The apiKey is shared by both forms.
TEST_F(StatsManagerTest, IdsComeFromGameidOrGameNumber) {
    struct Case {
        const char* attributes;
        const char* view;
    } cases[] = {
        {R"(gameNumber="4834" id="5c0e2b9d7f3a6e18" apiKey="0d6b19")",
         "4834|5c0e2b9d7f3a6e18|0d6b19|loader"},
        {R"(gameid="77" guid="g-1" apiKey="k" gameNumber="4834" id="ignored")", "77|g-1|k|loader"},
        {R"(gameid="" guid="g-1" gameNumber="5" id="i" apiKey="k")", "5|i|k|loader"},
    };
    for (const auto& c : cases) {
        reload(std::string("<vtrGame><config><playTracking enabled=\"true\" ") + c.attributes +
               "/></config></vtrGame>");
        auto tracking = std::make_shared<FakeTracking>();
        StatsManager::setClient(tracking);
        // Capturing has to begin before startSession(), so that anything logged while the view is
        // sent is checked too.
        rt::LogCapture log;
        StatsManager::create("loader").startSession();
        EXPECT_EQ(tracking->viewed, c.view) << c.attributes;
        // The id and key of the first case may go to the tracking client but must not appear in
        // any log line.
        for (const auto& line : log.lines()) {
            EXPECT_EQ(line.find("5c0e2b9d7f3a6e18"), std::string::npos) << line;
            EXPECT_EQ(line.find("0d6b19"), std::string::npos) << line;
        }
    }
}

// A stat recorded before startSession() is dropped and not queued: "early" is still missing from
// the list after the session starts. Without a group the metric goes to "default".
TEST_F(StatsManagerTest, RecordStatOnlyWhileEnabled) {
    auto tracking = std::make_shared<FakeTracking>();
    StatsManager::setClient(tracking);
    StatsManager& stats = StatsManager::create();
    ActionManager::doAction("recordStat,early");
    EXPECT_TRUE(tracking->metrics.empty());
    stats.startSession();
    ActionManager::doAction("recordStat,level1;recordStat,won,endings");
    EXPECT_EQ(tracking->metrics, (std::vector<std::string>{"level1@default", "won@endings"}));
}

}  // namespace
