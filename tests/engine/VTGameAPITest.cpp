/*
 * Drives the game-facing API against a fake host and checks both directions of the traffic. An
 * instance is created, then the game reports ready and the host binds, in either order; once both
 * are done, host messages turn into events and game commands reach the host's callback. Direct
 * calls take another path, through an object of host methods, and work without the game being
 * ready. The API's state is static and shared by all hosts and tests, so it is reset around each
 * test. Disposing the instance ends the traffic, after which commands raise again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "FakeHost.h"
#include "host/vtgameapi/CoinsAPI.h"
#include "host/vtgameapi/GamedataAPI.h"
#include "host/vtgameapi/InsightsAPI.h"
#include "host/vtgameapi/VTGameAPI.h"
#include "host/vtgameapi/events/VTGameEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"

using enginetest::FakeHost;
using vtgameapi::makeListener;
using vtgameapi::VTGameAPI;
using vtgameapi::VTGameAPIClass;
using vtgameapi::VTGameAPIError;
using vtgameapi::VTGameEvent;

namespace {

constexpr const char* GAME_ID = "com.vantorra.wispmeadow";

// Gives the text of a VTGameAPIError, or an empty string when nothing was raised. Another
// exception type is not caught here and fails the test that called it.
std::string raised(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VTGameAPIError& e) {
        return e.what();
    }
    return "";
}

class VTGameAPITest : public ::testing::Test {
protected:
    // An instance left over from an earlier test would make the next create() raise "Already
    // Initialized", so the class is cleared both before and after each test.
    void SetUp() override {
        rt::Loop::reset(std::make_shared<rt::ManualClock>());
        VTGameAPI::resetClass();
    }
    void TearDown() override {
        VTGameAPI::resetClass();
        rt::Loop::reset();
    }
    // Many tests drop the returned pointer, because getInstance() goes on finding the instance
    // until it is disposed or the class is reset.
    std::shared_ptr<VTGameAPI> create() { return VTGameAPI::create(nullptr, GAME_ID); }
    // Every event type heard on the instance, in order.
    void hearAll(std::vector<std::string>& heard) {
        // Needs a created instance, as getInstance() raises without one. The vector is captured by
        // reference and has to outlive the last event dispatched. CONTAINER_READY is in the list
        // too, so a completed handshake shows up in it and tests clear the vector before looking
        // at later events.
        for (const char* type :
             {VTGameEvent::CONTAINER_READY, VTGameEvent::GAME_PAUSING, VTGameEvent::GAME_RESUMED,
              VTGameEvent::GAME_QUITTING, VTGameEvent::MORE_GAMES_SHOWING,
              VTGameEvent::MORE_GAMES_DISMISSED, VTGameEvent::SETTING_PLATFORM,
              VTGameEvent::USER_PRESSED_BACK_BUTTON, VTGameEvent::PROFILE_CHANGED,
              VTGameEvent::SCORE_SUBMIT_SUCCESS, VTGameEvent::SCORE_SUBMIT_FAILED})
            VTGameAPI::getInstance()->addEventListener(
                type, keep(makeListener([&heard](rt::Event& e) { heard.push_back(e.type); })));
    }
    // Holds a copy in the fixture, so a listener made inside an argument list does not depend on
    // what the API stores for its lifetime.
    vtgameapi::Listener keep(vtgameapi::Listener l) {
        kept_.push_back(l);
        return l;
    }
    FakeHost host;
    std::vector<vtgameapi::Listener> kept_;
};

// --- handshake

TEST_F(VTGameAPITest, EitherHalfMayComeFirstAndTheEventAlwaysPrecedesGameReady) {
    for (bool gameFirst : {true, false}) {
        SCOPED_TRACE(gameFirst ? "game ready first" : "container ready first");
        // Both orders run in one test body, past the reach of SetUp, so the static state is
        // cleared here; otherwise the second create() would raise.
        VTGameAPI::resetClass();
        FakeHost h;
        h.answer("getConfigVariable", "yes");
        std::vector<std::string> order;
        auto api = create();
        // A listener of the ready event may already command and call the host.
        auto onReady = makeListener([&](rt::Event&) {
            // Reading the platform inside the listener shows that the value is set before the
            // event goes out, not merely by the time the handshake ends.
            order.push_back("event:" + VTGameAPI::platform().toText());
            order.push_back("call:" + VTGameAPI::getConfigVariable("x").value_or("none"));
            VTGameAPI::log("hello");
        });
        api->addEventListener(VTGameEvent::CONTAINER_READY, onReady);
        // Commands go into the same list as the listener's entries, which makes the order across
        // the two channels comparable.
        h.onCommand = [&](const FakeHost::Command& c) { order.push_back("cmd:" + c.name); };

        if (gameFirst) {
            // Ready without a host is not an error: the call returns quietly and the announcement
            // waits for bind().
            VTGameAPI::gameReady();
            EXPECT_TRUE(order.empty()) << "nothing goes out before the host binds";
            h.bind("amazon");
        } else {
            h.bind("amazon");
            EXPECT_TRUE(order.empty());
            EXPECT_TRUE(api->isContainerReady());
            VTGameAPI::gameReady();
        }
        // The ready event is dispatched in full before vtGameReady is sent, so the log command
        // issued by the listener overtakes it.
        std::vector<std::string> want = {"event:amazon", "call:yes", "cmd:vtLog",
                                         "cmd:vtGameReady"};
        EXPECT_EQ(order, want);
        ASSERT_EQ(h.commands.size(), 2u);
        // Index 1, because the listener's vtLog took index 0.
        EXPECT_EQ(h.commands[1].gameId, GAME_ID);
        EXPECT_TRUE(h.commands[1].args.empty());
    }
}

TEST_F(VTGameAPITest, RepeatedHalvesOfTheHandshake) {
    std::vector<std::string> heard;
    create();
    hearAll(heard);
    VTGameAPI::gameReady();
    host.bind();
    VTGameAPI::gameReady();
    EXPECT_EQ(host.names(), (std::vector<std::string>{"vtGameReady"}))
        << "second gameReady is quiet";

    // The host binding again replaces the callback and completes the handshake again.
    FakeHost second;
    // The first handshake already left a CONTAINER_READY entry; clearing it lets the next check
    // prove a second event.
    heard.clear();
    // Calls the host operation directly with the callback of the second fake. The game's half is
    // remembered from before, so no further gameReady() is needed for vtGameReady to go out again.
    host.api.call(VTGameAPIClass::OP_CONTAINER_READY, {second.callback()});
    EXPECT_EQ(heard, (std::vector<std::string>{VTGameEvent::CONTAINER_READY}));
    EXPECT_EQ(second.names(), (std::vector<std::string>{"vtGameReady"}));
    VTGameAPI::requestPause();
    EXPECT_EQ(host.names().size(), 1u) << "the old callback hears nothing more";
    EXPECT_EQ(second.names().back(), "vtRequestPauseGame");
}

// --- messages

TEST_F(VTGameAPITest, MessagesBecomeEventsOnceTheGameIsReady) {
    struct Case {
        const char* message;
        const char* event;  // nullptr: dropped
    };
    // Matching is exact and respects case. vtSetPlatform is the one row whose event has a
    // different text from its message, which is why vtwSetPlatform sent as a message is dropped.
    const Case cases[] = {
        {"vtSetPlatform", "vtwSetPlatform"},
        {"vtwGamePausing", "vtwGamePausing"},
        {"vtwGameResumed", "vtwGameResumed"},
        {"vtwGameQuitting", "vtwGameQuitting"},
        {"vtwMoreGamesShowing", "vtwMoreGamesShowing"},
        {"vtwMoreGamesDismissed", "vtwMoreGamesDismissed"},
        {"vtUserPressedBackButton", "vtUserPressedBackButton"},
        {"vtProfileChanged", "vtProfileChanged"},
        {"vtwSetPlatform", nullptr},  // the event's text is not a message
        {"vtwContainerReady", nullptr},
        {"vtScoreSubmitSuccess", nullptr},
        {"vtwgamepausing", nullptr},
        {"", nullptr},
    };
    std::vector<std::string> heard;
    create();
    hearAll(heard);

    // Before the game's half every message is dropped, even with the host bound.
    rt::LogCapture log;
    host.bind();
    for (const auto& c : cases) host.send(c.message);
    // This also shows that bind() alone raises no CONTAINER_READY event, since hearAll listens for
    // that type as well.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.contains("container msg ignored, game not ready."));
    // An incoming message is logged even when it is then dropped.
    EXPECT_TRUE(log.contains("on container message:vtwGamePausing/1"));

    VTGameAPI::gameReady();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Removes the previous row's event and, on the first pass, the CONTAINER_READY entry from
        // the gameReady() call above.
        heard.clear();
        host.send(c.message);
        if (c.event)
            EXPECT_EQ(heard, (std::vector<std::string>{c.event}));
        else
            EXPECT_TRUE(heard.empty());
    }
}

// The fake host replies from within its command callback, so the API is entered again before
// requestPause() has returned. The loop is not advanced in between: the event has to be delivered
// at once, and a queued delivery would leave the list empty at the check.
TEST_F(VTGameAPITest, AHostReactionAnswersInsideTheCommand) {
    std::vector<std::string> heard;
    create();
    hearAll(heard);
    VTGameAPI::gameReady();
    host.bind();
    host.onCommand = [&](const FakeHost::Command& c) {
        if (c.name == VTGameAPI::CMD_PAUSE_GAME) host.send("vtwGamePausing");
        if (c.name == VTGameAPI::CMD_RESUME_GAME) host.send("vtwGameResumed");
    };
    heard.clear();
    VTGameAPI::requestPause();
    EXPECT_EQ(heard, (std::vector<std::string>{"vtwGamePausing"}));
    VTGameAPI::requestResume();
    EXPECT_EQ(heard.back(), "vtwGameResumed");
}

// --- commands

struct CommandCase {
    // One row per game call: how to issue it, the command name the host should see, and the
    // arguments in order. The name is stored apart because it often differs from the method, as
    // with submitStat, which sends vtReceiveStat.
    const char* label;
    std::function<void()> send;
    const char* command;
    rt::ValueList args;
};

// Serves two tests, one before the host binds and one after. Each call sits in a lambda so that
// getInstance() runs when the row is used, not when the table is built. The submitStat row passes
// two arguments and expects four, pinning the defaults true and "max". Both spellings of the
// purchase page method must send the same command.
std::vector<CommandCase> commandCases() {
    return {
        {"log", [] { VTGameAPI::log("text"); }, "vtLog", {"text"}},
        {"setFrameRate", [] { VTGameAPI::setFrameRate(24.5); }, "vtSetFrameRate", {24.5}},
        {"setStageQuality",
         [] { VTGameAPI::setStageQuality("low"); },
         "vtSetStageQuality",
         {"low"}},
        {"changeProfile", [] { VTGameAPI::changeProfile(); }, "vtChangeProfile", {}},
        {"showLeaderboard",
         [] { VTGameAPI::getInstance()->showLeaderboard("b1"); },
         "vtShowLeaderBoard",
         {"b1"}},
        {"openAppPurchasePage",
         [] { VTGameAPI::openAppPurchasePage("com.x"); },
         "openAppPurchasePage",
         {"com.x"}},
        {"openAppPurchagePage",
         [] { VTGameAPI::getInstance()->openAppPurchagePage("com.y"); },
         "openAppPurchasePage",
         {"com.y"}},
        {"showAd", [] { VTGameAPI::showAd(10, -2.5); }, "vtShowAd", {10.0, -2.5}},
        {"removeAd", [] { VTGameAPI::removeAd(); }, "vtRemoveAd", {}},
        {"showNextAd", [] { VTGameAPI::showNextAd(); }, "vtShowNextAd", {}},
        {"customCommand",
         [] { VTGameAPI::customCommand("postOnWall"); },
         "customCommand",
         {"postOnWall"}},
        {"submitStat",
         [] { VTGameAPI::getInstance()->submitStat("s", 7); },
         "vtReceiveStat",
         {"s", 7, true, "max"}},
        {"showMoreGames", [] { VTGameAPI::showMoreGames(); }, "vtRequestShowMoreGames", {}},
        {"requestPause", [] { VTGameAPI::requestPause(); }, "vtRequestPauseGame", {}},
        {"requestResume", [] { VTGameAPI::requestResume(); }, "vtRequestResumeGame", {}},
        {"requestQuit", [] { VTGameAPI::requestQuit(); }, "vtRequestQuitGame", {}},
    };
}

TEST_F(VTGameAPITest, CommandsBeforeTheHostBindsRaiseAndSendNothing) {
    create();
    VTGameAPI::gameReady();
    // Direct calls need only the host object, which the host writes first.
    host.answer("isPackageInstalled", true);
    // Sets the host object but hands over no callback. Commands need the callback and must raise,
    // while the direct call below needs just this object.
    host.api.setValue(VTGameAPIClass::VALUE_WRAPPER_API, rt::Value(host.methods));
    for (const auto& c : commandCases()) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(raised(c.send), VTGameAPI::ERR_NOT_READY);
    }
    EXPECT_TRUE(VTGameAPI::isPackageInstalled("com.x"));
    host.bind();
    // A lone vtGameReady proves that the refused commands were not queued for delivery at bind
    // time.
    EXPECT_EQ(host.names(), (std::vector<std::string>{"vtGameReady"}));
}

TEST_F(VTGameAPITest, CommandsCarryTheGameIdAndTheirArguments) {
    create();
    VTGameAPI::gameReady();
    host.bind();
    rt::LogCapture log;
    for (const auto& c : commandCases()) {
        SCOPED_TRACE(c.label);
        // Drops the previous row's command, and on the first pass the vtGameReady of the
        // handshake, so that exactly one entry is expected.
        host.commands.clear();
        c.send();
        ASSERT_EQ(host.commands.size(), 1u);
        EXPECT_EQ(host.commands[0].name, c.command);
        EXPECT_EQ(host.commands[0].gameId, GAME_ID);
        // Stops the test on a different count, since the loop below indexes both lists by the
        // expected length.
        ASSERT_EQ(host.commands[0].args.size(), c.args.size());
        for (std::size_t i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(host.commands[0].args[i], c.args[i]) << "argument " << i;
        EXPECT_TRUE(log.contains(std::string("**dispatch internal:") + c.command));
    }
}

TEST_F(VTGameAPITest, SubmitStatAcceptsOnlyTheThreeTypes) {
    create();
    VTGameAPI::gameReady();
    host.bind();
    struct Case {
        const char* type;
        bool sent;
    };
    // The type is compared exactly: "MAX" and the empty string are refused just like an unknown
    // word. A refusal raises before anything is sent, so the command list stays empty.
    for (const Case& c : {Case{"min", true}, Case{"max", true}, Case{"replace", true},
                          Case{"MAX", false}, Case{"", false}, Case{"sum", false}}) {
        SCOPED_TRACE(c.type);
        host.commands.clear();
        std::string error =
            raised([&] { VTGameAPI::getInstance()->submitStat("best", -3, false, c.type); });
        if (c.sent) {
            EXPECT_EQ(error, "");
            ASSERT_EQ(host.commands.size(), 1u);
            // A negative value and an explicit false differ from the defaults in the command
            // table, so this shows that given arguments are passed on and not replaced.
            rt::ValueList want = {"best", -3, false, c.type};
            for (std::size_t i = 0; i < want.size(); ++i)
                EXPECT_EQ(host.commands[0].args[i], want[i]);
        } else {
            EXPECT_EQ(error,
                      "Invalid stat type.  Valid types are VTGameAPI.STAT_TYPE_MIN, "
                      "VTGameAPI.STAT_TYPE_MAX, VTGameAPI.STAT_TYPE_REPLACE");
            EXPECT_TRUE(host.commands.empty());
        }
    }
}

TEST_F(VTGameAPITest, MisuseRaisesTheFixedTexts) {
    // Before create(), the ready call, a command and a direct call raise the same text. Direct
    // calls are lenient about a missing host, but not about a missing instance.
    EXPECT_EQ(raised([] { VTGameAPI::gameReady(); }), VTGameAPI::ERR_NOT_INITIALIZED);
    EXPECT_EQ(raised([] { VTGameAPI::showMoreGames(); }), VTGameAPI::ERR_NOT_INITIALIZED);
    EXPECT_EQ(raised([] { VTGameAPI::isPackageInstalled("a"); }), VTGameAPI::ERR_NOT_INITIALIZED);
    // Construction is refused outside create(), and the message names create() as the way in.
    EXPECT_EQ(raised([] { VTGameAPI api(nullptr, "x"); }),
              "Initialize VTGameAPI with VTGameAPI.create(Stage,gameId).");
    // These two getters report absence with an empty value and a null pointer instead of raising,
    // unlike the calls above.
    EXPECT_EQ(VTGameAPI::platform(), rt::Value()) << "no platform before the instance";
    EXPECT_EQ(VTGameAPI::gamedata(), nullptr);
    create();
    // Placeholder texts stand in until the handshake, so code that reads the platform too early
    // gets a value that is neither empty nor a real platform.
    EXPECT_EQ(VTGameAPI::platform(), rt::Value("willBeSetAfterAPIReadyEvent"));
    EXPECT_EQ(VTGameAPI::playerName(), rt::Value("NotSet"));
    EXPECT_NE(VTGameAPI::gamedata(), nullptr);
    EXPECT_EQ(raised([this] { create(); }), "VTGameAPI Already Initialized.");
    VTGameAPI::gameReady();
    host.bind();
    // Dispose takes the instance away, so a later command gets the error for a missing instance,
    // not the one for a host that has not bound.
    host.dispose();
    EXPECT_EQ(raised([] { VTGameAPI::requestQuit(); }),
              "VTGameAPI Not initialized; call create(Stage,gameId).");
    // The host's own operations never raise after dispose.
    host.send("vtwGamePausing");
    // A second dispose finds no instance and must return without raising.
    host.dispose();
}

// --- direct calls

struct DirectCase {
    // The label names the game's call and the method names the host member. They differ where the
    // API renames, as with show3rdPartyAd, which reaches showAdvertisement, or coins.init, which
    // reaches coinsInit.
    const char* label;
    const char* method;
    std::function<rt::Value()> call;  // the game's view of the result
    rt::ValueList args;
    rt::Value answer;   // what the host gives
    rt::Value want;     // what the game gets
    rt::Value without;  // what the game gets with no answer
};

// Turns a missing text into a none value, so optional results compare directly with the want and
// without columns.
rt::Value opt(const std::optional<std::string>& s) { return s ? rt::Value(*s) : rt::Value(); }

// Used by the test with a working host and by the one with broken hosts. The lambdas capture the
// coins and insights objects by reference, not copies, so a row acts on the API's own objects
// after this function has returned.
std::vector<DirectCase> directCases() {
    auto& coins = VTGameAPI::coins();
    auto& insights = VTGameAPI::insights();
    // Adapts calls that return nothing to the common signature by giving a none value after the
    // call.
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return rt::Value();
        };
    };
    // Where the game's call returns nothing, the host's answer must not leak out:
    // displayScoreboard is answered with true and still gives none. Without an answer, flag calls
    // give false and text calls give none. Trailing empty strings in the argument lists are
    // defaults added by the API, as in getABVariable, where the game passes two arguments and the
    // host gets three.
    return {
        {"isPackageInstalled",
         "isPackageInstalled",
         [] { return rt::Value(VTGameAPI::isPackageInstalled("p")); },
         {"p"},
         true,
         true,
         false},
        {"usingGameServices",
         "usingGameServices",
         [] { return rt::Value(VTGameAPI::usingGameServices()); },
         {},
         true,
         true,
         false},
        {"getGameServicesName",
         "getGameServicesName",
         [] { return opt(VTGameAPI::getGameServicesName()); },
         {},
         "gc",
         "gc",
         {}},
        {"displayScoreboard",
         "displayScoreboard",
         none([] { VTGameAPI::displayScoreboard("b"); }),
         {"b"},
         true,
         {},
         {}},
        {"hideScoreboard",
         "hideScoreboard",
         none([] { VTGameAPI::hideScoreboard(); }),
         {},
         {},
         {},
         {}},
        {"submitScore",
         "submitScore",
         none([] { VTGameAPI::submitScore("b", 12.5, "d"); }),
         {"b", 12.5, "d"},
         {},
         {},
         {}},
        {"grantAchievement",
         "grantAchievement",
         none([] { VTGameAPI::grantAchievement("a"); }),
         {"a"},
         {},
         {},
         {}},
        {"showAchievements",
         "showAchievements",
         none([] { VTGameAPI::showAchievements(); }),
         {},
         {},
         {},
         {}},
        {"hasAchievement",
         "hasAchievement",
         [] { return rt::Value(VTGameAPI::hasAchievement("a")); },
         {"a"},
         true,
         true,
         false},
        {"initChartBoost",
         "initChartBoost",
         none([] { VTGameAPI::initChartBoost("a", "b"); }),
         {"a", "b"},
         {},
         {},
         {}},
        {"chartBoostShowInterstitial",
         "chartBoostShowInterstitial",
         none([] { VTGameAPI::chartBoostShowInterstitial(); }),
         {""},
         {},
         {},
         {}},
        {"chartBoostShowMoreApps",
         "chartBoostShowMoreApps",
         none([] { VTGameAPI::chartBoostShowMoreApps(); }),
         {},
         {},
         {},
         {}},
        {"show3rdPartyAd",
         "showAdvertisement",
         none([] { VTGameAPI::show3rdPartyAd("end"); }),
         {"end", ""},
         {},
         {},
         {}},
        {"getFilePath",
         "getFilePath",
         [] { return opt(VTGameAPI::getFilePath("a.pack")); },
         {"a.pack"},
         "/s/a.pack",
         "/s/a.pack",
         {}},
        {"getConfigVariable",
         "getConfigVariable",
         [] { return opt(VTGameAPI::getConfigVariable("v")); },
         {"v"},
         "1",
         "1",
         {}},
        {"initPocketChange",
         "initPocketChange",
         none([] { VTGameAPI::initPocketChange("id"); }),
         {"id"},
         {},
         {},
         {}},
        {"showRewardScreen",
         "showRewardScreen",
         none([] { VTGameAPI::showRewardScreen(); }),
         {},
         {},
         {},
         {}},
        {"showShopScreen",
         "showShopScreen",
         none([] { VTGameAPI::showShopScreen(); }),
         {},
         {},
         {},
         {}},
        {"showMorePocketChangeGames",
         "showMorePocketChangeGames",
         none([] { VTGameAPI::showMorePocketChangeGames(); }),
         {},
         {},
         {},
         {}},
        {"showRewardsOverlay",
         "showRewardsOverlay",
         none([] { VTGameAPI::showRewardsOverlay("a", "b"); }),
         {"a", "b"},
         {},
         {},
         {}},
        {"hideRewardsOverlay",
         "hideRewardsOverlay",
         none([] { VTGameAPI::hideRewardsOverlay(); }),
         {},
         {},
         {},
         {}},
        {"coins.init",
         "coinsInit",
         none([&coins] { coins.init("app", 42); }),
         {"app", 42},
         {},
         {},
         {}},
        {"coins.loggedIn",
         "coinsGetLoggedIn",
         [&coins] { return rt::Value(coins.loggedIn()); },
         {},
         true,
         true,
         false},
        {"coins.username",
         "coinsGetUsername",
         [&coins] { return opt(coins.username()); },
         {},
         "ann",
         "ann",
         {}},
        {"insights.init",
         "insightsInit",
         none([&insights] { insights.init("a", "b"); }),
         {"a", "b"},
         {},
         {},
         {}},
        {"insights.loadAB",
         "insightsLoadAB",
         none([&insights] { insights.loadAB("p"); }),
         {"p"},
         {},
         {},
         {}},
        {"insights.recordEvent",
         "insightsEvent",
         none([&insights] { insights.recordEvent("e"); }),
         {"e"},
         {},
         {},
         {}},
        {"insights.isABLoaded",
         "insightsIsABLoaded",
         [&insights] { return rt::Value(insights.isABLoaded("p")); },
         {"p"},
         true,
         true,
         false},
        {"insights.getABVariable",
         "insightsGetABVariable",
         [&insights] { return opt(insights.getABVariable("p", "n")); },
         {"p", "n", ""},
         "v",
         "v",
         {}},
    };
}

TEST_F(VTGameAPITest, DirectCallsReachTheHostMethodOfTheSameName) {
    create();
    // Binding sets the host object that direct calls go through. There is no gameReady(), so the
    // handshake stays incomplete for the whole test.
    host.bind();  // the game need not be ready for direct calls
    for (const auto& c : directCases()) {
        SCOPED_TRACE(c.label);
        host.calls.clear();
        // The answer is scripted anew for each row, because one host serves them all.
        host.answer(c.method, c.answer);
        EXPECT_EQ(c.call(), c.want);
        // One game call must make one host call, and the checks below index the first entry.
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].method, c.method);
        ASSERT_EQ(host.calls[0].args.size(), c.args.size());
        for (std::size_t i = 0; i < c.args.size(); ++i)
            EXPECT_EQ(host.calls[0].args[i], c.args[i]) << "argument " << i;
    }
}

// Crosses each kind of broken host with each direct call. A game calls these without guarding
// them, so a missing, empty, throwing or mistyped host member has to end in the row's "without"
// value and not in an exception.
TEST_F(VTGameAPITest, DirectCallsGiveNoneAndNeverRaiseWhenTheHostCannotAnswer) {
    create();
    struct Setup {
        const char* label;
        // The second argument is the host method of the current row, so a setup can break just the
        // member about to be called.
        std::function<void(FakeHost&, const std::string&)> prepare;
    };
    const Setup setups[] = {
        {"no host", [](FakeHost&, const std::string&) {}},
        {"no such method",
         [](FakeHost& h, const std::string&) {
             // Installs the methods object without adding the row's method, so the lookup itself
             // comes up empty.
             h.api.setValue(VTGameAPIClass::VALUE_WRAPPER_API, rt::Value(h.methods));
         }},
        {"an empty member",
         [](FakeHost& h, const std::string& m) {
             (*h.methods)[m] = rt::Value();
             // Here the name is present but holds a none value, which tests for a callable member
             // and not just for a key.
             h.api.setValue(VTGameAPIClass::VALUE_WRAPPER_API, rt::Value(h.methods));
         }},
        {"a throwing method",
         [](FakeHost& h, const std::string& m) {
             h.method(m,
                      [](const rt::ValueList&) -> rt::Value { throw std::runtime_error("boom"); });
             h.api.setValue(VTGameAPIClass::VALUE_WRAPPER_API, rt::Value(h.methods));
         }},
        {"a host refusing the argument count",
         [](FakeHost& h, const std::string& m) {
             h.method(m, [](const rt::ValueList& a) -> rt::Value {
                 // No row passes nine arguments, the longest having three, so this throws for each
                 // of them. The text "never" would show up in the result if a call did get
                 // through.
                 if (a.size() != 9) throw std::invalid_argument("argument count");
                 return "never";
             });
             h.api.setValue(VTGameAPIClass::VALUE_WRAPPER_API, rt::Value(h.methods));
         }},
        {"a host that is not an object",
         [](FakeHost& h, const std::string&) {
             // A text where the object belongs, so there are no members to look up at all.
             h.api.setValue(VTGameAPIClass::VALUE_WRAPPER_API, "GameWrapper");
         }},
    };
    for (const auto& s : setups) {
        for (const auto& c : directCases()) {
            SCOPED_TRACE(std::string(s.label) + ": " + c.label);
            FakeHost h;
            // The class keeps the host object from the previous pass even though that fake is
            // gone, so it is cleared before the setup runs. The "no host" setup relies on this
            // line alone.
            h.api.setValue(VTGameAPIClass::VALUE_WRAPPER_API, rt::Value());
            s.prepare(h, c.method);
            // Starts as none, which an exception would leave unchanged; the no-throw check is what
            // tells a swallowed failure from an escaped one.
            rt::Value got;
            EXPECT_NO_THROW(got = c.call());
            EXPECT_EQ(got, c.without);
        }
    }
}

TEST_F(VTGameAPITest, TextAndFlagCallsKeepOnlyAnswersOfTheirKind) {
    create();
    host.bind();
    // Text calls do not convert: a number, a list or a flag gives no value, even though each could
    // be written as text.
    for (const rt::Value& odd : {rt::Value(1), rt::Value(rt::ValueList{"a"}), rt::Value(true)}) {
        SCOPED_TRACE(odd.toText());
        host.answer("getFilePath", odd);
        host.answer("getConfigVariable", odd);
        EXPECT_EQ(VTGameAPI::getFilePath("p"), std::nullopt);
        EXPECT_EQ(VTGameAPI::getConfigVariable("p"), std::nullopt);
    }
    // Flag calls accept the boolean true alone. The text "true" and the number 1 both count as
    // false, and the real false is there to show that it passes through as itself.
    for (const rt::Value& odd : {rt::Value("true"), rt::Value(1), rt::Value(false)}) {
        SCOPED_TRACE(odd.toText());
        host.answer("hasAchievement", odd);
        EXPECT_FALSE(VTGameAPI::hasAchievement("a"));
    }
    rt::LogCapture log;
    host.answer("isPackageInstalled", true);
    VTGameAPI::isPackageInstalled("com.a");
    EXPECT_TRUE(log.contains("[VTGameAPI] Checking if package is installed: com.a"));
}

TEST_F(VTGameAPITest, FunctionsHandedToTheHostAreCalledUntilTheGameGoes) {
    create();
    host.bind();
    std::vector<rt::Value> held;
    for (const char* m : {"coinsGrant", "coinsSpend", "gamedataSubscribeEmail", "gamedataLogStat"})
        host.method(m, [&held](const rt::ValueList& a) {
            held.push_back(a[a.size() - 2]);
            held.push_back(a[a.size() - 1]);
            return rt::Value();
        });
    int replies = 0;
    // One counter is passed in every place where a function is given, so the total tells how many
    // replies reached the game.
    rt::Value count(rt::Callback([&replies](const rt::ValueList&) {
        ++replies;
        return rt::Value();
    }));
    // Five functions are handed over in these four calls: two to grant, one to spend, two to
    // subscribe and none to logStat.
    VTGameAPI::coins().grantCurrency("gold", 5, "why", "t", count, count);
    VTGameAPI::coins().spendCurrency("gold", 5, "why", "t", count);
    VTGameAPI::gamedata()->subscribe("a@b.c", "", count, count);
    VTGameAPI::gamedata()->logStat(8);
    ASSERT_EQ(host.calls.size(), 4u);
    EXPECT_EQ(host.calls[3].args[0], rt::Value(8));
    // The label left out by the game reaches the host as an empty text, whereas functions left out
    // arrive as none.
    EXPECT_EQ(host.calls[3].args[1], rt::Value(""));
    EXPECT_TRUE(host.calls[3].args[2].isNone()) << "no function stays none";
    EXPECT_TRUE(host.calls[1].args[5].isNone());

    for (auto& fn : held) fn.call({});
    // Eight values are called, but the three none values add nothing: 2 + 1 + 2 = 5.
    EXPECT_EQ(replies, 5);
    host.dispose();
    // The counter itself would still count if called directly. That the total stays at 5 shows the
    // host holds a wrapper which checks for the game, not the game's own function.
    for (auto& fn : held) fn.call({});
    EXPECT_EQ(replies, 5) << "replies after the host disposed the game are dropped";
}

// --- listeners and dispose

TEST_F(VTGameAPITest, DisposeTakesOffEveryListenerAddedThroughTheAPI) {
    auto api = create();
    VTGameAPI::gameReady();
    host.bind();
    int a = 0, b = 0, direct = 0;
    auto la = makeListener([&a](rt::Event&) { ++a; });
    auto lb = makeListener([&b](rt::Event&) { ++b; });
    api->addEventListener(VTGameEvent::GAME_PAUSING, la);
    api->addEventListener(VTGameEvent::GAME_PAUSING, la);  // one registration
    api->addEventListener(VTGameEvent::GAME_PAUSING, lb);
    // The qualified call goes to the base class and bypasses the API's own bookkeeping, so dispose
    // does not know of this listener and leaves it in place.
    api->rt::EventDispatcher::addEventListener(VTGameEvent::GAME_PAUSING,
                                               [&direct](rt::Event&) { ++direct; });
    host.send("vtwGamePausing");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    api->removeEventListener(VTGameEvent::GAME_PAUSING, lb);
    // Of the listeners added through the API only la is still registered, yet two records are
    // expected. The record count therefore is not the number of live registrations.
    EXPECT_EQ(api->listenerRecords(), 2u);
    host.send("vtwGamePausing");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);

    host.dispose();
    EXPECT_EQ(api->listenerRecords(), 0u);
    EXPECT_TRUE(api->hasEventListener(VTGameEvent::GAME_PAUSING)) << "only the API's own go";
    // With the instance gone, a host message would reach nobody, so the event is dispatched on the
    // object itself, which the local pointer keeps alive. The direct listener has then heard two
    // messages and this event, making 3, while a stays at 2.
    VTGameEvent again(VTGameEvent::GAME_PAUSING);
    api->dispatchEvent(again);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(direct, 3);
    // The flags and values stay; the instance is gone.
    EXPECT_EQ(VTGameAPI::platform(), rt::Value("googleplay"));
    EXPECT_EQ(raised([] { VTGameAPI::getInstance(); }), VTGameAPI::ERR_NOT_INITIALIZED);
}

// --- the class as the host sees it

TEST_F(VTGameAPITest, TheHostReachesTheClassValuesByName) {
    // The host addresses the class by member names given as text, so these names and the defaults
    // behind them are part of the contract and cannot be renamed freely.
    auto& cls = host.api;
    EXPECT_EQ(cls.fullName(), "com.vantorra.vtgameapi.VTGameAPI");
    EXPECT_EQ(cls.getValue("VERSION"), rt::Value("0.1.3"));
    // Writing a constant is refused with a false result, not with an exception.
    EXPECT_FALSE(cls.setValue("VERSION", "9")) << "a constant";
    EXPECT_EQ(cls.getValue("playerName"), rt::Value("NotSet"));
    EXPECT_EQ(cls.getValue("gameHandlesBackButton"), rt::Value(false));
    VTGameAPI::setGameHandlesBackButton(true);
    // The host reads this value itself, so the game's setter must be visible here at once, without
    // a command being sent.
    EXPECT_EQ(cls.getValue("gameHandlesBackButton"), rt::Value(true));
    for (const char* op : {"__containerReady", "__onContainerMessage", "__dispose"})
        EXPECT_TRUE(cls.hasOperation(op)) << op;
    EXPECT_FALSE(cls.hasOperation("gameReady")) << "the host reaches only its three operations";
    // Malformed calls from a host are ignored.
    EXPECT_NO_THROW(cls.call("__onContainerMessage", {}));
    // Numbers take the place of the expected texts. This test creates no instance, so these calls
    // and the dispose below must also cope with there being none.
    EXPECT_NO_THROW(cls.call("__onContainerMessage", {1, 2}));
    EXPECT_NO_THROW(cls.call("__dispose", {}));
}

TEST_F(VTGameAPITest, EventsCarryOnlyTheirType) {
    VTGameEvent e(VTGameEvent::GAME_RESUMED);
    // The copy must keep the derived event's type text and its two flags, both of which are false
    // without being given.
    auto copy = e.clone();
    EXPECT_EQ(copy->type, "vtwGameResumed");
    EXPECT_FALSE(copy->bubbles);
    EXPECT_FALSE(copy->cancelable);
    EXPECT_EQ(e.toString(),
              "[VTGameEvent type=\"vtwGameResumed\" bubbles=false cancelable=false eventPhase=0]");
}

}  // namespace
