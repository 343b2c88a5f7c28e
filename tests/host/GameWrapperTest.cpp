/*
 * Follows a game wrapper from loadGame() through splash, loading and binding to shutdownGame(),
 * and checks what passes between game and host on the way. Most tests load a real probe module,
 * make it send commands through probe(), and read back the messages it heard or the lines the host
 * logged. Time stands still unless a test moves the fixture's clock or advances the loop, so
 * delays are checked to the millisecond. Modules close on a turn after shutdown, which is why
 * tests pump the loop before counting open modules. Signaller is tested alone at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "host/vtgamewrapper/ApiProxy.h"
#include "host/vtgamewrapper/Signaller.h"
#include "runtime/display/BitmapData.h"
#include "runtime/module/PackLoader.h"
#include "tests/host/FakeAdverts.h"
#include "tests/host/FakeCoins.h"
#include "tests/host/FakePocketChange.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

class GameWrapperTest : public HostingFixture {};

#ifdef WM_HOSTPROBE

TEST_F(GameWrapperTest, SplashStaysItsTimeFromArrivalThenTheGameIsLoadedAndBound) {
    rt::PackLoader::setChunkSize(4096);  // the splash takes several turns to arrive
    auto w = makeWrapper();
    w->loadGame();
    EXPECT_TRUE(w->showingSplash());
    EXPECT_TRUE(logged("Init Container."));
    ASSERT_TRUE(w->splash());
    EXPECT_EQ(w->splash()->parent(), stage.get());
    // Runs until the splash has frames. The clock moves with each turn, so the arrival time is
    // well past zero and a splash timed from loadGame() would end too early for the checks below.
    while (w->splash() && w->splash()->totalFrames() == 0)
        clock->advance(100), rt::Loop::instance().turn();
    // The chunk size is static, so it is raised again before the game itself is loaded.
    rt::PackLoader::setChunkSize(1 << 20);
    ASSERT_TRUE(w->splash());
    const double arrived = clock->nowMs();
    EXPECT_GT(arrived, 0);
    // Centred by its own size on the stage.
    EXPECT_EQ(w->splash()->x(), 300 - 180);
    // Half the stage less half the splash: 600 wide gives 300 - 180 = 120, and 1024 high gives 512
    // - 180 = 332.
    EXPECT_EQ(w->splash()->y(), 512 - 180);
    // One millisecond short of the full time, counted from arrival: still the splash, and no
    // loader yet.
    rt::Loop::instance().advance(GameWrapper::SPLASH_DURATION - 1);
    EXPECT_TRUE(w->showingSplash());
    EXPECT_FALSE(w->gameLoader());
    rt::Loop::instance().advance(1);
    EXPECT_FALSE(w->showingSplash());
    EXPECT_FALSE(w->splash());
    ASSERT_TRUE(w->gameLoader());
    EXPECT_TRUE(logged("Load game..."));
    pumpUntilBound(*w);
    ASSERT_TRUE(w->apiProxy);
    // At the bottom of the stage, over its black background only.
    EXPECT_EQ(stage->getChildIndex(w->gameLoader()), 1);
    EXPECT_EQ(stage->numChildren(), 2);
    EXPECT_TRUE(w->gameLoader()->visible());
    EXPECT_EQ(stage->frameRate(), 24);
    EXPECT_EQ(w->gameId, "com.vantorra.probe");
    EXPECT_TRUE(logged("Game API Ready:com.vantorra.probe"));
    EXPECT_FALSE(logged("[ERROR] Game ID is unclean (should be lower case, no spaces)"));
    const auto& api = w->apiProxy->apiClass();
    EXPECT_EQ(api.get("platform").toText(), "googleplay");
    EXPECT_EQ(api.get("playerName").toText(), "Guest");
    EXPECT_TRUE(api.get("wrapperAPI").isObject());
    // The game heard the handshake and then its platform.
    EXPECT_EQ(messages(*w), (std::vector<std::string>{"vtwContainerReady", "vtwSetPlatform"}));
}

// Both passes run without the file, but only the one that tries to show the splash logs its
// absence.
TEST_F(GameWrapperTest, MissingSplashOrSkippedSplashLoadsTheGameAtOnce) {
    for (bool skip : {true, false}) {
        SCOPED_TRACE(skip ? "skipped" : "missing file");
        std::filesystem::remove(appDir / GameWrapper::SPLASH_URL);
        ctx->skipSplash = skip;
        rt::LogCapture capture;
        auto w = makeWrapper();
        w->loadGame();
        pumpUntilBound(*w);
        EXPECT_TRUE(w->apiProxy);
        EXPECT_FALSE(w->showingSplash());
        EXPECT_EQ(capture.contains("splash not shown"), !skip);
        // Ends this pass's game and lets its module close before the next one starts.
        w->shutdownGame();
        pumpTurns();
    }
}

// A stage up to 20 pixels shorter than the screen keeps its scale and is moved up by half the
// difference: 580 against 600 gives -10. With "top" it moves by the whole difference, -20. At 579
// the gap is 21, so the stage is stretched instead. "noScaleForced" prevents stretching, and
// "noScaleBottomAlign" leaves the game at 0.
TEST_F(GameWrapperTest, PlacementByStageSize) {
    struct Case {
        int w, h;
        int screenW, screenH;
        const char* stg;
        const char* aln;
        double x, y;
        bool stretched;
    };
    const Case cases[] = {
        {1024, 580, 1024, 600, "", "", 0, -10, false},
        {1024, 580, 1024, 600, "", "top", 0, -20, false},
        {600, 1004, 600, 1024, "", "", 0, -10, false},
        {600, 1024, 600, 1024, "", "", 0, 0, false},
        {1024, 579, 1024, 600, "", "", 0, 0, true},
        {1280, 800, 1024, 600, "", "", 0, 0, true},
        {1280, 800, 1024, 600, "noScaleForced", "", 0, 0, false},
        {600, 1004, 600, 1024, "noScaleBottomAlign", "", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " " + c.stg + " " + c.aln);
        Settings settings;
        if (*c.stg) settings.emplace_back("stg", c.stg);
        if (*c.aln) settings.emplace_back("aln", c.aln);
        load(settings);
        makeStage(c.w, c.h);
        screen = rt::Rectangle(0, 0, c.screenW, c.screenH);
        // A fresh context, so that yOffset cannot be left over from the previous case.
        ctx = AppContext::googlePlayContext();
        ctx->skipSplash = true;
        auto w = makeWrapper();
        w->loadGame();
        // With the splash skipped the loader exists as soon as loadGame() returns, so placement is
        // checked without waiting for the module.
        ASSERT_TRUE(w->gameLoader());
        EXPECT_EQ(w->gameLoader()->x(), c.x);
        EXPECT_EQ(w->gameLoader()->y(), c.y);
        EXPECT_EQ(ctx->yOffset, std::int32_t(c.y));
        EXPECT_EQ(stage->scaleMode() == rt::ScaleMode::EXACT_FIT, c.stretched);
        w->shutdownGame();
        pumpTurns();
    }
}

// The id first appears exactly as the game sent it, and is cleaned only when the game says it is
// ready. Cleaning lowers the case and takes out spaces: "Com.Vantorra Probe" becomes
// "com.vantorraprobe".
TEST_F(GameWrapperTest, GameIdIsKeptAsSentUntilReadyThenCleaned) {
    struct Case {
        const char* sent;
        const char* clean;
        bool unclean;
    };
    for (const Case& c : {Case{"com.vantorra.probe", "com.vantorra.probe", false},
                          Case{"Com.Vantorra Probe", "com.vantorraprobe", true}}) {
        SCOPED_TRACE(c.sent);
        lines.clear();
        ctx->skipSplash = true;
        rt::test::EnvGuard id("HOSTPROBE_GAME_ID", c.sent);
        // Both variables must be set before the module loads. This one keeps the probe from
        // reporting ready by itself, which opens the gap between binding and readiness tested
        // here.
        rt::test::EnvGuard hold("HOSTPROBE_HOLD_READY", "1");
        auto w = makeWrapper();
        w->loadGame();
        pumpUntilBound(*w);
        ASSERT_TRUE(w->apiProxy);
        EXPECT_FALSE(w->gameId);
        probe(*w).call("send", {"log", "hello"});
        // Any command carries the id, so a log message is enough to make it known.
        EXPECT_EQ(w->gameId, c.sent);
        EXPECT_TRUE(logged("API log:hello"));
        probe(*w).call("ready");
        EXPECT_EQ(w->gameId, c.clean);
        EXPECT_EQ(logged("[ERROR] Game ID is unclean (should be lower case, no spaces)", 2),
                  c.unclean);
        EXPECT_EQ(logged(std::string("Auto-correcting game ID to: ") + c.clean), c.unclean);
        EXPECT_TRUE(logged(std::string("Game API Ready:") + c.clean));
        w->shutdownGame();
        pumpTurns();
    }
}

// Sends commands from inside the game and checks both the host's own reaction and what the
// signaller passes on. The names differ on the two sides: the probe's "pause" is heard as
// "vtRequestPauseGame".
TEST_F(GameWrapperTest, CommandsAreAnsweredAndPassedOnInOrder) {
    auto adverts = std::make_shared<FakeAdverts>();
    HostPartners partners;
    partners.adverts = adverts;
    auto w = boundGame(partners);
    ASSERT_TRUE(w->apiProxy);
    std::vector<std::string> heard;
    w->signaller.bind([&](const std::string& c) { heard.push_back(c); });
    auto p = probe(*w);
    // Forgets the handshake messages, so that only the answers to this test's commands remain.
    p.call("clear");

    // Pause and resume requests are answered inside the game's call, even while active.
    p.call("send", {"pause"});
    p.call("send", {"resume"});
    EXPECT_EQ(messages(*w), (std::vector<std::string>{"vtwGamePausing", "vtwGameResumed"}));
    // Stat values are cut to whole numbers: 5.7 is logged as 5.
    p.call("send", {"stat", "best", 5.7, "replace"});
    EXPECT_TRUE(logged("Stat Received, Name:best value:5 statType:replace"));
    p.call("send", {"custom", "show3rdpartyad"});
    EXPECT_TRUE(logged("API log:Custom Command:show3rdpartyad"));
    // This custom command asks for an advert at a fixed location, besides being logged and passed
    // on.
    EXPECT_EQ(adverts->calls(), (Journal{"adverts.showInterstitial gameEndScreen"}));
    p.call("send", {"leaderboard", "board1"});
    EXPECT_TRUE(logged("Show leaderboard command received for stat: board1"));
    // A command the host does not know is still passed on.
    w->onCommand("vtSomethingNew", "com.vantorra.probe", {});
    EXPECT_EQ(heard, (std::vector<std::string>{"vtRequestPauseGame", "vtRequestResumeGame",
                                               "vtReceiveStat", "customCommand",
                                               "vtShowLeaderBoard", "vtSomethingNew"}));
}

TEST_F(GameWrapperTest, BannerCommandsAndTheInternalAdvertGap) {
    load({{"gas", "true"}, {"pco", "10,20"}});
    VTGameWrapper vt("", {});
    vt.show3rdPartyWithInternal = true;
    auto adverts = std::make_shared<FakeAdverts>();
    HostPartners partners;
    partners.adverts = adverts;
    // Shares the adverts' journal, so that the order between the two partners can be checked as
    // well.
    partners.pocketChange = std::make_shared<FakePocketChange>(adverts->journal());
    Journal& events = *adverts->journal();
    auto w = boundGame(partners);
    ASSERT_TRUE(w->apiProxy);
    // The game sits 10 pixels up, and banner positions must follow it: a request at 5.9, 100 is
    // shown at 5, 90, and one at 0, 0 lands at 0, -10.
    w->gameLoader()->setY(-10);
    auto p = probe(*w);

    p.call("send", {"removeAd"});  // no banner: only the overlay is hidden
    EXPECT_EQ(events, (Journal{"pocketChange.hideOverlay"}));
    events.clear();
    VTGameWrapper::setDebugEnabled(true);
    rt::LogCapture trace;
    clock->advance(60000);
    p.call("send", {"showAd", 5.9, 100.0});
    EXPECT_EQ(events, (Journal{"adverts.showInterstitial synced with internall 300x250",
                               "adverts.showBanner 5,90", "pocketChange.showOverlay 10,20"}));
    events.clear();
    // Only 30 seconds after the interstitial, so none is shown. The open banner is shut down
    // before its replacement appears.
    clock->advance(30000);
    p.call("send", {"showAd", 0.0, 0.0});
    EXPECT_EQ(events, (Journal{"adverts.shutdownBanner", "adverts.showBanner 0,-10",
                               "pocketChange.showOverlay 10,20"}));
    events.clear();
    // The gap is counted from the last interstitial, not from the last request: this one comes
    // just 16 seconds after the request before it and still gets an advert.
    clock->advance(16000);  // 46 s after the first
    p.call("send", {"showAd", 0.0, 0.0});
    EXPECT_EQ(events.front(), "adverts.showInterstitial synced with internall 300x250");
    events.clear();
    p.call("send", {"removeAd"});
    EXPECT_EQ(events, (Journal{"adverts.shutdownBanner", "pocketChange.hideOverlay"}));
    // The overlay is made once: only the first request says so.
    EXPECT_EQ(trace.count("Getting ready to create pc overlay"), 1);
}

// Quitting happens while the game's own code is still on the call stack. The wrapper therefore
// drops its links at once but leaves the module open until the next turn, as unloading it here
// would remove code that has yet to return.
TEST_F(GameWrapperTest, QuitInsideTheGamesOwnCallUnloadsOnTheNextTurn) {
    auto w = boundGame();
    ASSERT_TRUE(w->apiProxy);
    auto p = probe(*w);
    auto api = w->apiProxy->apiClass();
    const int openBefore = rt::CodeModule::openCount();
    rt::Loop::instance().advance(250);
    // Shows that the probe's own timer was running before the quit.
    const int ticks = p.get("ticks").toInt32();
    EXPECT_EQ(ticks, 2);
    // The controller's reaction shuts the game down inside the game's call.
    w->signaller.bind([&](const std::string& c) {
        if (c == GameWrapper::CMD_QUIT_GAME) w->shutdownGame();
    });
    // Keeps the loader alive after the wrapper lets go, so that its removal from the stage can be
    // checked.
    auto loader = w->gameLoader();
    p.call("send", {"quitThenLog"});  // returns: the game's call went on after the reaction
    EXPECT_TRUE(logged("Game Quit."));
    EXPECT_TRUE(logged("API log:heard vtwGameQuitting"));
    EXPECT_FALSE(w->apiProxy);
    EXPECT_FALSE(w->gameLoader());
    EXPECT_TRUE(w->gameURL().empty());
    EXPECT_EQ(loader->parent(), nullptr);
    // The handles go dead as soon as the game is shut down, although the module's code is still
    // open at this point.
    EXPECT_FALSE(p.valid());
    EXPECT_FALSE(api.valid());
    EXPECT_EQ(rt::CodeModule::openCount(), openBefore);  // closed on the next turn only
    rt::Loop::instance().turn();
    EXPECT_EQ(rt::CodeModule::openCount(), openBefore - 1);
    // Nothing of the module runs any more, and a second shutdown does nothing.
    clock->advance(1000);
    w->shutdownGame();
    EXPECT_EQ(stage->numChildren(), 0);
}

// Two grants are left waiting. The first is answered while the game lives and reaches it; the
// second is answered after the module has closed, and must not call into it.
TEST_F(GameWrapperTest, RepliesForAGameThatHasGoneAreDropped) {
    auto coins = std::make_shared<FakeCoins>();
    HostPartners partners;
    partners.coins = coins;
    auto w = boundGame(partners);
    ASSERT_TRUE(w->apiProxy);
    auto p = probe(*w);
    p.call("call", {"coinsGrant", "gold", 5, "why", "trigger", "@record", rt::Value()});
    p.call("call", {"coinsGrant", "gold", 6, "why", "trigger", "@record", rt::Value()});
    ASSERT_EQ(coins->changes.size(), 2u);
    // Leaves the record empty, so the single "reply" below can only come from the first grant.
    p.call("clear");
    coins->succeed(0, rt::Value("ok"));
    rt::Loop::instance().turn();
    EXPECT_EQ(messages(*w), (std::vector<std::string>{"reply"}));
    w->shutdownGame();
    // The module closes on this turn, so the second reply arrives with the game's code gone.
    rt::Loop::instance().turn();
    rt::LogCapture capture;
    // The late call returns nothing and leaves a log line instead of failing.
    EXPECT_TRUE(coins->changes[1].onSuccess.call({rt::Value("late")}).isNone());
    EXPECT_TRUE(capture.contains("a reply for a game that has gone was dropped"));
}

// The game stops its start-up before making its API (its document is
// unusable): what the host set on the API's class still goes with the
// module (the leak checker sees it otherwise).
TEST_F(GameWrapperTest, AGameThatStoppedItsStartUpIsReleasedWhole) {
    rt::test::EnvGuard stop("HOSTPROBE_STOP_START", "1");
    ctx->skipSplash = true;
    const int openBefore = rt::CodeModule::openCount();
    auto w = makeWrapper();
    w->loadGame();
    pumpTurns(5);
    // Confirms that the module did open; without that, the count at the end would prove nothing.
    ASSERT_EQ(rt::CodeModule::openCount(), openBefore + 1);
    EXPECT_FALSE(w->gameId);  // the game never said it was ready
    w->shutdownGame();
    pumpTurns(2);
    EXPECT_EQ(rt::CodeModule::openCount(), openBefore);
}

TEST_F(GameWrapperTest, ShutdownDuringTheSplashStopsTheLoad) {
    auto w = makeWrapper();
    w->loadGame();
    pumpTurns(5);
    EXPECT_TRUE(w->showingSplash());
    w->shutdownGame();
    EXPECT_FALSE(w->showingSplash());
    EXPECT_EQ(stage->numChildren(), 0);
    // Goes past the time at which the splash would have ended: the wait that was pending must not
    // load the game after all.
    rt::Loop::instance().advance(GameWrapper::SPLASH_DURATION + 100);
    pumpTurns();
    EXPECT_FALSE(w->gameLoader());
}

#endif

// Needs no probe and so runs in builds without it. A failed load leaves a hidden loader behind,
// and messages sent afterwards are dropped, except the platform, which throws.
TEST_F(GameWrapperTest, AMissingGameModuleIsLoggedAndNothingIsShown) {
    std::filesystem::remove(appDir / "game.so");
    ctx->skipSplash = true;
    auto w = makeWrapper();
    w->loadGame();
    pumpTurns(5);
    EXPECT_FALSE(w->apiProxy);
    bool found = false;
    // Matches the start of the line only, as the reason that follows may vary.
    for (const auto& l : lines)
        found |= l.level == 2 && l.message.rfind("[ERROR] could not load game:", 0) == 0;
    EXPECT_TRUE(found);
    EXPECT_FALSE(w->gameLoader()->visible());
    // Messages without a bound game go nowhere; the platform cannot be sent.
    w->notifyGame(GameWrapper::CONTAINER_GAME_PAUSING);
    try {
        // Reaching the next line means nothing was thrown, and that is the failure.
        w->sendPlatformToGame(ctx);
        ADD_FAILURE() << "no error without a game";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "apiProxy is null");
    }
}

// A binding added during a dispatch joins from the next one on. "x" is heard by a and b, and b
// then adds the late listener; "y" is heard by a, b and late. Only "x" adds one, so late appears
// once.
TEST(SignallerTest, CallsEveryBindingInOrderWithTheCommand) {
    Signaller s;
    std::string seen;
    s.bind([&](const std::string& c) { seen += "a:" + c + " "; });
    s.bind([&](const std::string& c) {
        seen += "b:" + c + " ";
        if (c == "x") s.bind([&](const std::string& d) { seen += "late:" + d + " "; });
    });
    s.dispatch("x");
    s.dispatch("y");
    EXPECT_EQ(seen, "a:x b:x a:y b:y late:y ");
}

}  // namespace
}  // namespace host::test
