/*
 * Tests how interstitial adverts are shared out among Heyzap, Chartboost and AdBuddiz, and what
 * happens when one of them fails. Providers register with a static manager, which asks a loopback
 * server for the network mode and then picks a provider by that mode, at random, or by falling
 * back on the first registered. A failed show starts a walk through the backups. The fakes write
 * to one shared journal, so the order of calls across networks can be compared as a list. A
 * typical test calls begin, then make, then modeArrives, and only then showAd, because
 * registration needs the settings and the mode needs loop turns.
 */
#include <gtest/gtest.h>

#include "host/HostServices.h"
#include "host/PartnerServices.h"
#include "host/chartboost/ChartBoost.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/adservices/AdBudizAd.h"
#include "host/vtgamewrapper/adservices/ChartBoostAd.h"
#include "host/vtgamewrapper/adservices/HeyzapAd.h"
#include "host/vtgamewrapper/adservices/IntersitialAdManager.h"
#include "runtime/core/Random.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "runtime/net/Url.h"
#include "tests/host/FakeAdBuddizSDK.h"
#include "tests/host/FakeHeyzapSDK.h"
#include "tests/host/HostFixture.h"

namespace host::test {
namespace {

using Manager = IntersitialAdManager;

// The three networks over scripted SDKs and a fake Chartboost extension,
// with the game-data server on the loopback.
class InterstitialAdsTest : public HostFixture {
protected:
    // The registry is emptied before the fake extension goes in, so no context from another test
    // can answer.
    void SetUp() override {
        HostFixture::SetUp();
        rt::ExtensionRegistry::clear();
        installChartboost();
        VTGameWrapper::setDebugEnabled(true);
        VTGameWrapper::ORIENTATION = "landscape";
        // A fixed seed makes the random picks repeat from run to run; tests that need particular
        // picks script the stream instead.
        rt::Random::stream(Manager::RANDOM_STREAM).seed(7);
    }
    void TearDown() override {
        rt::ExtensionRegistry::clear();
        HostFixture::TearDown();
    }
    // The settings, the store context, and the mode the server answers.
    void begin(Settings settings, int status = 200,
               const std::string& reply = R"({"network":"all"})") {
        // A new server for each call means seen() holds the requests of the present case only.
        data = std::make_unique<rt::test::HttpTestServer>();
        data->route(Manager::NETWORK_PATH, status, reply);
        // The address is known only now that the server exists, so it is added to the settings
        // just before they are loaded.
        settings.emplace_back(SettingKey::GAME_DATA_SERVER, data->url(""));
        ASSERT_TRUE(ALSettings::loadXML(descriptor(settings)));
        VTGameWrapper::ctx = AppContext::googlePlayContext();
    }
    // The providers start-up makes for the keys, in start-up's order.
    void make(std::initializer_list<const char*> keys) {
        // The order of the keys is the order of registration, and the first one becomes the
        // default provider. ChartBoostAd takes no SDK because it talks to the fake extension.
        for (const char* key : keys) {
            const std::string k = key;
            if (k == "zap") IntersitialAdBase::make<HeyzapAd>(heyzap);
            if (k == "cbi") IntersitialAdBase::make<ChartBoostAd>();
            if (k == "adb") IntersitialAdBase::make<AdBudizAd>(adbuddiz);
        }
    }
    void modeArrives() {
        // Waits for the request to finish, then gives the loop a few more turns for the reply to
        // be handled.
        rt::test::pumpUntil([] { return rt::Http::pending() == 0; });
        pumpTurns(3);
    }
    // What the networks were asked to show, in order.
    Journal shown() const {
        Journal out;
        // The dot keeps this to calls whose name begins with show, such as "adbuddiz.showAd loc",
        // and leaves out set-up entries such as "heyzap.start true".
        for (const auto& line : *journal)
            if (line.find(".show") != std::string::npos) out.push_back(line);
        return out;
    }

    // Chartboost's interstitials join the SDKs' journal, in order.
    void installChartboost() {
        chartboost =
            rt::FakeExtensionContext::install(ChartBoost::EXTENSION_ID, ChartBoost::CONTEXT_TYPE);
        // The answer keeps its own shared pointer to the journal and so does not depend on the
        // fixture.
        auto j = journal;
        chartboost->answer("showInterstitial", [j](const rt::ValueList& args) {
            j->push_back("chartboost.showInterstitial" +
                         (args.empty() ? "" : " " + args[0].toText()));
            return rt::Value();
        });
    }
    // The next case of a table starts with no manager and fresh networks.
    void fresh() {
        // Calls the base fixture's steps and not this class's own, then repeats the set-up with
        // new SDK fakes, so that listeners and planned failures do not carry over. The journal
        // stays the same object and is only emptied. The random stream is not seeded again.
        HostFixture::TearDown();
        HostFixture::SetUp();
        rt::ExtensionRegistry::clear();
        installChartboost();
        VTGameWrapper::setDebugEnabled(true);
        VTGameWrapper::ORIENTATION = "landscape";
        journal->clear();
        heyzap = std::make_shared<FakeHeyzapSDK>(journal);
        adbuddiz = std::make_shared<FakeAdBuddizSDK>(journal);
    }

    std::unique_ptr<rt::test::HttpTestServer> data;
    // Must stay above the two SDK fakes: members are initialised in the order they are declared,
    // and both fakes take the journal.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeHeyzapSDK> heyzap = std::make_shared<FakeHeyzapSDK>(journal);
    std::shared_ptr<FakeAdBuddizSDK> adbuddiz = std::make_shared<FakeAdBuddizSDK>(journal);
    std::shared_ptr<rt::FakeExtensionContext> chartboost;
};

TEST_F(InterstitialAdsTest, TheNetworkModeIsAskedOnceAndTakenFromTheReply) {
    struct Case {
        const char* what;
        int status;
        std::string reply;
        std::optional<std::string> mode;
        const char* line;
    };
    // A server error and a reply that is not JSON leave the mode at "all". Valid JSON without a
    // network clears it, which is why the last case expects no value at all.
    const Case cases[] = {
        {"a provider", 200, R"({"network": "adbudiz"})", "adbudiz", "Network mode is:adbudiz"},
        {"server error", 500, "oops", "all", "error receiving json data"},
        {"not json", 200, "<html>", "all", "error getting needed information from json data"},
        {"no network", 200, R"({"other": 1})", std::nullopt, "Network mode is:null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::LogCapture log;
        begin({{"zap", ""}, {"adb", ""}}, c.status, c.reply);
        make({"zap", "adb"});
        // The mode is "all" from the start and stays so until a reply has been handled.
        EXPECT_EQ(Manager::networkMode(), std::optional<std::string>("all"));
        modeArrives();
        EXPECT_EQ(Manager::networkMode(), c.mode);
        EXPECT_TRUE(log.contains(c.line));
        const std::string query = "?c=googleplay&o=landscape&p=com.example.game&d=" +
                                  rt::Url::encodeComponent(WrapperTools::getDeviceID());
        // Two providers have registered, yet only one request was made.
        ASSERT_EQ(data->seen().size(), 1u);
        EXPECT_EQ(data->seen()[0].target, Manager::NETWORK_PATH + query);
        EXPECT_TRUE(log.contains("[DEBUG] Intersitial Ad Manager Created"));
        EXPECT_TRUE(log.contains("[DEBUG] ad provider request:" + data->url(Manager::NETWORK_PATH) +
                                 query));
        // Without a usable mode every advert goes to the first registered.
        journal->clear();
        Manager::showAd("here");
        // Without a mode the advert goes to the default, which is Heyzap because "zap" was made
        // first. In the "all" cases the pick is random, so it is not compared.
        if (!c.mode) {
            EXPECT_EQ(shown(), (Journal{"heyzap.showInterstitial here"}));
        }
        fresh();
    }
}

// Goes through PartnerServices and its provider choices instead of the fixture's make, to check
// the set-up that start-up uses.
TEST_F(InterstitialAdsTest, ProvidersRegisterAfterTheirSetUpInStartUpsOrder) {
    rt::LogCapture log;
    begin({{"zap", "checkin,true;ads,true"}, {"cbi", "app-1"}, {"adb", ""}});
    HostServices services;
    services.partners.heyzap = heyzap;
    services.partners.adBuddiz = adbuddiz;
    PartnerServices::install(services);
    for (const char* key : {"zap", "cbi", "adb"}) services.interstitialProviders.choose(key, key);
    // Heyzap is started, gets its adverts enabled and is listened to before AdBuddiz begins.
    // Chartboost leaves nothing here, since its init goes to the extension.
    EXPECT_EQ(*journal, (Journal{"heyzap.start true", "heyzap.enableAds", "heyzap.listen",
                                 "adbuddiz.cacheAds", "adbuddiz.listen"}));
    ASSERT_EQ(Manager::adProviders().size(), 3u);
    EXPECT_EQ(Manager::adProviders()[0]->networkName(), "heyzap");
    EXPECT_EQ(Manager::adProviders()[1]->networkName(), "chartboost");
    EXPECT_EQ(Manager::adProviders()[2]->networkName(), "adbudiz");
    EXPECT_EQ(Manager::defaultProvider(), Manager::adProviders()[0]);
    ASSERT_EQ(chartboost->calls().size(), 1u);
    EXPECT_EQ(chartboost->calls()[0].name, "init");
    EXPECT_EQ(chartboost->calls()[0].args.size(), 2u);
    EXPECT_EQ(chartboost->calls()[0].args[0].toText(), "app-1");
    EXPECT_TRUE(chartboost->calls()[0].args[1].isNone());  // no "cbs"
    std::vector<std::string> lines;
    // Cuts off whatever the log puts ahead of the tag, so the lines can be compared from "[DEBUG]"
    // on.
    for (const auto& l : log.lines())
        if (l.find("[DEBUG] ") != std::string::npos) lines.push_back(l.substr(l.find("[DEBUG] ")));
    const std::vector<std::string> expected = {
        "[DEBUG] Using Heyzap with CheckIn",      "[DEBUG] Enabling Heyzap Ads",
        "[DEBUG] Intersitial Ad Manager Created", "[DEBUG] Created Ad Provider:heyzap",
        "[DEBUG] Created Ad Provider:chartboost", "[DEBUG] Created Ad Provider:adbudiz"};
    std::size_t at = 0;
    // Moves on by one each time a line begins with the next expected text. Other lines may come in
    // between, but the six must appear in this order for the count to reach the end.
    for (const auto& l : lines)
        if (at < expected.size() && l.rfind(expected[at], 0) == 0) ++at;
    EXPECT_EQ(at, expected.size());
}

// Each case gives the mode and how many shows in a row each network fails, then compares the whole
// sequence of shows.
TEST_F(InterstitialAdsTest, BackupWalks) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> providers;
        std::string mode;
        int heyzapFails, adbuddizFails;
        Journal shown;
        bool exhausted;
    };
    // In the third case the mode picks AdBuddiz, which fails; the walk asks Heyzap, the first
    // registered, which fails too, and then Chartboost, which shows. With a single provider the
    // walk asks that same one again, and its second failure uses up the backups.
    const Case cases[] = {
        {"mode names a missing provider: the default",
         {"zap", "adb"},
         "chartboost",
         0,
         0,
         {"heyzap.showInterstitial loc"},
         false},
        {"one provider failing twice",
         {"zap"},
         "heyzap",
         2,
         0,
         {"heyzap.showInterstitial loc", "heyzap.showInterstitial loc"},
         true},
        {"three providers, adbuddiz then heyzap fail",
         {"zap", "cbi", "adb"},
         "adbudiz",
         1,
         1,
         {"adbuddiz.showAd loc", "heyzap.showInterstitial loc", "chartboost.showInterstitial loc"},
         false},
        {"two providers failing in turn",
         {"zap", "adb"},
         "adbudiz",
         1,
         2,
         {"adbuddiz.showAd loc", "heyzap.showInterstitial loc", "adbuddiz.showAd loc"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::LogCapture log;
        // "ads,true" is needed for Heyzap's failures to be listened to; without it a failed show
        // would start no walk.
        begin({{"zap", "ads,true"}}, 200, R"({"network":")" + c.mode + "\"}");
        make(c.providers);
        modeArrives();
        journal->clear();
        heyzap->failNext = c.heyzapFails;
        adbuddiz->failNext = c.adbuddizFails;
        Manager::showAd("loc");
        // A failure is reported in a later turn and may lead to another show, so the loop runs
        // long enough for the longest walk.
        pumpTurns(10);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(log.contains("[DEBUG] no more backup ad providers."), c.exhausted);
        if (c.adbuddizFails) {
            EXPECT_TRUE(log.contains("[DEBUG] Adbuddiz Failed:NO_FILL"));
        }
        fresh();
    }
}

TEST_F(InterstitialAdsTest, TheWalkAsksInRegistrationOrder) {
    // Heyzap fails, and fails again when the walk, which starts at the first
    // registered whichever failed, asks it again: then AdBuddiz.
    rt::LogCapture log;
    begin({{"zap", "ads,true"}}, 200, R"({"network":"heyzap"})");
    make({"zap", "adb"});
    modeArrives();
    journal->clear();
    // One failure for the first show and one for the walk's own first request.
    heyzap->failNext = 2;
    Manager::showAd("loc");
    pumpTurns(10);
    EXPECT_EQ(shown(), (Journal{"heyzap.showInterstitial loc", "heyzap.showInterstitial loc",
                                "adbuddiz.showAd loc"}));
    // The walk made two requests, logged as counts 0 and 1, so the count ends at 2.
    EXPECT_EQ(Manager::backupCount(), 2);
    EXPECT_TRUE(log.contains("[DEBUG] showing backup ad. count:0"));
    EXPECT_TRUE(log.contains("[DEBUG] showing backup ad. count:1"));
    EXPECT_TRUE(log.contains("[DEBUG] Showing ad in location:loc using provider:adbudiz"));
}

TEST_F(InterstitialAdsTest, BeforeTheModeArrivesAdvertsArePickedAtRandom) {
    begin({}, 200, R"({"network":"heyzap"})");
    make({"zap", "adb"});
    // With two providers, numbers below one half pick the first and the rest the second: 0.49 and
    // 0.0 give Heyzap, 0.5 and 0.999 give AdBuddiz. The loop is not pumped between the shows, so
    // the server's answer cannot come in among them.
    rt::Random::stream(Manager::RANDOM_STREAM).script({0.49, 0.5, 0.0, 0.999});
    for (int i = 0; i < 4; ++i) Manager::showAd(std::to_string(i));
    EXPECT_EQ(shown(), (Journal{"heyzap.showInterstitial 0", "adbuddiz.showAd 1",
                                "heyzap.showInterstitial 2", "adbuddiz.showAd 3"}));
    // From here the mode names Heyzap, and the random numbers no longer matter.
    modeArrives();
    journal->clear();
    Manager::showAd("after");
    EXPECT_EQ(shown(), (Journal{"heyzap.showInterstitial after"}));
}

TEST_F(InterstitialAdsTest, ALateFailureOfAnEarlierAdvertIsDropped) {
    // The default reply is "all", so picks stay random even after the mode has arrived, and the
    // script below decides them.
    begin({{"zap", "ads,true"}});
    make({"zap", "adb"});
    modeArrives();
    journal->clear();
    // 0.9 picks AdBuddiz and 0.1 picks Heyzap.
    rt::Random::stream(Manager::RANDOM_STREAM).script({0.9, 0.1});
    adbuddiz->failNext = 1;
    rt::LogCapture log;
    Manager::showAd("first");   // AdBuddiz, whose failure comes a turn later
    Manager::showAd("second");  // Heyzap, shown
    pumpTurns(5);
    EXPECT_EQ(shown(), (Journal{"adbuddiz.showAd first", "heyzap.showInterstitial second"}));
    // By the time AdBuddiz reports its failure a newer advert has been shown. A walk for the old
    // one would put a second advert on top of it, so the report is only logged.
    EXPECT_TRUE(log.contains("late failure of adbudiz was dropped"));
    EXPECT_FALSE(log.contains("showing backup ad"));
}

TEST_F(InterstitialAdsTest, NetworkQuirks) {
    rt::LogCapture log;
    // Heyzap's setting has a checkin part but no ads part, and this time Chartboost gets both of
    // its keys.
    begin({{"zap", "checkin,false"}, {"cbi", "a"}, {"cbs", "s"}});
    make({"zap", "cbi"});
    // Heyzap without "ads": its failures are never listened to.
    EXPECT_EQ(*journal, (Journal{"heyzap.start false"}));
    EXPECT_TRUE(log.contains("[DEBUG] Using Heyzap, checkin off."));
    // The first extension call is init, and the value of "cbs" is its second argument.
    EXPECT_EQ(chartboost->calls()[0].args[1].toText(), "s");
    Manager::adProviders()[1]->showAd("");
    Manager::adProviders()[1]->showAd("gameStart");
    // One init and two shows. An empty location is sent as no argument at all, while a named one
    // is passed on.
    ASSERT_EQ(chartboost->calls().size(), 3u);
    EXPECT_TRUE(chartboost->calls()[1].args.empty());
    ASSERT_EQ(chartboost->calls()[2].args.size(), 1u);
    EXPECT_EQ(chartboost->calls()[2].args[0].toText(), "gameStart");
    ChartBoost::showMoreApps();
    EXPECT_EQ(chartboost->callCount("showMoreApps"), 1);
    // A failing extension call is swallowed.
    chartboost->throwOn("showInterstitial", "boom");
    // There is nothing to compare: the test fails if the exception gets out of showAd.
    Manager::adProviders()[1]->showAd("x");
}

// A failed fetch is only logged. Just a failed show may start the walk, or adverts would come up
// that nobody asked for.
TEST_F(InterstitialAdsTest, AFetchFailureStartsNoWalk) {
    rt::LogCapture log;
    begin({{"zap", "ads,true"}});
    make({"zap"});
    Manager::showAd("loc");
    heyzap->fetchFails();
    EXPECT_TRUE(log.contains("[DEBUG] Heyzap Fetch Failed"));
    EXPECT_FALSE(log.contains("showing backup ad"));
}

TEST_F(InterstitialAdsTest, WithoutProvidersOrServerNothingHappens) {
    load({});
    VTGameWrapper::ctx = AppContext::googlePlayContext();
    // Drops what load put in and reads a descriptor with no settings, so that no game-data server
    // is set.
    ALSettings::reset();
    ASSERT_TRUE(ALSettings::loadXML(descriptor({})));
    rt::LogCapture log;
    // The walk and the show are both tried with nothing registered; they must return quietly, and
    // the manager still gets made.
    Manager::showBackupAd();
    Manager::showAd("x");
    EXPECT_TRUE(Manager::made());
    pumpTurns(3);
    EXPECT_TRUE(server.seen().empty());
    // Both calls go through the manager, yet the missing server is reported only once.
    EXPECT_EQ(log.count("no game-data server set; the network mode stays all"), 1);
    EXPECT_TRUE(log.contains("[DEBUG] no more backup ad providers."));
}

}  // namespace
}  // namespace host::test
