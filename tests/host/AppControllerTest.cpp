/*
 * Drives a SingleAppController through pausing, resuming, the back key, the more games page and
 * quitting, and checks what the hosted game hears. Events enter through rt::Lifecycle or the
 * stage, the controller turns them into messages for the game, and the tests read those back from
 * the probe game in the order they came. Tests that need a bound game are built with WM_HOSTPROBE;
 * the two at the end stop before a game is loaded and are built either way.
 */
#include <gtest/gtest.h>

#include "host/vtgamewrapper/ApiProxy.h"
#include "host/vtgamewrapper/SingleAppController.h"
#include "runtime/display/Sprite.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

class AppControllerTest : public HostingFixture {
protected:
    // Keeps a stage the test has already made. On return the splash is still up unless
    // ctx->skipSplash was set beforehand.
    std::shared_ptr<SingleAppController> single() {
        if (!stage) makeStage();
        auto c = std::make_shared<SingleAppController>(stage, screen, ctx);
        record(*c);
        record(*c->gameWrapper);
        return c;
    }
    // A single-game controller whose game is bound (no splash).
    std::shared_ptr<SingleAppController> boundSingle() {
        // Has to be set before the controller is made, since single() already starts the wrapper
        // on its splash.
        ctx->skipSplash = true;
        auto c = single();
        pumpUntilBound(*c->gameWrapper);
        // Drops whatever the game heard while it was being bound, so a test's list of messages
        // starts empty. Without a valid probe there is nothing to clear.
        if (auto p = probe(*c->gameWrapper); p.valid()) p.call("clear");
        return c;
    }
    // The device's back key; true when its default action ran.
    bool backKey() { return rt::Lifecycle::instance().backKey(); }
    // Puts a counter in place of the back key's default action, so a test can tell how often the
    // key was left to the system.
    void keepRunning() {
        rt::Lifecycle::instance().setBackDefault([this] { ++backDefaults; });
    }
    int backDefaults = 0;
};

#ifdef WM_HOSTPROBE

TEST_F(AppControllerTest, DeactivationAndActivationReachTheGameOnce) {
    auto c = boundSingle();
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    auto& life = rt::Lifecycle::instance();
    // A repeated activation must not send vtwGameResumed; the list below has room for one pause
    // and one resume.
    life.activate();  // already active: nothing
    life.deactivate();
    EXPECT_FALSE(c->stageActive());
    life.activate();
    EXPECT_TRUE(c->stageActive());
    EXPECT_EQ(messages(*c->gameWrapper),
              (std::vector<std::string>{"vtwGamePausing", "vtwGameResumed"}));
    EXPECT_TRUE(logged("sending pause command to game"));
    // The text has to match the logged spelling, three m's included.
    EXPECT_TRUE(logged("sending resume commmand to game"));
}

// With wrapperTapToResume, coming back shows an overlay and sends nothing. Two trips away
// therefore give two vtwGamePausing and no resume, until a single tap removes the overlay and
// sends one vtwGameResumed.
TEST_F(AppControllerTest, TapToResumeShowsTheOverlayAndResumesOnlyOnTheTap) {
    ctx->wrapperTapToResume = true;
    auto c = boundSingle();
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    auto& life = rt::Lifecycle::instance();
    life.deactivate();
    life.activate();
    EXPECT_TRUE(logged("showing 'tap to resume' overlay"));
    ASSERT_EQ(c->overlay()->parent(), stage.get());
    // The overlay has to be the topmost child, or something above it could take the tap.
    EXPECT_EQ(stage->getChildIndex(c->overlay()), stage->numChildren() - 1);
    // Away and back again while the overlay is up: paused again, still one overlay.
    life.deactivate();
    life.activate();
    EXPECT_EQ(messages(*c->gameWrapper),
              (std::vector<std::string>{"vtwGamePausing", "vtwGamePausing"}));
    stage->tap(300, 500);
    EXPECT_EQ(c->overlay()->parent(), nullptr);
    EXPECT_EQ(messages(*c->gameWrapper),
              (std::vector<std::string>{"vtwGamePausing", "vtwGamePausing", "vtwGameResumed"}));
}

TEST_F(AppControllerTest, BackKeyByWhatTheGameHandles) {
    keepRunning();
    auto c = boundSingle();
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    auto p = probe(*c->gameWrapper);
    auto& life = rt::Lifecycle::instance();

    // The game keeps the key: it hears it, the system does not.
    p.call("setBackButton", {true});
    EXPECT_FALSE(backKey());
    EXPECT_EQ(messages(*c->gameWrapper), (std::vector<std::string>{"vtUserPressedBackButton"}));
    // The game leaves it: keep-awake goes off and the system gets the key.
    p.call("clear");
    p.call("setBackButton", {false});
    // Switched on first so that its going off can be seen when the game leaves the key to the
    // system.
    life.setKeepAwake(true);
    EXPECT_TRUE(backKey());
    EXPECT_FALSE(life.keepAwake());
    EXPECT_TRUE(messages(*c->gameWrapper).empty());
    EXPECT_EQ(backDefaults, 1);
    // The desktop's back key on the stage is the same key.
    p.call("setBackButton", {true});
    stage->keyDown(rt::Key::BACK);
    EXPECT_EQ(messages(*c->gameWrapper), (std::vector<std::string>{"vtUserPressedBackButton"}));
    // Still the one from the step before, so the stage's key did not reach the default action this
    // time.
    EXPECT_EQ(backDefaults, 1);
}

TEST_F(AppControllerTest, BackKeyWithTheMoreGamesPageClosesItOnly) {
    keepRunning();
    auto c = boundSingle();
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    CommandPtr closeFromPage;
    // Stands in for the real page: it keeps the close command for use further down and returns an
    // empty sprite, which is enough for the controller to put on the stage.
    c->makeMoreGamesPage = [&](const rt::Rectangle& rect, CommandPtr close,
                               const std::shared_ptr<AppContext>&, const std::string& gameId,
                               const std::string&) {
        EXPECT_EQ(rect.width, 600);
        EXPECT_EQ(gameId, "com.vantorra.probe");
        closeFromPage = close;
        return std::make_shared<rt::Sprite>();
    };
    auto p = probe(*c->gameWrapper);
    // The game claims the key here, yet the message list below has no vtUserPressedBackButton: an
    // open page takes the key before the game is asked.
    p.call("setBackButton", {true});
    p.call("send", {"moreGames"});  // the game's request opens the page
    ASSERT_TRUE(c->showingMoreGames);
    EXPECT_EQ(c->moreGamesPage()->parent(), stage.get());
    EXPECT_FALSE(backKey());
    EXPECT_FALSE(c->showingMoreGames);
    EXPECT_FALSE(c->moreGamesPage());
    EXPECT_EQ(messages(*c->gameWrapper),
              (std::vector<std::string>{"vtwMoreGamesShowing", "vtwMoreGamesDismissed"}));
    EXPECT_EQ(backDefaults, 0);
    // Its own close command does the same.
    c->showMoreGames();
    EXPECT_EQ(closeFromPage->getLabel(), "Close");
    closeFromPage->execute();
    EXPECT_FALSE(c->showingMoreGames);
}

TEST_F(AppControllerTest, TheGamesQuitUnloadsItAndExitsTheApplication) {
    auto c = boundSingle();
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    // The count is compared with this starting value, so other modules that happen to be open do
    // not matter.
    const int open = rt::CodeModule::openCount();
    probe(*c->gameWrapper).call("send", {"quit"});
    EXPECT_TRUE(rt::Lifecycle::instance().exitRequested());
    EXPECT_EQ(rt::Lifecycle::instance().exitCode(), 0);
    EXPECT_FALSE(c->gameWrapper->apiProxy);
    EXPECT_TRUE(logged("API log:heard vtwGameQuitting"));
    // The quit request comes from code inside the module, so the module has to stay open until
    // that call has returned. It is closed on the next turn of the loop.
    EXPECT_EQ(rt::CodeModule::openCount(), open);
    rt::Loop::instance().turn();
    EXPECT_EQ(rt::CodeModule::openCount(), open - 1);
}

TEST_F(AppControllerTest, ReactivationTurnsTheStageBackFirst) {
    VTGameWrapper vt("", {});
    vt.initialOrientation = "portrait";
    auto c = boundSingle();
    std::vector<std::string> events;
    // The stage reports landscape while the initial orientation is portrait, which is the mismatch
    // that makes the controller turn it on activation.
    c->stageOrientation = [] { return std::string("landscape"); };
    c->setStageOrientation = [&](const std::string& o) { events.push_back("turn " + o); };
    rt::Lifecycle::instance().deactivate();
    // Removes the pause message, leaving the resume as the one entry to compare.
    probe(*c->gameWrapper).call("clear");
    rt::Lifecycle::instance().activate();
    EXPECT_EQ(events, (std::vector<std::string>{"turn portrait"}));
    EXPECT_EQ(messages(*c->gameWrapper), (std::vector<std::string>{"vtwGameResumed"}));
}

#endif

TEST_F(AppControllerTest, DeactivationDuringTheSplashExitsWithoutLoadingTheGame) {
    auto c = single();
    EXPECT_TRUE(c->gameWrapper->showingSplash());
    rt::Lifecycle::instance().deactivate();
    EXPECT_TRUE(rt::Lifecycle::instance().exitRequested());
    EXPECT_FALSE(c->gameWrapper->showingSplash());
    // Twice the splash time is more than enough for a splash timer that was left running to start
    // the game.
    rt::Loop::instance().advance(GameWrapper::SPLASH_DURATION * 2);
    pumpTurns();
    EXPECT_FALSE(c->gameWrapper->gameLoader());
}

TEST_F(AppControllerTest, BackKeyBeforeTheGameHasLoadedGoesToTheSystem) {
    keepRunning();
    auto c = single();
    rt::Lifecycle::instance().setKeepAwake(true);
    EXPECT_TRUE(backKey());
    EXPECT_EQ(backDefaults, 1);
    // Keep-awake is switched off for a bound game that leaves the key; with no game loaded it
    // stays as it was.
    EXPECT_TRUE(rt::Lifecycle::instance().keepAwake());
}

}  // namespace
}  // namespace host::test
