/*
 * Starts the wrapper on a stage with chosen settings and checks what start-up publishes, creates
 * and reports. Recording callbacks and fakes stand in for the controller, game services, ad
 * providers and partner SDKs, so the tests read their arguments and order instead of needing the
 * real ones. start() turns a settings list into a descriptor, creates the wrapper and adds it to a
 * stage, and that adding is what runs start-up. The wrapper publishes static state such as its
 * context and orientation, so a test that starts more than once calls VTGameWrapper::reset() in
 * between. Anything a test changes in services has to be in place before start().
 */
#include "host/vtgamewrapper/AppContext.h"
#include "runtime/core/Event.h"
#include "runtime/os/Lifecycle.h"
#include "tests/host/FakeAdverts.h"
#include "tests/host/FakeCrossPromotion.h"
#include "tests/host/FakeDeviceExtensions.h"
#include "tests/host/FakeGiftiz.h"
#include "tests/host/FakeGramble.h"
#include "tests/host/FakeInterstitialProvider.h"
#include "tests/host/FakeKiip.h"
#include "tests/host/FakeMarketing.h"
#include "tests/host/FakeNotifications.h"
#include "tests/host/FakePocketChange.h"
#include "tests/host/FakeRatingPrompt.h"
#include "tests/host/FakeReferrals.h"
#include "tests/host/FakeSocialShare.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

using Kind = GameServiceChoice::Kind;

// Holds the services handed to the wrapper together with what they recorded. The callbacks capture
// this and write into the members below, so a test can inspect them as soon as start() returns.
class VTGameWrapperTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Lifecycle is a shared instance. Without the reset, a keep-awake request left by an
        // earlier test could satisfy the check for it here.
        rt::Lifecycle::reset();
        server.route("/api/logStat", 200, "{}");
        // Allows {"mod", "multi"} to take effect; one test switches this off to get the
        // single-game fallback.
        services.launcherAvailable = true;
        // Stores the arguments and returns a null controller, so start-up has to complete without
        // one.
        services.buildAppController = [this](const rt::StagePtr&, const rt::Rectangle& rect,
                                             const std::shared_ptr<AppContext>& ctx, bool multi,
                                             const HostPartners&) {
            controllerRect = rect;
            controllerCtx = ctx;
            controllerMulti = multi;
            ++controllers;
            // Puts the building of the controller into the same log as the statistics, which lets
            // a test compare their order.
            rt::trace("test: controller built");
            return std::shared_ptr<AppController>();
        };
        // Every row records the choice and declines: the null service stands in.
        for (const char* name : {"null", "AmazonGameCircle", "Heyzap", "Gogamingo", "Gramble"}) {
            // A row is registered for "null" as well, since a start without any game service still
            // makes a choice and that choice is recorded too.
            services.gameServices.set(name, [this](const GameServiceChoice& c) {
                choices.push_back(c);
                return std::shared_ptr<IGameServicesAPI>();
            });
        }
        for (const char* key : {"zap", "cbi", "adb"}) {
            services.interstitialProviders.set(key, [this](const std::string& k) {
                // Joins the keys in creation order: "zap;cbi;" means zap was created before cbi.
                providers += k + ";";
                return std::make_shared<test::FakeInterstitialProvider>(k);
            });
        }
        // This id differs from WrapperTools::getDeviceID(), so a test can tell which of the two a
        // request carries.
        services.partners.referrals = std::make_shared<test::FakeReferrals>("REFERRAL-ID");
    }
    // Takes the settings by value because the server address is appended to them. A table row
    // passed in stays unchanged and can still be used for its label. The default size is taller
    // than wide, which gives a portrait stage.
    void start(test::Settings settings, int width = 600, int height = 1024) {
        settings.emplace_back(SettingKey::GAME_DATA_SERVER, server.url(""));
        stage = rt::Stage::create(width, height);
        wrapper = VTGameWrapper::create(test::descriptor(settings, "com.example.game"), services);
        // Start-up happens inside this call, so everything it records is complete once start()
        // returns.
        stage->addChild(wrapper);
    }

    HostServices services;
    rt::StagePtr stage;
    std::shared_ptr<VTGameWrapper> wrapper;
    rt::Rectangle controllerRect;
    std::shared_ptr<AppContext> controllerCtx;
    bool controllerMulti = false;
    int controllers = 0;
    // One entry per game service asked for, in order; a second entry means that a later step
    // replaced the first choice.
    std::vector<GameServiceChoice> choices;
    std::string providers;
};

TEST_F(VTGameWrapperTest, WithoutSettingsASingleDesktopGameStarts) {
    rt::LogCapture log;
    start({});
    ASSERT_TRUE(wrapper->started());
    ASSERT_TRUE(VTGameWrapper::ctx);
    EXPECT_EQ(VTGameWrapper::ctx->getPlatformName(), "desktop");
    // No "ctx" was given, so the platform name falls back to "desktop", and testing is on. Under
    // "ark" it is off.
    EXPECT_TRUE(VTGameWrapper::ctx->testing);
    EXPECT_FALSE(VTGameWrapper::ctx->skipSplash);
    EXPECT_EQ(controllers, 1);
    EXPECT_FALSE(controllerMulti);
    EXPECT_EQ(controllerCtx, VTGameWrapper::ctx);
    EXPECT_EQ(stage->quality(), "low");
    EXPECT_TRUE(rt::Lifecycle::instance().keepAwake());
    ASSERT_EQ(choices.size(), 1u);
    // Having no service is a choice of its own: the null kind is requested through the same
    // registry as the others.
    EXPECT_EQ(choices[0].kind, Kind::Null);
    EXPECT_EQ(providers, "");
    EXPECT_EQ(VTGameWrapper::renderMode, "gpu");
    EXPECT_EQ(VTGameWrapper::instance, wrapper.get());
    EXPECT_FALSE(log.contains("[DEBUG]"));  // "dbg" is off
    EXPECT_EQ(wrapper->debugField(), nullptr);

    // The client got the application id, the referral device id and the
    // platform; statistic 36 (the device id) goes before 1, which follows
    // the controller.
    EXPECT_EQ(VTGameDataAPI::gameId(), "com.example.game");
    EXPECT_EQ(VTGameDataAPI::deviceId(), "REFERRAL-ID");
    EXPECT_EQ(VTGameDataAPI::context(), "desktop");
    EXPECT_FALSE(VTGameDataAPI::comboGame());
    std::vector<std::string> order;
    for (const auto& l : log.lines()) {
        for (const char* mark : {"statistic 36", "test: controller built", "statistic 1"}) {
            // "statistic 1" is also the beginning of "statistic 10", so a line in which the mark
            // is followed by 0 is skipped. Otherwise such a line would add a false entry to the
            // order.
            if (l.find(mark) != std::string::npos &&
                l.find(std::string(mark) + "0") == std::string::npos) {
                order.push_back(mark);
            }
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"statistic 36", "test: controller built", "statistic 1"}));
    auto seen = requests(2);
    ASSERT_EQ(seen.size(), 2u);
    const std::string base =
        "/api/logStat?game_id=com.example.game&device=REFERRAL-ID&context=desktop&stat=";
    // Statistic 36 carries the wrapper's own device id as its data, while the device parameter
    // holds the referral id, so one request names both. The targets are counted rather than
    // indexed because arrival order is not fixed; the sending order was checked through the log.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), base + "36&data=" + WrapperTools::getDeviceID()),
              1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), base + "1"), 1);
}

TEST_F(VTGameWrapperTest, StartUpRunsOnceWhenFirstOnTheStage) {
    stage = rt::Stage::create(600, 1024);
    wrapper = VTGameWrapper::create(test::descriptor({}), services);
    // Creating the wrapper must not start anything; the first addChild() does.
    EXPECT_FALSE(wrapper->started());
    EXPECT_EQ(controllers, 0);
    stage->addChild(wrapper);
    // Leaving and re-entering the stage brings a second added event, which must not build a second
    // controller.
    stage->removeChild(wrapper);
    stage->addChild(wrapper);
    EXPECT_EQ(controllers, 1);
}

TEST_F(VTGameWrapperTest, SettingsSwitchTheirFlags) {
    struct Case {
        test::Settings settings;
        // Reads one flag from the started wrapper. The rows cover three kinds of rule: "gsa" needs
        // exactly "true", "tpa" counts as soon as it is present, even when empty, and "pcs" has an
        // effect only together with "pcm". "kik" and "rat" stay off because the fixture supplies
        // no such partner, whereas "pcm", "gra" and "flr" switch their flags on from the setting
        // alone.
        std::function<bool(const VTGameWrapper&)> flag;
        bool expected;
        const char* label;
    } cases[] = {
        {{{"gsa", "true"}}, [](auto& w) { return w.showGameStartAd; }, true, "gsa"},
        {{{"gsa", "yes"}}, [](auto& w) { return w.showGameStartAd; }, false, "gsa not exact"},
        {{{"gas", "true"}}, [](auto& w) { return w.show3rdPartyWithInternal; }, true, "gas"},
        {{{"pcm", "app"}}, [](auto& w) { return w.pocketChangeActive; }, true, "pcm"},
        {{{"pcm", "app"}, {"pcs", "true"}},
         [](auto& w) { return w.pocketChangeRewardOnGameStart; },
         true,
         "pcs with pcm"},
        {{{"pcs", "true"}},
         [](auto& w) { return w.pocketChangeRewardOnGameStart; },
         false,
         "pcs alone"},
        {{{"tpa", ""}}, [](auto& w) { return w.tinyPartnersActive; }, true, "tpa any"},
        {{{"cpm", "true"}}, [](auto& w) { return w.useCPMstar; }, true, "cpm"},
        {{{"gif", "x"}}, [](auto& w) { return w.useGiftiz; }, true, "gif"},
        {{{"gra", "id,1;key,2"}}, [](auto& w) { return w.useGramble; }, true, "gra"},
        {{{"kik", "k"}}, [](auto& w) { return w.kiipActive; }, false, "kiip unsupported"},
        {{{"rat", "5"}}, [](auto& w) { return w.ratingPromptActive; }, false, "rating unsupported"},
        {{{"flr", "key"}}, [](auto& w) { return w.analyticsActive; }, true, "flr"},
        {{{"stg", "exact"}}, [](auto& w) { return w.useExactScale; }, true, "exact"},
        {{{"stg", "exactFit"}}, [](auto& w) { return w.useExactScale; }, true, "exactFit"},
        {{{"stg", "noScale"}}, [](auto& w) { return w.useExactScale; }, false, "noScale"},
    };
    for (const auto& c : cases) {
        // Clears what the previous row published, so that a flag or context cannot carry over into
        // this one.
        VTGameWrapper::reset();
        start(c.settings);
        EXPECT_EQ(c.flag(*wrapper), c.expected) << c.label;
    }
}

TEST_F(VTGameWrapperTest, SupportedSdksGetTheirArguments) {
    auto rating = std::make_shared<test::FakeRatingPrompt>();
    auto kiip = std::make_shared<test::FakeKiip>();
    services.partners.ratingPrompt = rating;
    services.partners.kiip = kiip;
    start({{"rat", "3"}, {"kik", "key"}});
    EXPECT_TRUE(wrapper->ratingPromptActive);
    EXPECT_TRUE(wrapper->kiipActive);
    // The second argument is recorded as null: the setting supplies just the key.
    EXPECT_EQ(kiip->calls(), (test::Journal{"kiip.create key,null"}));
    const rt::ValueList& rateArgs = rating->createdWith;
    // The arguments are positional, six texts followed by four numbers, so a swapped pair would
    // show here. Index 7 is the one that follows the "rat" setting, 3 in this case.
    ASSERT_EQ(rateArgs.size(), 10u);
    const char* texts[] = {
        "",         "Rate This Game", "If you like this app, please rate it 5 stars.",
        "Rate Now", "Not Now",        "Don't ask again"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rateArgs[i].toText(), texts[i]);
    EXPECT_EQ(rateArgs[6].toNumber(), 0);
    EXPECT_EQ(rateArgs[7].toNumber(), 3);
    EXPECT_EQ(rateArgs[8].toNumber(), 0);
    EXPECT_EQ(rateArgs[9].toNumber(), 1);

    // A device that supports neither makes neither.
    VTGameWrapper::reset();
    // The same fakes stay registered but now report no support. A partner being there is therefore
    // not enough: the flag needs the setting, the partner and the device's support.
    rating->deviceSupports = kiip->deviceSupports = false;
    // Both fakes still hold the calls of the first start, which would make the emptiness checks
    // below fail.
    rating->createdWith.clear();
    kiip->journal()->clear();
    rt::LogCapture log;
    // Debug output is switched on so that the two lines would be logged if the steps ran. With it
    // off, their absence would prove nothing.
    start({{"rat", "3"}, {"kik", "key"}, {"dbg", "true"}});
    EXPECT_FALSE(wrapper->ratingPromptActive);
    EXPECT_FALSE(wrapper->kiipActive);
    EXPECT_TRUE(rating->createdWith.empty());
    EXPECT_TRUE(kiip->calls().empty());
    EXPECT_FALSE(log.contains("[DEBUG] creating rate box"));
    EXPECT_FALSE(log.contains("[DEBUG] Activating Kiip Integration"));
}

TEST_F(VTGameWrapperTest, EachPartnerStartsWhenItsSettingIsThereInStartUpsOrder) {
    // All the fakes write to this one journal, so the comparison covers the order across partners
    // and not just the calls made to each.
    auto journal = std::make_shared<test::Journal>();
    HostPartners& p = services.partners;
    p.adverts = std::make_shared<test::FakeAdverts>(journal);
    p.crossPromotion = std::make_shared<test::FakeCrossPromotion>(journal);
    p.deviceExtensions = std::make_shared<test::FakeDeviceExtensions>(journal);
    p.giftiz = std::make_shared<test::FakeGiftiz>(journal);
    p.gramble = std::make_shared<test::FakeGramble>(journal);
    p.marketing = std::make_shared<test::FakeMarketing>(journal);
    p.pocketChange = std::make_shared<test::FakePocketChange>(journal);
    // Replaces the fixture's referrals fake with one that writes to the journal but reports the
    // same id.
    p.referrals = std::make_shared<test::FakeReferrals>("REFERRAL-ID", journal);
    p.socialShare = std::make_shared<test::FakeSocialShare>(journal);
    struct Case {
        // The empty row shows that install referrals are sent without any setting. In the last row
        // "gov" is not exactly "true", so no social share is created, and "pht" without "phs"
        // passes null as its second value.
        test::Settings settings;
        test::Journal expected;
    } cases[] = {
        {{}, {"referrals.sendInstallReferrals desktop"}},
        {{{"kok", "k1"},
          {"tpa", ""},
          {"apb", "x"},
          {"pcm", "app"},
          {"pht", "p1"},
          {"phs", "s1"},
          {"gif", "x"},
          {"gov", "true"},
          {"ctx", "nook"},
          {"adm", "a1"},
          {"flr", "f1"},
          {"gra", "id,1"}},
         {"marketing.startInstallAttribution k1", "crossPromotion.create",
          "deviceExtensions.enableStoreLogging", "pocketChange.init app",
          "marketing.startGamesMarketing p1,s1", "giftiz.createOverlay", "socialShare.create",
          "referrals.sendInstallReferrals nook", "adverts.initBannerNetwork a1",
          "marketing.startUsageAnalytics f1", "gramble.createOverlay"}},
        {{{"gov", "yes"}, {"pht", "p2"}},
         {"marketing.startGamesMarketing p2,null", "referrals.sendInstallReferrals desktop"}},
    };
    for (const auto& c : cases) {
        VTGameWrapper::reset();
        // The fakes outlive the rows, so their shared journal would otherwise still hold the calls
        // of the previous start.
        journal->clear();
        start(c.settings);
        // The number of settings, 0, 12 or 2, tells the rows apart in a failure message.
        EXPECT_EQ(*journal, c.expected) << c.settings.size();
    }
}

TEST_F(VTGameWrapperTest, OneGameServiceIsChosenFirstMatchWinning) {
    // Expected outcome for one settings list. "agc" wins over "zap" even when it is empty, and the
    // zap ad provider is still created, because providers are chosen separately from the game
    // service. "scores,true" alone selects Heyzap, but written after "checkin,true; " it does not.
    // The last row lists adb, cbi and zap yet expects "zap;cbi;adb;": creation order is fixed by
    // start-up and not by the settings.
    struct Case {
        test::Settings settings;
        Kind kind;
        bool start, achievements, leaderboards, whispersync;
        std::optional<std::string> gog;
        const char* providers;
    } cases[] = {
        {{{"agc", "Achievements,WhisperSync"}},
         Kind::AmazonGameCircle,
         true,
         true,
         false,
         true,
         std::nullopt,
         ""},
        {{{"agc", ""}, {"zap", "scores,true"}},
         Kind::AmazonGameCircle,
         true,
         false,
         false,
         false,
         std::nullopt,
         "zap;"},
        {{{"zap", "scores,true"}}, Kind::Heyzap, false, false, false, false, std::nullopt, "zap;"},
        {{{"zap", "checkin,true; scores,true"}},
         Kind::Null,
         false,
         false,
         false,
         false,
         std::nullopt,
         "zap;"},
        {{{"gsv", "gogamingo"}, {"gog", "g-7"}},
         Kind::Gogamingo,
         true,
         false,
         false,
         false,
         "g-7",
         ""},
        {{{"gsv", "other"}}, Kind::Null, false, false, false, false, std::nullopt, ""},
        {{{"adb", "x"}, {"cbi", "id"}, {"zap", "ads,true"}},
         Kind::Null,
         false,
         false,
         false,
         false,
         std::nullopt,
         "zap;cbi;adb;"},
    };
    for (const auto& c : cases) {
        VTGameWrapper::reset();
        choices.clear();
        providers.clear();
        start(c.settings);
        // Exactly one service is requested per start here, also when the result is the null kind.
        // The assertion also guards the index that follows.
        ASSERT_EQ(choices.size(), 1u);
        const auto& got = choices[0];
        std::string label = c.settings[0].first + "=" + c.settings[0].second;
        EXPECT_EQ(got.kind, c.kind) << label;
        EXPECT_EQ(got.start, c.start) << label;
        EXPECT_EQ(got.achievements, c.achievements) << label;
        EXPECT_EQ(got.leaderboards, c.leaderboards) << label;
        EXPECT_EQ(got.whispersync, c.whispersync) << label;
        EXPECT_EQ(got.gogamingoId, c.gog) << label;
        EXPECT_EQ(providers, c.providers) << label;
        // providers shows what was created, kept what the wrapper holds on to. Comparing both with
        // the same text checks that none is dropped or reordered.
        std::string kept;
        for (const auto& made : wrapper->interstitialProviders()) kept += made->key() + ";";
        EXPECT_EQ(kept, c.providers) << label;
    }
    // Gramble replaces whatever was chosen, after it, unstarted.
    VTGameWrapper::reset();
    choices.clear();
    // "gra" adds a second request after the first one, so both are recorded: GameCircle with start
    // set, then Gramble without it.
    start({{"agc", "leaderboards"}, {"gra", "id,1"}});
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].kind, Kind::AmazonGameCircle);
    EXPECT_TRUE(choices[0].start);
    EXPECT_EQ(choices[1].kind, Kind::Gramble);
    EXPECT_FALSE(choices[1].start);
}

TEST_F(VTGameWrapperTest, StageScalingAndQualityFollowTheirSettings) {
    struct Case {
        // An empty optional leaves the setting out of the descriptor, which is a different case
        // from a value that is not recognised. Both end in the defaults: "stretch" gives SHOW_ALL
        // like no setting at all. Quality names are case-sensitive, so "HIGH" falls back to "low"
        // just as "ultra" does.
        std::optional<std::string> stg, qua;
        const char* scaleMode;
        const char* align;
        const char* quality;
    } cases[] = {
        {std::nullopt, std::nullopt, rt::ScaleMode::SHOW_ALL, "", "low"},
        {"noScale", "best", rt::ScaleMode::NO_SCALE, "TL", "best"},
        {"noScaleForced", "high", rt::ScaleMode::NO_SCALE, "TL", "high"},
        {"noScaleBottomAlign", "medium", rt::ScaleMode::NO_BORDER, "B", "medium"},
        {"exact", "HIGH", rt::ScaleMode::EXACT_FIT, "", "low"},
        {"exactFit", "ultra", rt::ScaleMode::EXACT_FIT, "", "low"},
        {"stretch", std::nullopt, rt::ScaleMode::SHOW_ALL, "", "low"},
    };
    for (const auto& c : cases) {
        VTGameWrapper::reset();
        test::Settings s;
        if (c.stg) s.emplace_back("stg", *c.stg);
        if (c.qua) s.emplace_back("qua", *c.qua);
        start(s);
        std::string label = c.stg.value_or("(none)");
        EXPECT_EQ(stage->scaleMode(), c.scaleMode) << label;
        EXPECT_EQ(stage->align(), c.align) << label;
        EXPECT_EQ(stage->quality(), c.quality) << label;
    }
}

TEST_F(VTGameWrapperTest, ContextValuesComeFromTheirSettings) {
    start(
        {{"ctx", "ark"}, {"tap", "true"}, {"dev", "someone"}, {"spl", "false"}, {"mod", "multi"}});
    // This refers to the context of the first start. After the reset below, the checks go through
    // the static pointer again to reach the new one.
    auto& ctx = *VTGameWrapper::ctx;
    EXPECT_EQ(ctx.getPlatformName(), "ark");
    EXPECT_TRUE(ctx.wrapperTapToResume);
    EXPECT_EQ(ctx.developer, "someone");
    // The setting works in reverse: "spl" set to "false" turns skipping on. The "no" further down
    // is not that exact word and leaves it off.
    EXPECT_TRUE(ctx.skipSplash);
    EXPECT_FALSE(ctx.testing);
    // The multi mode has to reach both the controller and the data client; if they disagreed,
    // hosted games would run without their time being accounted.
    EXPECT_TRUE(controllerMulti);
    EXPECT_TRUE(VTGameDataAPI::comboGame());

    VTGameWrapper::reset();
    start({{"ctx", "amazon"}, {"loc", "true"}, {"spl", "no"}, {"tap", "yes"}});
    EXPECT_FALSE(VTGameWrapper::ctx->useMoreGames);
    EXPECT_FALSE(VTGameWrapper::ctx->skipSplash);
    EXPECT_FALSE(VTGameWrapper::ctx->wrapperTapToResume);
    EXPECT_EQ(VTGameWrapper::ctx->developer, std::nullopt);
}

TEST_F(VTGameWrapperTest, ABuildWithoutTheLauncherHostsOneGameAndCountsNoLauncherStatistic) {
    // Overrides the fixture's default before start(), so the "multi" below asks for something this
    // build cannot give. Start-up then falls back to one game and logs the reason instead of
    // failing.
    services.launcherAvailable = false;
    rt::LogCapture log;
    start({{"mod", "multi"}});
    EXPECT_FALSE(controllerMulti);
    EXPECT_FALSE(VTGameDataAPI::comboGame());
    EXPECT_TRUE(log.contains("the launcher is not part of this build; hosting one game"));
    // Without the launcher the hosted game's handshake and quit are not accounted.
    VTGameDataAPI::comboGameLoaded("com.other.game");
    EXPECT_EQ(VTGameDataAPI::gameId(), "com.example.game");
}

TEST_F(VTGameWrapperTest, WindowSizeActsOnlyInTheNamedDesktopContext) {
    std::vector<std::pair<int, int>> sizes;
    // The callback writes into a local of this test, so sizes has to be declared before the starts
    // and outlive them.
    services.setWindowSize = [&](int w, int h) { sizes.emplace_back(w, h); };
    struct Case {
        test::Settings settings;
        // Expected calls, where an empty list means the window is left alone. The third row has no
        // "ctx": the platform name would still default to "desktop", but the resize asks for the
        // setting itself to say so. Text that is not a number and a negative width are ignored as
        // well.
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {{{"ctx", "desktop"}, {"wid", "800"}, {"hei", "500"}}, {{800, 500}}},
        {{{"ctx", "unknown"}, {"wid", "800"}, {"hei", "500"}}, {}},
        {{{"wid", "800"}, {"hei", "500"}}, {}},
        {{{"ctx", "desktop"}, {"wid", "wide"}, {"hei", "500"}}, {}},  // not a number: left alone
        {{{"ctx", "desktop"}, {"wid", "-5"}}, {}},
    };
    for (const auto& c : cases) {
        VTGameWrapper::reset();
        sizes.clear();
        start(c.settings);
        EXPECT_EQ(sizes, c.expected) << c.settings[0].second;
    }
}

TEST_F(VTGameWrapperTest, OrientationFollowsThePublishedStage) {
    // 1024 by 600 is wider than tall and gives "landscape"; the default 600 by 1024 further down
    // gives "portrait". Between the two, reset() puts the value back to "unknown", so the second
    // result cannot be a leftover.
    start({}, 1024, 600);
    EXPECT_EQ(VTGameWrapper::ORIENTATION, "landscape");
    EXPECT_EQ(VTGameWrapper::originalScreenRect.width, 1024);
    EXPECT_EQ(VTGameWrapper::originalScreenRect.height, 600);
    EXPECT_EQ(controllerRect.width, 1024);
    VTGameWrapper::reset();
    EXPECT_EQ(VTGameWrapper::ORIENTATION, "unknown");
    start({});
    EXPECT_EQ(VTGameWrapper::ORIENTATION, "portrait");
}

TEST_F(VTGameWrapperTest, VariablesAndNotificationsFollowTheirSettings) {
    auto notifications = std::make_shared<test::FakeNotifications>();
    services.partners.notifications = notifications;
    // A reference, not a copy: it shows the calls of later starts too, because the journal is
    // cleared between them and not replaced.
    const test::Journal& notes = notifications->calls();
    rt::LogCapture log;
    start({{"dbg", "true"},
           {"var", "showTillerbay,true|showLanternquay|x,1,2"},
           {"not", "true"},
           {"ctx", "nook"}});
    // Entries are separated by "|" and name from value by ",". "showLanternquay" has no value and
    // is not stored, and "x,1,2" keeps just the first value, 1.
    EXPECT_EQ(GameConfig::get("showTillerbay"), "true");
    EXPECT_EQ(GameConfig::get("showLanternquay"), std::nullopt);
    EXPECT_EQ(GameConfig::get("x"), "1");
    EXPECT_EQ(log.count("[DEBUG] Found var values"), 1);
    EXPECT_TRUE(log.contains("[DEBUG] Adding variable:showTillerbay with value:true"));
    EXPECT_EQ(notes, (test::Journal{"notifications.startUp nook," + WrapperTools::getDeviceID() +
                                    ",28800000"}));

    // The last argument of startUp is 0 with "nod" and 28800000 without it, as seen above. An
    // empty list means startUp was not called: "nod" does not switch notifications on by itself,
    // and "not" has to be exactly "true".
    for (auto [settings, expected] : std::vector<std::pair<test::Settings, std::vector<double>>>{
             {{{"not", "true"}, {"nod", "true"}}, {0}},
             {{{"nod", "true"}}, {}},
             {{{"not", "1"}}, {}}}) {
        VTGameWrapper::reset();
        notifications->journal()->clear();
        start(settings);
        std::vector<double> delays;
        // Each recorded call ends in ",<number>", so the text after its last comma is the delay.
        // For the first row that is "0", giving the list {0}.
        for (const auto& n : notes)
            delays.push_back(rt::Value(n.substr(n.rfind(',') + 1)).toNumber());
        EXPECT_EQ(delays, expected) << settings[0].first << settings.size();
    }
}

TEST_F(VTGameWrapperTest, TheDebugFieldCollectsLinesUntilClicked) {
    rt::LogCapture log;
    // The log is captured before the start because the first debug lines are written during it.
    start({{"dbg", "true"}, {"ctx", "googleplay"}});
    EXPECT_TRUE(log.contains("[DEBUG] init"));
    EXPECT_TRUE(log.contains("[DEBUG] contextName:googleplay"));
    EXPECT_TRUE(log.contains("[DEBUG] Google Context"));
    EXPECT_TRUE(log.contains("[DEBUG] 600 x 1024"));
    EXPECT_TRUE(log.contains("[DEBUG] Stage Quality: low"));
    EXPECT_TRUE(log.contains("[DEBUG] Single."));
    EXPECT_TRUE(log.contains("[DEBUG] Fully Initialized."));
    auto field = wrapper->debugField();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->parent(), wrapper.get());
    EXPECT_TRUE(field->visible());
    EXPECT_FALSE(field->selectable());
    EXPECT_EQ(field->fieldWidth(), 600);
    EXPECT_EQ(field->fieldHeight(), 600);
    // rfind with position 0 matches only at the very start, so this checks that the field begins
    // with "init". The field holds the bare text with a newline after each entry; the "[DEBUG]"
    // prefix appears in the log alone.
    EXPECT_EQ(field->text().rfind("init\n", 0), 0u);
    EXPECT_NE(field->text().find("Fully Initialized.\n"), std::string::npos);

    // A click empties the field and hides it. The next debug line brings it back holding that line
    // alone, so the cleared text must not return.
    field->dispatchEvent(rt::MouseEvent(rt::EventType::CLICK));
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->visible());
    VTGameWrapper::textDebug("later");
    EXPECT_TRUE(field->visible());
    EXPECT_EQ(field->text(), "later\n");
}

}  // namespace
}  // namespace host
