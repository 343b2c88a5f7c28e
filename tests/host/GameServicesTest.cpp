/*
 * Checks which game service the start-up settings select and what each service hands to its SDK.
 * The selection test starts a whole host through startHost() and asks its game wrapper; the others
 * build a service directly around a fake SDK or a fake extension. Expected calls are compared as
 * journal lines, so both arguments and order count. Gogamingo's instance, the extension registry
 * and VTGameWrapper hold static state, which is why the fixture and the table loop reset them.
 */
#include <memory>

#include "host/gogamingo/Gogamingo.h"
#include "host/vtgamewrapper/AppController.h"
#include "host/vtgamewrapper/gameservices/AmazonGameCircleService.h"
#include "host/vtgamewrapper/gameservices/GogamingoService.h"
#include "host/vtgamewrapper/gameservices/GrambleService.h"
#include "host/vtgamewrapper/gameservices/HeyZapService.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "runtime/web/FakeWebView.h"
#include "tests/host/FakeGameNetworks.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

constexpr const char* WEB_HOST = "https://games.example";

class GameServicesTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Answers the stat route on the same server that startHost() names as the game data
        // server.
        server.route("/api/logStat", 200, "{}");
        Gogamingo::reset();
        rt::ExtensionRegistry::clear();
        VTGameWrapper::setDebugEnabled(true);
    }
    void TearDown() override {
        Gogamingo::reset();
        // Has to come after Gogamingo's reset and before the fixture is taken down, so that the
        // closing pages still have a loop to finish on.
        pumpTurns(2);  // pages closed inside their events go at the turn's end
        rt::ExtensionRegistry::clear();
        HostFixture::TearDown();
    }
    // Puts a fake in place of the Gogamingo extension and returns it, so that a test can script
    // answers and read the calls made.
    std::shared_ptr<rt::FakeExtensionContext> gogamingo() {
        return rt::FakeExtensionContext::install(Gogamingo::EXTENSION_ID, Gogamingo::CONTEXT_TYPE);
    }
    // A host started from the settings whose controller holds a game wrapper.
    std::shared_ptr<GameWrapper> startHost(test::Settings settings, HostServices services = {}) {
        // The settings were taken by value, so the caller's table entry is not changed by this
        // addition.
        settings.emplace_back(SettingKey::GAME_DATA_SERVER, server.url(""));
        // Builds the real AppController with the partners handed in; the flag among the parameters
        // is not used.
        services.buildAppController = [](const rt::StagePtr& stage, const rt::Rectangle& rect,
                                         const std::shared_ptr<AppContext>& ctx, bool,
                                         const HostPartners& partners) {
            return std::make_shared<AppController>(stage, rect, ctx, partners);
        };
        stage = rt::Stage::create(600, 1024);
        wrapper = VTGameWrapper::create(test::descriptor(settings), std::move(services));
        stage->addChild(wrapper);
        // Null when no controller came up, so callers assert on the result before using it.
        return VTGameWrapper::appController ? VTGameWrapper::appController->gameWrapper : nullptr;
    }
    rt::StagePtr stage;
    std::shared_ptr<VTGameWrapper> wrapper;
};

// Each case starts a fresh host and compares the service's name, the GameCircle journal and the
// extension's calls. The feature words in "agc" may come in any case and order: "achievements
// whispersync LEADERBOARDS" is created as "achievements,leaderboards,whispersync". An unknown
// "gsv" such as "other" ends in the dummy service, like no setting at all.
TEST_F(GameServicesTest, StartUpKeepsTheChosenServiceAndStartsTheOnesThatStart) {
    struct Case {
        test::Settings settings;
        const char* name;
        test::Journal sdkCalls;
        std::vector<std::string> extensionCalls;
    } cases[] = {
        {{}, "Dummy Service", {}, {}},
        {{{"agc", "Leaderboards"}}, "amazongamecircle", {"gameCircle.create leaderboards"}, {}},
        {{{"agc", "achievements whispersync LEADERBOARDS"}},
         "amazongamecircle",
         {"gameCircle.create achievements,leaderboards,whispersync"},
         {}},
        {{{"zap", "scores,true"}}, "heyzap", {}, {}},
        {{{"gsv", "gogamingo"}, {"gog", "g-7"}}, "gogamingo", {}, {"createSession g-7,5000,10000"}},
        {{{"gsv", "other"}}, "Dummy Service", {}, {}},
        // Gramble replaces GameCircle, which was started all the same.
        {{{"agc", "achievements"}, {"gra", "id,1;key,2"}},
         "gramble",
         {"gameCircle.create achievements"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Static state from the previous case would otherwise decide this one. The reset comes
        // before debugging is switched on again, and the extension is installed before the host
        // starts and may ask for it.
        VTGameWrapper::reset();
        VTGameWrapper::setDebugEnabled(true);
        Gogamingo::reset();
        rt::ExtensionRegistry::clear();
        auto extension = gogamingo();
        auto journal = std::make_shared<test::Journal>();
        HostServices services;
        services.partners.gameCircle = std::make_shared<test::FakeGameCircle>(journal);
        auto game = startHost(c.settings, services);
        ASSERT_TRUE(game);
        EXPECT_EQ(game->getGameServicesName(), c.name);
        // True for the dummy service as well, so this flag does not tell whether a real one was
        // chosen.
        EXPECT_TRUE(game->usingGameServices());
        EXPECT_EQ(*journal, c.sdkCalls);
        std::vector<std::string> seen;
        for (const auto& call : extension->calls()) {
            // Builds the same "name a,b" form as the journal, for instance "createSession
            // g-7,5000,10000".
            std::string line = call.name;
            for (std::size_t i = 0; i < call.args.size(); ++i)
                line += (i ? "," : " ") + call.args[i].toText();
            seen.push_back(line);
        }
        EXPECT_EQ(seen, c.extensionCalls);
        // Lets go of this case's controller before the next case replaces the stage and wrapper.
        VTGameWrapper::appController.reset();
    }
}

// Without settings the service offers achievements and leaderboards but not whispersync. The calls
// expected at the end are the same in both passes, so an SDK that reports it is not ready still
// receives them.
TEST_F(GameServicesTest, GameCircleAsksOnceAndSaysWhenItIsReady) {
    for (bool ready : {true, false}) {
        auto sdk = std::make_shared<test::FakeGameCircle>();
        sdk->becomesReady = ready;
        AmazonGameCircleService service(sdk);
        EXPECT_TRUE(service.hasAchievements);
        EXPECT_TRUE(service.hasLeaderboards);
        EXPECT_FALSE(service.hasWhispersync);
        rt::LogCapture log;
        service.initialize();
        // The second call must add nothing: the journal below holds a single create line.
        service.initialize();
        EXPECT_FALSE(log.contains("Gamecircle"));  // the answer comes later
        rt::Loop::instance().turn();
        EXPECT_TRUE(log.contains(ready ? "[DEBUG] Gamecircle is ready to be used."
                                       : "[DEBUG] Gamecircle NOT READY"));
        service.displayScoreboard("board1");
        // Scores go out as whole numbers with the fraction cut off, so 99.9 arrives as 99.
        service.submitScore("board1", 99.9);
        service.displayAchievements();
        // Granting is sent as progress of 100 on the achievement.
        service.grantAchievement("level0completed");
        EXPECT_TRUE(log.contains("[DEBUG] Showing Leaderboard:board1"));
        EXPECT_EQ(sdk->calls(),
                  (test::Journal{"gameCircle.create achievements,leaderboards",
                                 "gameCircle.showLeaderboard board1",
                                 "gameCircle.submitScore board1,99", "gameCircle.showAchievements",
                                 "gameCircle.updateAchievement level0completed,100"}));
    }
}

// A leaderboard is reached through the "zap" setting, whose pairs are split by semicolons:
// "level1,HZ-1" sends level1 to HZ-1. A board without a pair gets a log line and no SDK call.
TEST_F(GameServicesTest, HeyzapSendsOnlyToMappedLeaderboards) {
    load({{"zap", "scores,true;level1,HZ-1"}});
    auto sdk = std::make_shared<test::FakeHeyzapLeaderboards>();
    HeyZapService service(sdk);
    rt::LogCapture log;
    // The SDK gets the whole score 150, while the text beside it keeps the fraction, "Points
    // 150.7".
    service.submitScore("level1", 150.7);
    service.displayScoreboard("level1");
    EXPECT_EQ(sdk->calls(), (test::Journal{"heyzap.submitScore 150,Points 150.7,HZ-1",
                                           "heyzap.showLeaderboard HZ-1"}));
    EXPECT_TRUE(log.contains("[DEBUG] Heyzap Submitting score of:150.7 for leaderboard:level1"));
    EXPECT_TRUE(log.contains("[DEBUG] With heyzap if of:HZ-1"));
    EXPECT_TRUE(log.contains("[DEBUG] Showing Leaderboard:HZ-1"));

    // Empties the journal and the log, so what follows counts for the unmapped board alone.
    sdk->journal()->clear();
    log.clear();
    service.submitScore("level2", 10);
    service.displayScoreboard("level2");
    EXPECT_TRUE(sdk->calls().empty());
    // One line from submitting and one from displaying.
    EXPECT_EQ(log.count("[DEBUG] Could not find heyzap mapped name"), 2);
}

// Asking for a scoreboard only leaves a log line. A score of 41.99 is sent, and logged, as 41.
TEST_F(GameServicesTest, GrambleShowsNothingAndSubmitsWholeScores) {
    auto sdk = std::make_shared<test::FakeGrambleSdk>();
    GrambleService service(sdk);
    rt::LogCapture log;
    service.displayScoreboard("b");
    service.submitScore("b", 41.99);
    EXPECT_EQ(sdk->calls(), (test::Journal{"grambleSdk.submitScore b,41"}));
    EXPECT_TRUE(log.contains("[DEBUG] Showing Gramble Leaderboard:b"));
    EXPECT_TRUE(log.contains("[DEBUG] Gramble Submitting score of:41 for leaderboard:b"));
}

// hasAchievement() stays false even straight after a grant, so callers cannot use it to learn what
// was granted.
TEST_F(GameServicesTest, NoServiceHoldsAnAchievement) {
    auto stage = rt::Stage::create(600, 1024);
    std::shared_ptr<IGameServicesAPI> services[] = {
        std::make_shared<AmazonGameCircleService>(std::make_shared<test::FakeGameCircle>()),
        std::make_shared<HeyZapService>(std::make_shared<test::FakeHeyzapLeaderboards>()),
        std::make_shared<GogamingoService>("g", stage),
        std::make_shared<GrambleService>(std::make_shared<test::FakeGrambleSdk>()),
    };
    // In the same order as the services above, since both arrays share one index.
    const char* names[] = {"amazongamecircle", "heyzap", "gogamingo", "gramble"};
    for (int i = 0; i < 4; ++i) {
        services[i]->grantAchievement("a");
        EXPECT_FALSE(services[i]->hasAchievement("a")) << names[i];
        EXPECT_EQ(services[i]->getName(), names[i]);
    }
}

// The level is the number after an optional "level". Blanks before it are skipped, a sign counts,
// and reading stops at the first other character, so "level3a" gives 3. No number gives 0, and one
// too large for an int gives the largest int.
TEST_F(GameServicesTest, GogamingoChecksInTheLevelOfTheBoard) {
    struct Case {
        const char* board;
        int level;
    } cases[] = {
        {"level12", 12}, {"level", 0},  {"12", 12}, {"letters", 0},  {"level 7", 7},
        {"level3a", 3},  {"levels", 0}, {"", 0},    {"level-2", -2}, {"99999999999", 2147483647}};
    auto extension = gogamingo();
    GogamingoService service("g", rt::Stage::create(600, 1024));
    for (const auto& c : cases) {
        EXPECT_EQ(GogamingoService::levelOf(c.board), c.level) << c.board;
    }
    service.submitScore("level12", 340);
    ASSERT_EQ(extension->callCount("checkin"), 1);
    // The arguments are level, zero and score: submitting 340 to "level12" becomes 12, 0, 340.
    const auto& args = extension->calls().back().args;
    ASSERT_EQ(args.size(), 3u);
    EXPECT_EQ(args[0].toNumber(), 12);
    EXPECT_EQ(args[1].toNumber(), 0);
    EXPECT_EQ(args[2].toNumber(), 340);
}

// With no extension installed the questions come back empty and the commands do nothing, without
// throwing.
TEST_F(GameServicesTest, WithoutTheExtensionGogamingoGivesNothing) {
    Gogamingo& g = Gogamingo::getInstance();
    EXPECT_FALSE(g.createSession("g"));
    EXPECT_FALSE(g.claimScoreURL());
    EXPECT_FALSE(g.sessionCreated());
    g.checkin(1, 0, 2);
    g.claimScoreWeb(rt::Stage::create(600, 1024));
    EXPECT_FALSE(g.claimScoreView());
    // A failing call is swallowed too.
    auto extension = gogamingo();
    // Drops the instance made while no extension was there, so the next getInstance() can find the
    // one just installed.
    Gogamingo::reset();
    extension->throwOn("createSession", "broken");
    extension->answer("sessionCreated", rt::Value(true));
    // The exception turns into a plain refusal, and the next question is still put to the
    // extension.
    EXPECT_FALSE(Gogamingo::getInstance().createSession("g"));
    EXPECT_EQ(Gogamingo::getInstance().sessionCreated(), true);
}

// Follows the claim page from opening to closing. The page is steered by addresses under the
// configured host: the return address closes it, the expiry address ends the session but leaves it
// open, and others simply load.
TEST_F(GameServicesTest, TheClaimScorePageClosesOnItsReturnAddressAndExpiresOnTheOther) {
    // The setting ends in a slash, yet the addresses below have a single one after the host.
    load({{"gogamingoHost", std::string(WEB_HOST) + "/"}});
    std::vector<std::shared_ptr<rt::FakeWebView>> views;
    // Collects the web views as they are made, in order, so views[0] is the first page.
    rt::FakeWebView::install(&views);
    auto extension = gogamingo();
    extension->answer("claimScoreUrl", rt::Value("https://games.example/claim?s=1"));
    auto stage = rt::Stage::create(600, 1024);
    GogamingoService service("g", stage);

    // The board name plays no part: the page opened is the one the extension gives as its claim
    // address.
    service.displayScoreboard("ignored");
    ASSERT_EQ(views.size(), 1u);
    auto view = views[0];
    EXPECT_TRUE(view->attached());
    EXPECT_EQ(view->viewport().width, 600);
    EXPECT_EQ(view->viewport().height, 1024);
    EXPECT_EQ(view->loads, (std::vector<std::string>{"https://games.example/claim?s=1"}));

    // Other places load in the page; the expiry address ends the session and stays.
    view->navigate("https://games.example/go/other");
    view->navigate(std::string(WEB_HOST) + "/go/sessionExpired");
    view->navigate(std::string(WEB_HOST) + "/go/returnToGame?x=1");  // not exact
    // Lets page events and any closing they ask for take effect before the checks.
    pumpTurns(3);
    EXPECT_EQ(extension->callCount("expireSession"), 1);
    EXPECT_TRUE(view->attached());
    // All three addresses were let through, the expiry address among them.
    EXPECT_EQ(view->followed.size(), 3u);

    view->navigate(std::string(WEB_HOST) + "/go/returnToGame");
    pumpTurns(3);
    EXPECT_FALSE(view->attached());
    EXPECT_TRUE(view->disposed);
    // The return address is stopped rather than loaded; it serves as a signal.
    EXPECT_EQ(view->cancelled.size(), 1u);
    EXPECT_FALSE(Gogamingo::getInstance().claimScoreView());

    // A second page replaces the first; hiding closes the one open.
    service.displayScoreboard("a");
    service.displayScoreboard("b");
    // The closed first page still counts, so the two new ones are views[1] and views[2].
    ASSERT_EQ(views.size(), 3u);
    EXPECT_FALSE(views[1]->attached());
    EXPECT_TRUE(views[2]->attached());
    service.hideScoreboard();
    // Hiding takes effect at once, with no loop turn in between.
    EXPECT_FALSE(views[2]->attached());
    service.hideScoreboard();  // nothing open: nothing happens
}

}  // namespace
}  // namespace host
