/*
 * Checks the adapter that sits between the engine's action strings and a host that reaches the
 * game through a named API class. Each fixture test boots a preloader over a fake stage, moves the
 * loop by hand and binds a fake host before, during or after loading. Results are read from shared
 * recorders: `events` for engine actions, `host.commands` for commands sent through the ready
 * callback, `host.calls` for methods in the host's table, and `stage->attached` for the game
 * having started. The usual order is boot, one frame to finish loading, then bind. The last test
 * repeats the link against the built module.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixture.h"
#include "FakeHost.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameState.h"
#include "engine/Main.h"
#include "engine/Preloader.h"
#include "engine/StartupServices.h"
#include "engine/core/ActionManager.h"
#include "engine/externalAPIs/ExternalTabletAPI.h"
#include "host/vtgameapi/VTGameAPI.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Timer.h"
#include "runtime/display/Stage.h"
#include "runtime/module/CodeModule.h"

using engine::ActionManager;
using engine::ExternalTabletAPI;
using engine::GameState;
using engine::Preloader;
using engine::StartupServices;
using enginetest::FakeHost;
using vtgameapi::VTGameAPI;

namespace {

// A stage with no display behind it. It has a fixed size of 600 by 1024 and keeps what the tests
// look at: the root's x offset and how often the game was attached.
struct FakeStage : engine::StageView {
    double rootX = 0;
    int attached = 0;
    double stageWidth() const override { return 600; }
    double stageHeight() const override { return 1024; }
    std::string loaderURL() const override { return "app:/game"; }
    void setFrameRate(double) override {}
    double moduleFrameRate() const override { return 30; }
    void setRootX(double x) override { rootX = x; }
    void setRootY(double) override {}
    void setRootScale(double) override {}
    std::shared_ptr<rt::DisplayObjectContainer> layer(StartupServices::Layer) override {
        return nullptr;
    }
    // With no display list to raise the added-to-stage event, the fake calls the handler itself.
    // The counter is how tests tell that the game started, and a value of 1 also shows that it did
    // not start twice.
    void attachMain(engine::Main& main) override {
        ++attached;
        main.onAddedToStage();
    }
};

// Another external API beside the adapter: hears the engine's save notice.
struct Recorder : engine::ExternalAPIBase {
    // Not owned: it points at the fixture's list, so API notices and recorded actions land in one
    // sequence and their order can be compared.
    std::vector<std::string>* events;
    explicit Recorder(std::vector<std::string>* e) : events(e) {}
    void doAction(const std::string& name, const std::string&,
                  const std::vector<std::string>&) override {
        // Other actions are ignored here. The prefix keeps the notice apart from recorded actions,
        // which enter the same list under their bare names.
        if (name == GameState::SAVE_GAME) events->push_back("api:" + name);
    }
};

// Builds the smallest game document start-up needs here. With `skip` as "true" the game starts
// once loaded; with "apiBased" it waits for the host's link. `vars` is raw XML placed inside
// gameVars, so callers pass whole gameVar elements.
std::string document(const std::string& skip, const std::string& vars = "",
                     const std::string& width = "600") {
    return "<vtrGame><config><gameName name=\"wispmeadow\"/><gameSize nativeWidth=\"" + width +
           "\" nativeHeight=\"1024\"/><skipPreloader autoSkip=\"" + skip +
           "\"/></config><gameVars>" + vars + "</gameVars></vtrGame>";
}

// Actions that boot() replaces with recorders. Their real effects do not happen in these tests, so
// a changed game variable must come from the adapter and not from, say, showMainMenu.
constexpr const char* RECORDED_ACTIONS[] = {"pauseGame",    "stopMusic",       "stopSounds",
                                            "resumeGame",   "resumeMusic",     "quitSurvival",
                                            "showMainMenu", "updateToVariable"};

class ExternalTabletAPITest : public enginetest::EngineFixture {
protected:
    std::shared_ptr<FakeStage> stage = std::make_shared<FakeStage>();
    std::unique_ptr<Preloader> preloader;
    // Borrowed from the shared pointer made in boot()'s factory. It must not be used once the
    // preloader and the engine's load have let the adapter go; the next boot() sets it again.
    ExternalTabletAPI* adapter = nullptr;
    std::vector<std::string> events;
    std::vector<std::vector<std::string>> subscriptions;
    FakeHost host;

    // The API class keeps state outside any one fixture, so it is reset on both sides of a test.
    // Otherwise a bound host could carry over into the next one.
    void SetUp() override {
        EngineFixture::SetUp();
        VTGameAPI::resetClass();
    }
    // The preloader goes first, while the engine state it was built on still exists; the API class
    // is reset last, after the engine's own teardown.
    void TearDown() override {
        preloader.reset();
        EngineFixture::TearDown();
        VTGameAPI::resetClass();
    }
    // Start-up as the module runs it, with the adapter behind its seam.
    // Loading stays at half way when asked, so the poll has something to wait for.
    void boot(const std::string& doc, bool halfLoaded = false) {
        reload(doc);
        auto& s = StartupServices::current();
        // The factory hands ownership to start-up and keeps just a plain pointer for the tests, so
        // the fixture does not prolong the adapter's life.
        s.createHostAdapter = [this](Preloader& p) {
            auto a = std::make_shared<ExternalTabletAPI>(p);
            adapter = a.get();
            return a;
        };
        // Capturing `name` by value copies a pointer to a string literal, which lives as long as
        // the program, so the recorder stays valid after the loop ends.
        for (const char* name : RECORDED_ACTIONS)
            ActionManager::registerAction(name, [this, name] { events.push_back(name); });
        // Stands in for sending the subscription: the four values are stored in the order in which
        // they arrive, for the newsletter test to compare.
        ExternalTabletAPI::setSubscriber([this](const std::string& id, const std::string& email,
                                                const std::string& name,
                                                const std::string& context) {
            subscriptions.push_back({id, email, name, context});
        });
        preloader = std::make_unique<Preloader>(stage);
        // One of two parts loaded is 50 %. It is reported before start(), so start-up never sees
        // an unreported state, and a later onLoadProgress(2, 2) completes the loading.
        if (halfLoaded) preloader->onLoadProgress(1, 2);
        preloader->start();
        // Joins after start(), so `api:` entries can come only from what a test does later.
        engine::ExternalAPIManager::REFERENCE()->addAPI(std::make_shared<Recorder>(&events));
    }
    void frames(int n) { rt::Loop::instance().runFrames(n); }
    // A linked game: loaded, the host bound, start-up continued.
    void linked(const std::string& vars = "") {
        // The frame completes loading, so the binding starts the game at once and no poll is
        // needed. The link itself sends vtGameReady, which is why the records are cleared
        // afterwards: tests then count from zero.
        boot(document("apiBased", vars));
        frames(1);
        host.bind();
        host.commands.clear();
        events.clear();
    }
    // Drops doAction's result, for tests that look at the effects alone. Tests that care whether
    // the string ran to its end call doAction directly.
    void run(const std::string& action) { ActionManager::doAction(action); }
};

// --- construction and start

TEST_F(ExternalTabletAPITest, ConstructionDeclaresTheGameReadyUnderItsId) {
    struct Case {
        const char* width;
        double rootX;
    };
    // A native width of 600 equals the fake stage's width and leaves the root at 0; a native width
    // of 800 expects an offset of 112. The game id ends with the gameName of the document in both
    // cases.
    for (const Case& c : {Case{"600", 0}, Case{"800", 112}}) {
        SCOPED_TRACE(c.width);
        // A new stage and a reset class for each width, so that neither the old offset nor the old
        // game id can satisfy the checks.
        stage = std::make_shared<FakeStage>();
        VTGameAPI::resetClass();
        boot(document("apiBased", "", c.width));
        EXPECT_EQ(stage->rootX, c.rootX);
        EXPECT_EQ(GameState::getVar("allowResize"), rt::Value(false));
        ASSERT_NE(adapter, nullptr);
        EXPECT_EQ(adapter->gameID(), "com.vantorra.wispmeadow");
        EXPECT_EQ(VTGameAPI::getInstance()->gameId(), "com.vantorra.wispmeadow");
        EXPECT_FALSE(adapter->apiReady());
        // Drops this round's preloader before the next round resets the class underneath it.
        preloader.reset();
    }
}

// Both orders must end in the same state: attached once, with gameReady "true". They differ in
// when the adapter learns of the host, either during its construction or through a later bind().
TEST_F(ExternalTabletAPITest, TheHostBindingStartsALoadedGameAtOnceInEitherOrder) {
    for (bool hostFirst : {false, true}) {
        SCOPED_TRACE(hostFirst ? "host bound before the game is ready" : "game ready first");
        stage = std::make_shared<FakeStage>();
        VTGameAPI::resetClass();
        if (hostFirst) {
            // The host binds as soon as the module is loaded, before the root
            // reaches the stage. (The old load goes first: it takes its class along.)
            engine::Context::reset();
            // Only the ready callback is given here, without platform, player or method table. It
            // is held until the game declares itself, and vtGameReady then goes out during boot().
            host.api.call(vtgameapi::VTGameAPIClass::OP_CONTAINER_READY, {host.callback()});
            boot(document("apiBased"));
            EXPECT_TRUE(adapter->apiReady()) << "onApiReady ran inside the adapter's construction";
            EXPECT_EQ(host.names(), (std::vector<std::string>{"vtGameReady"}));
            EXPECT_EQ(stage->attached, 0) << "not loaded yet";
            frames(1);  // loaded: the first poll tick starts it
            // One poll period of 100 ms, enough for the single tick that finds the game loaded.
            rt::Loop::instance().advance(100);
        } else {
            boot(document("apiBased"));
            frames(1);
            // Loading is complete, yet an apiBased document keeps the game waiting until a host
            // links.
            EXPECT_EQ(GameState::getText("gameReady"), "false");
            EXPECT_EQ(stage->attached, 0);
            EXPECT_TRUE(host.commands.empty());
            // No time is advanced after this call, so the checks below prove that a loaded game
            // starts inside the binding itself and not on a poll tick.
            host.bind("amazon");
            EXPECT_EQ(GameState::getText("platform"), "amazon");
            EXPECT_EQ(GameState::getText("playerName"), "Guest");
        }
        EXPECT_EQ(stage->attached, 1);
        EXPECT_EQ(GameState::getText("gameReady"), "true");
        EXPECT_EQ(GameState::getText("cheatsOn"), "false");
        // Commands and methods from this round would otherwise still be there when the next round
        // compares the exact list of names.
        host.clear();
        preloader.reset();
    }
}

TEST_F(ExternalTabletAPITest, ThePollStartsTheGameOnTheFirstTickAfterLoading) {
    boot(document("apiBased"), true);
    // Frames alone do not finish a loading held at half way, so the binding below finds the game
    // not loaded and starts the poll.
    frames(3);
    EXPECT_FALSE(preloader->gameLoaded());
    host.bind();
    ASSERT_NE(adapter->gameCheckTimer(), nullptr);
    // Ten ticks of 100 ms pass. Each finds the game still loading, so nothing is attached and the
    // poll goes on.
    rt::Loop::instance().advance(1000);
    EXPECT_EQ(stage->attached, 0);
    preloader->onLoadProgress(2, 2);
    frames(1);  // loading reaches 100 % here, between two ticks
    EXPECT_TRUE(preloader->gameLoaded());
    EXPECT_EQ(stage->attached, 0);
    rt::LogCapture log;
    // The next tick is the first to see the finished loading. It logs, attaches the game and stops
    // the timer.
    rt::Loop::instance().advance(100);
    EXPECT_EQ(stage->attached, 1);
    EXPECT_TRUE(log.contains("Timer Event and starting game"));
    EXPECT_FALSE(adapter->gameCheckTimer()->running());
    // Time for ten more ticks. The log count staying at 1 shows that the stopped poll does not
    // start the game again.
    rt::Loop::instance().advance(1000);
    EXPECT_EQ(log.count("Timer Event and starting game"), 1);
}

// The poll is bounded: 10000 ticks of 100 ms make 1,000,000 ms, close to 17 minutes. Once they are
// used up, a loading that finishes late no longer starts the game by itself.
TEST_F(ExternalTabletAPITest, ThePollGivesUpAfterItsTicks) {
    boot(document("apiBased"), true);
    host.bind();
    const rt::Timer* timer = adapter->gameCheckTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->delay(), 100);
    EXPECT_EQ(timer->repeatCount(), 10000);
    // Stops one tick short of the limit, to show that the timer still runs at 9999 and ends
    // exactly on 10000.
    rt::Loop::instance().advance(100.0 * 9999);
    EXPECT_EQ(timer->currentCount(), 9999);
    EXPECT_TRUE(timer->running());
    rt::Loop::instance().advance(100);
    EXPECT_EQ(timer->currentCount(), 10000);
    EXPECT_FALSE(timer->running());
    // Loading completes with no poll left to notice it, so neither the frames nor another second
    // attach the game.
    preloader->onLoadProgress(2, 2);
    frames(2);
    rt::Loop::instance().advance(1000);
    EXPECT_EQ(stage->attached, 0) << "the loading screen stays";
    run("continue");
    EXPECT_EQ(stage->attached, 1) << "only the action continue goes on";
}

// With autoSkip "true" the game does not wait for a link. A late binding must still mark the API
// ready, but must neither attach the game a second time nor create a poll timer.
TEST_F(ExternalTabletAPITest, StandaloneSkipStartsAtLoadAndTheLaterBindingDoesNothingMore) {
    boot(document("true"));
    frames(1);
    EXPECT_EQ(stage->attached, 1);
    // Nobody hosts: direct calls give none, paths stay as they are.
    EXPECT_EQ(adapter->resolveUpdatePath("packs/a.pack"), "packs/a.pack");
    // Direct calls are silently skipped without a host, so this string raises no error. The
    // command moreGames below behaves differently: it ends the action with false and logs that the
    // API is not ready.
    run("externalAPICall,trackStat,3;externalAPICall,showLeaderboard,b");
    rt::LogCapture log;
    EXPECT_FALSE(ActionManager::doAction("externalAPICall,moreGames"));
    EXPECT_TRUE(log.contains(VTGameAPI::ERR_NOT_READY));
    // Should a host bind after all, start-up has already continued.
    host.bind();
    EXPECT_TRUE(adapter->apiReady());
    EXPECT_EQ(stage->attached, 1);
    EXPECT_EQ(adapter->gameCheckTimer(), nullptr);
}

TEST_F(ExternalTabletAPITest, HostValuesAndConfigurationVariablesAtTheLink) {
    boot(document("apiBased", R"(<gameVar varName="showStartAd" varValue="true"/>)"
                              R"(<gameVar varName="showTillerbay" varValue="kept"/>)"));
    frames(1);
    // Covers the kinds of answer a configuration variable can get. A text is stored as it is,
    // including "false"; the number 7 and an empty result are not stored, so showLanternquay stays
    // unset and showTillerbay keeps the document's "kept".
    host.method("getConfigVariable", [](const rt::ValueList& a) -> rt::Value {
        std::string name = a[0].toText();
        if (name == "showLeaderboardButtons") return "true";
        if (name == "showGiftizButtons") return "false";
        if (name == "showLanternquay") return 7;  // not a text: no value
        return {};
    });
    // The fake records a call only when the method is in its table, so this empty answer is needed
    // for the start advert to show up in `host.calls`.
    host.answer("showAdvertisement", rt::Value());
    host.bind();
    EXPECT_EQ(GameState::getText("showLeaderboardButtons"), "true");
    EXPECT_EQ(GameState::getText("showGiftizButtons"), "false");
    EXPECT_FALSE(GameState::isSet("showLanternquay"));
    EXPECT_EQ(GameState::getText("showTillerbay"), "kept");
    std::vector<std::string> order;
    for (const auto& c : host.calls) order.push_back(c.method + ":" + c.args[0].toText());
    // The exact order is part of the check: the advert asked for by showStartAd comes first, with
    // an empty first argument, and the four configuration variables follow.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "showAdvertisement:", "getConfigVariable:showLeaderboardButtons",
                         "getConfigVariable:showLanternquay", "getConfigVariable:showTillerbay",
                         "getConfigVariable:showGiftizButtons"}));

    // Later messages update the platform and player.
    host.api.setValue("platform", "nook");
    host.send("vtSetPlatform");
    EXPECT_EQ(GameState::getText("platform"), "nook");
    host.api.setValue("playerName", "Ann");
    host.send("vtProfileChanged");
    EXPECT_EQ(GameState::getText("playerName"), "Ann");
}

// The host may redirect a pack path, but only a text answer counts. A number or an empty result
// leaves the path as given, and so does having no host, before the link as well as after its
// disposal.
TEST_F(ExternalTabletAPITest, UpdatePathsGoThroughTheHostOnceLinked) {
    boot(document("apiBased"));
    frames(1);
    host.method("getFilePath", [](const rt::ValueList& a) -> rt::Value {
        std::string p = a[0].toText();
        if (p == "stored.pack") return "/data/stored.pack";
        if (p == "odd.pack") return 5;
        return {};
    });
    EXPECT_EQ(adapter->resolveUpdatePath("stored.pack"), "stored.pack") << "before the link";
    // The method is already in the fake's table, but the table is handed over only by bind(), so
    // the lookup above could not reach it.
    EXPECT_TRUE(host.calls.empty());
    host.bind();
    // Asked through the manager this time, to show that the engine's general route arrives at the
    // adapter too.
    EXPECT_EQ(engine::ExternalAPIManager::REFERENCE()->resolveUpdatePath("stored.pack"),
              "/data/stored.pack");
    EXPECT_EQ(adapter->resolveUpdatePath("odd.pack"), "odd.pack");
    EXPECT_EQ(adapter->resolveUpdatePath("none.pack"), "none.pack");
    host.dispose();
    EXPECT_EQ(adapter->resolveUpdatePath("stored.pack"), "stored.pack") << "after the host went";
}

// --- host messages

TEST_F(ExternalTabletAPITest, HostMessagesBecomeActions) {
    struct Case {
        const char* message;
        const char* menu;
        std::vector<std::string> want;
        std::vector<std::string> commands;
    };
    // For pausing, the save notice must come before the actions, so the game is saved before it is
    // halted. The back button depends on the current menu: "root" asks the host to quit,
    // "survival" leaves that mode first, and "play" goes straight to the main menu.
    const Case cases[] = {
        {"vtwGamePausing", "", {"api:saveGame", "pauseGame", "stopMusic", "stopSounds"}, {}},
        {"vtwGameResumed", "", {"resumeGame", "resumeMusic"}, {}},
        {"vtwGameQuitting", "", {"stopMusic", "stopSounds"}, {}},
        {"vtwMoreGamesShowing", "", {}, {}},
        {"vtwMoreGamesDismissed", "", {}, {}},
        {"vtUserPressedBackButton", "root", {}, {"vtRequestQuitGame"}},
        {"vtUserPressedBackButton", "survival", {"quitSurvival", "showMainMenu"}, {}},
        {"vtUserPressedBackButton", "play", {"showMainMenu"}, {}},
    };
    linked();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.message) + " " + c.menu);
        // Set afresh for each message. Scene 4 and a running game are values the adapter would
        // have to change on purpose, so an unwanted reset shows up.
        GameState::setVar("currentMenuScreen", c.menu);
        GameState::setVar("currentScene", 4);
        GameState::setVar("gameRunning", true);
        events.clear();
        host.commands.clear();
        host.send(c.message);
        EXPECT_EQ(events, c.want);
        EXPECT_EQ(host.names(), c.commands);
        // Of all the cases only "play" resets the scene to 0 and clears gameRunning. Leaving
        // "survival" also shows the main menu but keeps both values.
        bool toMenu = std::string(c.menu) == "play";
        EXPECT_EQ(GameState::getNumber("currentScene"), toMenu ? 0 : 4);
        EXPECT_EQ(GameState::getVar("gameRunning").toBool(), !toMenu);
    }
}

// --- sub-commands

TEST_F(ExternalTabletAPITest, SubCommandsBecomeHostCommands) {
    struct Case {
        const char* action;
        const char* command;
        rt::ValueList args;
        std::vector<std::int32_t> stats;
    };
    // Each sub-command gives exactly one host command. The promo ones also log a statistic picked
    // by their argument: mainMenuOffer gives 20, mainMenuOfferExecute gives 23. An argument that
    // does not belong to the sub-command, such as mainMenuOffer under executeTinyVillagePromo,
    // still sends the command but logs nothing.
    const Case cases[] = {
        {"moreGames", "vtRequestShowMoreGames", {}, {}},
        {"showAd,10,20.5", "vtShowAd", {10.0, 20.5}, {}},
        {"openAppPurchasePage,com.x", "openAppPurchasePage", {"com.x"}, {}},
        {"customCommand,postOnWall", "customCommand", {"postOnWall"}, {}},
        {"showTinyVillagePromo,mainMenuOffer", "customCommand", {"showTinyVillagePromo"}, {20}},
        {"showTinyVillagePromo,winOffer", "customCommand", {"showTinyVillagePromo"}, {21}},
        {"showTinyVillagePromo,storyOffer", "customCommand", {"showTinyVillagePromo"}, {22}},
        {"showTinyVillagePromo,other", "customCommand", {"showTinyVillagePromo"}, {}},
        {"executeTinyVillagePromo,mainMenuOfferExecute",
         "customCommand",
         {"executeTinyVillagePromo"},
         {23}},
        {"executeTinyVillagePromo,winOfferExecute",
         "customCommand",
         {"executeTinyVillagePromo"},
         {24}},
        {"executeTinyVillagePromo,storyOfferExecute",
         "customCommand",
         {"executeTinyVillagePromo"},
         {25}},
        {"executeTinyVillagePromo,mainMenuOffer", "customCommand", {"executeTinyVillagePromo"}, {}},
        {"changeProfile", "vtChangeProfile", {}, {}},
        {"removeAd", "vtRemoveAd", {}, {}},
        {"showNextAd", "vtShowNextAd", {}, {}},
        {"quitGame", "vtRequestQuitGame", {}, {}},
    };
    linked();
    std::vector<std::int32_t> stats;
    // Added after the binding and still found, because bind() passes the shared table itself
    // rather than its contents at that moment.
    host.method("gamedataLogStat", [&stats](const rt::ValueList& a) {
        stats.push_back(a[0].toInt32());
        return rt::Value();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        host.commands.clear();
        stats.clear();
        EXPECT_TRUE(ActionManager::doAction(std::string("externalAPICall,") + c.action));
        // An assertion rather than an expectation, since the lines below index the first command.
        ASSERT_EQ(host.commands.size(), 1u);
        EXPECT_EQ(host.commands[0].name, c.command);
        EXPECT_EQ(host.commands[0].gameId, "com.vantorra.wispmeadow");
        ASSERT_EQ(host.commands[0].args.size(), c.args.size());
        for (std::size_t i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(host.commands[0].args[i], c.args[i]);
        EXPECT_EQ(stats, c.stats);
    }
    // One argument only: y is not a number.
    host.commands.clear();
    run("externalAPICall,showAd,5");
    ASSERT_EQ(host.commands.size(), 1u);
    // The missing second argument still takes its place in the list, as not-a-number, so the host
    // gets two arguments here as well.
    EXPECT_TRUE(std::isnan(host.commands[0].args[1].toNumber()));
}

// While a host is still expected, a command cannot be dropped quietly: doAction returns false and
// the rest of the string is abandoned. The trailing showMainMenu makes that visible, as it would
// otherwise appear in `events`.
TEST_F(ExternalTabletAPITest, CommandSubCommandsBeforeTheLinkEndTheAction) {
    boot(document("apiBased"));
    frames(1);
    for (const char* action :
         {"moreGames", "showAd,1,2", "openAppPurchasePage,p", "customCommand,c",
          "showTinyVillagePromo,winOffer", "executeTinyVillagePromo,winOfferExecute",
          "changeProfile", "removeAd", "showNextAd", "quitGame"}) {
        SCOPED_TRACE(action);
        rt::LogCapture log;
        events.clear();
        EXPECT_FALSE(
            ActionManager::doAction(std::string("externalAPICall,") + action + ";showMainMenu"));
        EXPECT_TRUE(log.contains("API not ready; wait for VTGameEvent.CONTAINER_READY."));
        EXPECT_TRUE(events.empty()) << "the rest of the string does not run";
    }
    EXPECT_TRUE(host.commands.empty());
}

// Run on its own (the standalone runner), no host is ever coming: quitting is
// the runner's, and what only a host can do is traced once, the string going on.
TEST_F(ExternalTabletAPITest, RunningStandaloneQuitsThroughTheRunnerAndTracesTheRest) {
    boot(document("true"));
    int quits = 0;
    // Supplies the runner's own way to quit. From here on the adapter treats the lack of a host as
    // normal, so the error path of the previous test no longer applies.
    ExternalTabletAPI::runStandalone([&] { ++quits; });
    frames(1);
    rt::LogCapture log;
    // Two rounds show that the trace is given once per sub-command and not once per call, while
    // the rest of the string runs both times.
    for (int i = 0; i < 2; ++i) {
        events.clear();
        EXPECT_TRUE(ActionManager::doAction("externalAPICall,moreGames;showMainMenu"));
        EXPECT_EQ(events, std::vector<std::string>{"showMainMenu"});
        EXPECT_TRUE(ActionManager::doAction("externalAPICall,customCommand,c"));
    }
    EXPECT_EQ(log.count("moreGames needs a host"), 1);
    EXPECT_EQ(log.count("customCommand needs a host"), 1);
    EXPECT_FALSE(log.contains("[error]"));
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(ActionManager::doAction("externalAPICall,quitGame;showMainMenu"));
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(host.commands.empty());

    // A host that binds after all is asked as usual.
    host.bind();
    host.commands.clear();
    run("externalAPICall,quitGame;externalAPICall,moreGames");
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(host.commands.size(), 2u);
}

TEST_F(ExternalTabletAPITest, SubCommandsBecomeDirectCalls) {
    struct Case {
        const char* action;
        std::vector<std::string> calls;  // method(args...)
    };
    // The statistic number is turned into a 32-bit integer: 4294967297 is 2^32 + 1 and wraps to 1,
    // while a missing or non-numeric argument gives 0. With a score of 1234.5, autoSubmitScore
    // passes the real value and submitLeaderboardScore passes 1234, then opens the board. The last
    // three entries make no call but still count as handled.
    const Case cases[] = {
        {"naturalWin", {"grantAchievement(naturalWin)"}},
        {"trackStat,12", {"gamedataLogStat(12,,null,null)"}},
        {"trackStat", {"gamedataLogStat(0,,null,null)"}},
        {"trackStat,abc", {"gamedataLogStat(0,,null,null)"}},
        {"trackStat,4294967297", {"gamedataLogStat(1,,null,null)"}},
        {"autoSubmitScore", {"submitScore(na,1234.5,)"}},
        {"show3rdPartyAd,levelEnd", {"showAdvertisement(levelEnd,)"}},
        {"show3rdPartyAd", {"showAdvertisement(undefined,)"}},
        {"awardAchievement,level3completed", {"grantAchievement(level3completed)"}},
        {"showRewardsScreen", {"showRewardScreen()"}},
        {"showShopScreen", {"showShopScreen()"}},
        {"showMorePocketChangeGames", {"showMorePocketChangeGames()"}},
        {"submitLeaderboardScore,board1",
         {"submitScore(board1,1234,)", "displayScoreboard(board1)"}},
        {"showLeaderboard,board2", {"displayScoreboard(board2)"}},
        {"initGame", {}},
        {"gameDoneLoading", {}},
        {"unknownThing,1", {}},
    };
    linked();
    // A method without an entry would leave no trace in `host.calls`, so each one used in the
    // table gets an empty answer.
    for (const char* m :
         {"grantAchievement", "gamedataLogStat", "submitScore", "showAdvertisement",
          "showRewardScreen", "showShopScreen", "showMorePocketChangeGames", "displayScoreboard"})
        host.answer(m, rt::Value());
    GameState::setVar("score", 1234.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        host.calls.clear();
        EXPECT_TRUE(ActionManager::doAction(std::string("externalAPICall,") + c.action));
        std::vector<std::string> got;
        // Writes each recorded call as method(arg,arg), which lets the table compare names,
        // argument count and order as plain text.
        for (const auto& call : host.calls) {
            std::string s = call.method + "(";
            for (std::size_t i = 0; i < call.args.size(); ++i)
                s += (i ? "," : "") + call.args[i].toText();
            got.push_back(s + ")");
        }
        EXPECT_EQ(got, c.calls);
        EXPECT_TRUE(host.commands.empty());
    }
    // The integer and real score forms.
    host.calls.clear();
    // Compares the values themselves, because the text form above would not tell the number 1234.5
    // from a string. The first call comes from autoSubmitScore and the second from the
    // leaderboard.
    run("externalAPICall,autoSubmitScore;externalAPICall,submitLeaderboardScore,b");
    ASSERT_GE(host.calls.size(), 2u);
    EXPECT_TRUE(host.calls[0].args[1].isNumber());
    EXPECT_EQ(host.calls[1].args[1].toNumber(), 1234);
}

// In contrast to commands, direct calls are optional: before the link each returns true and logs
// no stop, so an action string that contains them runs on.
TEST_F(ExternalTabletAPITest, DirectCallSubCommandsWithoutAHostDoNothing) {
    boot(document("apiBased"));
    frames(1);
    rt::LogCapture log;
    for (const char* action :
         {"naturalWin", "trackStat,1", "autoSubmitScore", "show3rdPartyAd,x", "awardAchievement,a",
          "checkLevelAds", "showRewardsScreen", "showShopScreen", "showMorePocketChangeGames",
          "submitLeaderboardScore,b", "showLeaderboard,b"})
        EXPECT_TRUE(ActionManager::doAction(std::string("externalAPICall,") + action)) << action;
    EXPECT_FALSE(log.contains("stopped"));
}

TEST_F(ExternalTabletAPITest, LevelAdvertsFollowTheirPeriod) {
    const std::string on = R"(<gameVar varName="showLevelAds" varValue="true"/>)";
    auto rate = [&on](const char* r) {
        return on + R"(<gameVar varName="showAdRate" varValue=")" + r + "\"/>";
    };
    struct Case {
        std::string vars;
        std::vector<int> due;  // indices 0..9 that bring an advert
    };
    // An advert is due when index + 1 divides evenly by the rate. Without showAdRate the period is
    // 3, so indices 2, 5 and 8 (3, 6 and 9) are due. At 2.5, index 4 gives 5 and index 9 gives 10.
    // A rate of 0 or a non-numeric one leaves no usable remainder, so no advert ever comes.
    const Case cases[] = {
        {R"(<gameVar varName="showLevelAds" varValue="false"/>)", {}},
        {on, {2, 5, 8}},
        {rate("1"), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {rate("4"), {3, 7}},
        {rate("2.5"), {4, 9}},  // the remainder is taken on reals
        {rate("0"), {}},
        {rate("often"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vars);
        // Each case is a fresh load, so the old preloader and the old host methods go before
        // linked() boots the next document.
        preloader.reset();
        host.clear();
        linked(c.vars);
        int ads = 0;
        host.method("showAdvertisement", [&ads](const rt::ValueList& a) {
            // Level adverts carry an empty name, unlike show3rdPartyAd, which passes its argument
            // on.
            EXPECT_EQ(a[0], rt::Value(""));
            ++ads;
            return rt::Value();
        });
        // The scene index and then the level index, the other held where it is never due.
        for (const char* moving : {"currentScene", "currentLevel"}) {
            SCOPED_TRACE(moving);
            const char* held =
                std::string(moving) == "currentScene" ? "currentLevel" : "currentScene";
            // Both indices are tested by the same action, so the one at rest must never be due.
            // The remainder of 1.5 is non-zero for the periods 1, 2.5, 3 and 4.
            GameState::setVar(held, 0.5);  // index + 1 = 1.5: a multiple of none of these
            std::vector<int> due;
            for (int index = 0; index < 10; ++index) {
                GameState::setVar(moving, index);
                int before = ads;
                run("externalAPICall,checkLevelAds");
                // Compares with the count before the run, so an index enters the list once however
                // many adverts it brought.
                if (ads > before) due.push_back(index);
            }
            EXPECT_EQ(due, c.due);
        }
    }
}

// Saving twice must send one subscription. The first run replaces both input fields with the
// thanks text and triggers updateToVariable; the second adds neither a subscription nor an action.
TEST_F(ExternalTabletAPITest, TheNewsletterSubscriptionGoesOutOnce) {
    linked();
    host.api.setValue("platform", "googleplay");
    GameState::setVar("userName", "Ann");
    GameState::setVar("userEmail", "ann@example.com");
    run("externalAPICall,saveEmail");
    run("externalAPICall,saveEmail");
    ASSERT_EQ(subscriptions.size(), 1u);
    EXPECT_EQ(subscriptions[0], (std::vector<std::string>{"com.vantorra.wispmeadow",
                                                          "ann@example.com", "Ann", "googleplay"}));
    EXPECT_EQ(GameState::getText("userEmail"), "Thank You!");
    EXPECT_EQ(GameState::getText("userName"), "Thank You!");
    EXPECT_EQ(events, (std::vector<std::string>{"updateToVariable"}));
}

// The adapter is destroyed while its poll is running and the host still holds the link. Neither
// the timer nor a host message may reach it afterwards.
TEST_F(ExternalTabletAPITest, TheAdapterGoingFirstLeavesTheLinkSafe) {
    boot(document("apiBased"), true);
    host.bind();  // the poll runs
    // Holding the instance keeps it alive past the reset below, so its listener count can still be
    // read.
    auto api = VTGameAPI::getInstance();
    preloader.reset();
    engine::Context::reset();  // the engine's load goes; the API's class with it
    EXPECT_EQ(api->listenerRecords(), 0u);
    // Long enough for ten poll ticks, had the timer outlived the adapter.
    rt::Loop::instance().advance(1000);
    host.send("vtwGamePausing");
    EXPECT_TRUE(events.empty());
}

#ifdef WM_GAMERUNNER

// The built module, reached the way a host reaches it: by the class's full
// name, with a table of host methods, across the module boundary.
TEST_F(ExternalTabletAPITest, TheModuleLinksWithAHostThatKnowsOnlyNames) {
    auto module = rt::CodeModule::create();
    module->load("game");
    // Loading goes on across loop turns. The bound of 50 lets a load that never finishes fail at
    // the assertion below instead of hanging the test.
    for (int i = 0; i < 50 && module->state() == rt::CodeModule::State::Loading; ++i)
        rt::Loop::instance().turn();
    ASSERT_EQ(module->state(), rt::CodeModule::State::Loaded);
    rt::ModuleClassRef api = module->findClass("com.vantorra.vtgameapi.VTGameAPI");
    ASSERT_TRUE(api.valid());

    auto stage = rt::Stage::create(600, 1024);
    auto root = module->createRoot();
    ASSERT_TRUE(root);
    stage->addChild(root);

    std::vector<std::string> commands;
    std::vector<std::string> paths;
    auto methods = std::make_shared<rt::ValueMap>();
    (*methods)["getFilePath"] = rt::Value(rt::Callback([&paths](const rt::ValueList& a) {
        paths.push_back(a.at(0).toText());
        return rt::Value();
    }));
    // The values are set before __containerReady, the same order as in the fake host's bind(), so
    // platform, player and method table are there when the link is made.
    EXPECT_TRUE(api.set("platform", "desktop"));
    EXPECT_TRUE(api.set("playerName", "Guest"));
    EXPECT_TRUE(api.set("wrapperAPI", rt::Value(methods)));
    api.call("__containerReady", {rt::Value(rt::Callback([&commands](const rt::ValueList& a) {
                 commands.push_back(a.at(0).toText() + ":" + a.at(1).toText());
                 return rt::Value();
             }))});
    api.call("__onContainerMessage", {"vtSetPlatform", rt::ValueList{0}});
    // The root has already been created, so the game has declared itself and the ready call is
    // answered at once, with a single command.
    EXPECT_EQ(commands, (std::vector<std::string>{"vtGameReady:com.vantorra.wispmeadow"}));

    rt::ModuleClassRef preloader = module->findClass("engine.Preloader");
    // The built module loads real packs and needs an unknown number of frames, so the loop ends as
    // soon as the game is attached, or after 600 frames at the latest.
    for (int i = 0; i < 600 && !preloader.get("mainAttached").toBool(); ++i)
        rt::Loop::instance().runFrames(1);
    EXPECT_TRUE(preloader.get("mainAttached").toBool()) << "the host's link starts the game";
    EXPECT_FALSE(paths.empty()) << "asset packs are resolved through the host";
    EXPECT_EQ(module->findClass("engine.GameState").call("getText", {"platform"}),
              rt::Value("desktop"));

    // The host lets go in steps: it announces the end, disposes of the link, removes the root and
    // gives up its own reference to it, all before the module is unloaded.
    api.call("__onContainerMessage", {"vtwGameQuitting", rt::ValueList{0}});
    api.call("__dispose", {});
    stage->removeChild(root);
    root.reset();
    // The table's callback refers to the local `paths`. Emptying the table drops that callback
    // even if the map itself is still held elsewhere.
    methods->clear();
    module->unload();
    rt::Loop::instance().turn();
    // After the unload and one more turn, the class reference taken at the start must report
    // itself invalid rather than point into the unloaded module.
    EXPECT_FALSE(api.valid());
}
#endif

}  // namespace
