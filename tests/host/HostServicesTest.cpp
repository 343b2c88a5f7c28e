#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "host/ui/ShowMessage.h"
#include "host/vtgamewrapper/FileStorage.h"
#include "host/vtgamewrapper/HostMethodTable.h"
#include "host/vtgamewrapper/gameservices/NullGameService.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

class HostServicesTest : public HostingFixture {
protected:
    // What the game gets for a call by name through the object it holds.
    rt::Value call(GameWrapper& w, const std::string& name, rt::ValueList args = {}) {
        rt::Value host = w.hostObject();
        auto it = host.object().find(name);
        if (it == host.object().end()) return rt::Value("<missing>");
        return it->second.call(args);
    }
    std::shared_ptr<rt::FakeExtensionContext> installTools() {
        return rt::FakeExtensionContext::install(WrapperTools::EXTENSION_ID,
                                                 WrapperTools::CONTEXT_TYPE);
    }
};

TEST(HostMethodTableTest, WrongCountsMissingMethodsAndThrowsGiveNone) {
    HostMethodTable table;
    int calls = 0;
    table.add("two", 1, 2, [&](const rt::ValueList& a) {
        ++calls;
        return rt::Value(int(a.size()));
    });
    table.add("throws", 0, 0,
              [](const rt::ValueList&) -> rt::Value { throw std::runtime_error("x"); });
    rt::Value object = table.object();
    struct Case {
        const char* name;
        rt::ValueList args;
        rt::Value expected;
    };
    const Case cases[] = {
        {"two", {}, rt::Value()},        {"two", {1}, rt::Value(1)},  {"two", {1, 2}, rt::Value(2)},
        {"two", {1, 2, 3}, rt::Value()}, {"throws", {}, rt::Value()}, {"nothere", {}, rt::Value()},
    };
    rt::LogCapture capture;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.args.size()));
        EXPECT_EQ(table.call(c.name, c.args), c.expected);
        if (table.has(c.name)) {
            EXPECT_EQ(object.object().at(c.name).call(c.args), c.expected);
        }
    }
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(capture.contains("host method throws failed: x"));
    EXPECT_TRUE(capture.contains("host method two: 3 arguments given; it takes 1 to 2"));
    // The object the game holds falls silent once its table has gone.
    { HostMethodTable gone = std::move(table); }
    EXPECT_TRUE(object.object().at("two").call({1}).isNone());
}

TEST_F(HostServicesTest, EveryMethodTheGameCallsIsThereAndNoRewardOverlay) {
    auto w = makeWrapper();
    for (const char* name : {"isPackageInstalled",
                             "usingGameServices",
                             "getGameServicesName",
                             "displayScoreboard",
                             "hideScoreboard",
                             "submitScore",
                             "showAchievements",
                             "grantAchievement",
                             "hasAchievement",
                             "showAdvertisement",
                             "chartBoostShowInterstitial",
                             "initChartBoost",
                             "chartBoostShowMoreApps",
                             "getFilePath",
                             "getConfigVariable",
                             "initPocketChange",
                             "showRewardScreen",
                             "showShopScreen",
                             "showMorePocketChangeGames",
                             "coinsInit",
                             "coinsGetLoggedIn",
                             "coinsGetUsername",
                             "coinsGrant",
                             "coinsSpend",
                             "insightsInit",
                             "insightsLoadAB",
                             "insightsEvent",
                             "insightsIsABLoaded",
                             "insightsGetABVariable",
                             "gamedataSubscribeEmail",
                             "gamedataLogStat",
                             "getDeviceId",
                             "reportGameState",
                             "initNotifications",
                             "checkNotifications",
                             "addFakePackageId"})
        EXPECT_TRUE(w->methods().has(name)) << name;
    for (const char* name : {"showRewardsOverlay", "hideRewardsOverlay"})
        EXPECT_FALSE(w->methods().has(name)) << name;
}

TEST_F(HostServicesTest, InstalledPackagesFromTheFallbackListWithoutTheToolsExtension) {
    auto w = makeWrapper();
    EXPECT_EQ(call(*w, "isPackageInstalled", {"empty"}), rt::Value(true));
    EXPECT_EQ(call(*w, "isPackageInstalled", {"com.example.other"}), rt::Value(false));
    call(*w, "addFakePackageId", {"com.example.other"});
    EXPECT_EQ(call(*w, "isPackageInstalled", {"com.example.other"}), rt::Value(true));
    EXPECT_EQ(call(*w, "isPackageInstalled", {"com.example.third"}), rt::Value(false));
}

TEST_F(HostServicesTest, InstalledPackagesFromTheDeviceWithThePrefixAndTheAlias) {
    auto tools = installTools();
    tools->answer("getInstalledPackages", rt::Value(std::string("air.com.example.game\tGame\n") +
                                                    GameWrapper::PACKAGE_ALIAS_FROM + "\tOld\n"));
    auto w = makeWrapper();
    struct Case {
        std::string id;
        bool installed;
    };
    const Case cases[] = {
        {"com.example.game", true},  // listed only with "air."
        {"air.com.example.game", true},
        {"empty", false},  // the fallback list is not used
        {GameWrapper::PACKAGE_ALIAS_TO, true},
        {"com.example.missing", false},
    };
    for (const auto& c : cases) EXPECT_EQ(w->isPackageInstalled(c.id), c.installed) << c.id;
    // A failing extension falls back to the host's own list.
    tools->throwOn("getInstalledPackages", "broken");
    EXPECT_TRUE(w->isPackageInstalled("empty"));
}

TEST_F(HostServicesTest, GameServicesAnswersWithAndWithoutAService) {
    auto w = makeWrapper();
    EXPECT_EQ(call(*w, "usingGameServices"), rt::Value(false));
    EXPECT_EQ(call(*w, "getGameServicesName"), rt::Value("none"));
    EXPECT_EQ(call(*w, "hasAchievement", {"a"}), rt::Value(false));
    w->gameServicesAPI = std::make_shared<NullGameService>();
    EXPECT_EQ(call(*w, "usingGameServices"), rt::Value(true));
    EXPECT_EQ(call(*w, "getGameServicesName"), rt::Value("Dummy Service"));
    call(*w, "submitScore", {"board", 12.5, ""});
    EXPECT_TRUE(logged(
        "Submit Score of 12.5 to leaderboard:board -If you want to also display the leaderboard "
        "you must call displayScoreboard command."));
    call(*w, "displayScoreboard", {"board"});
    EXPECT_TRUE(logged(
        "DisplayScoreboard: board - This currently does not display within the shim but will "
        "show up on device."));
}

TEST_F(HostServicesTest, AdvertisementByPlatformAndTheRatingPromptsTurn) {
    VTGameWrapper vt("", {});
    struct Case {
        std::shared_ptr<AppContext> (*context)();
        bool rating;
        std::vector<std::string> expected;
    };
    bool due = false;
    int counted = 0;
    const Case cases[] = {
        {AppContext::desktopContext, true, {"partner", "partner"}},
        {AppContext::nookContext, true, {"partner", "partner"}},
        {AppContext::googlePlayContext, false, {"ad here", "ad here"}},
        // The count that makes the prompt due takes the turn; the next shows one.
        {AppContext::googlePlayContext, true, {"ad here"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> events;
        HostPartners partners;
        partners.showInterstitial = [&](const std::string& l) { events.push_back("ad " + l); };
        partners.showPartnerAdvert = [&] { events.push_back("partner"); };
        partners.ratingConditionsMet = [&] { return due; };
        partners.ratingSupported = [] { return true; };
        partners.ratingCountEvent = [&] {
            ++counted;
            due = true;
        };
        due = false;
        counted = 0;
        vt.ratingPromptActive = c.rating;
        ctx = c.context();
        auto w = makeWrapper(partners);
        call(*w, "showAdvertisement", {"here", ""});
        call(*w, "chartBoostShowInterstitial", {"here"});
        EXPECT_EQ(events, c.expected) << ctx->getPlatformName();
        if (ctx->getPlatformName() == "desktop" || ctx->getPlatformName() == "nook") {
            EXPECT_EQ(counted, 0);
        }
    }
}

TEST_F(HostServicesTest, ConfigVariablesAndFilePaths) {
    GameConfig::set("showTillerbay", std::string("true"));
    auto w = makeWrapper();
    EXPECT_EQ(call(*w, "getConfigVariable", {"showTillerbay"}), rt::Value("true"));
    EXPECT_TRUE(call(*w, "getConfigVariable", {"showLanternquay"}).isNone());

    // Only the first "/" becomes "_": the second still leads into a folder.
    EXPECT_EQ(FileStorage::flatName("a/b/c.pack"), "a_b/c.pack");
    EXPECT_EQ(FileStorage::flatName("a\\b"), "a_b");
    EXPECT_EQ(call(*w, "getFilePath", {"game/menu/x.pack"}), rt::Value("game/menu/x.pack"));
    ASSERT_TRUE(FileStorage::storeFile("game/menu/x.pack", rt::Bytes{1, 2, 3}));
    const auto stored = FileStorage::getStorageDirectory() / "game_menu" / "x.pack";
    EXPECT_TRUE(std::filesystem::exists(stored));
    EXPECT_EQ(call(*w, "getFilePath", {"game/menu/x.pack"}), rt::Value(stored.string()));
    // A name that would leave the storage folder is never looked up there.
    EXPECT_EQ(call(*w, "getFilePath", {"../../etc/passwd"}), rt::Value("../../etc/passwd"));
    EXPECT_FALSE(FileStorage::storeFile("a/../../x", rt::Bytes{1}));
}

TEST_F(HostServicesTest, RewardAndShopScreensByPlatform) {
    VTGameWrapper vt("", {});
    struct Case {
        std::shared_ptr<AppContext> (*context)();
        bool giftiz, pocketChange;
        std::vector<std::string> rewards, shop;
    };
    const Case cases[] = {
        {AppContext::arkContext,
         true,
         false,
         {},
         {"panel Coming Soon...  Tap to close.", "giftiz"}},
        {AppContext::appWorldContext, false, false, {}, {"panel Coming Soon...  Tap to close."}},
        {AppContext::desktopContext, false, false, {"local rewards"}, {"local shop"}},
        {AppContext::googlePlayContext, false, true, {"partner rewards"}, {"partner shop"}},
        {AppContext::googlePlayContext, false, false, {"partner rewards"}, {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> events;
        HostPartners p;
        p.showLocalRewards = [&] { events.push_back("local rewards"); };
        p.showLocalShop = [&] { events.push_back("local shop"); };
        p.showPartnerRewards = [&] { events.push_back("partner rewards"); };
        p.showPartnerShop = [&] { events.push_back("partner shop"); };
        p.giftizButtonAction = [&] { events.push_back("giftiz"); };
        vt.useGiftiz = c.giftiz;
        vt.pocketChangeActive = c.pocketChange;
        ctx = c.context();
        auto w = makeWrapper(p);
        call(*w, "showRewardScreen");
        EXPECT_EQ(events, c.rewards) << ctx->getPlatformName();
        events.clear();
        const int before = stage->numChildren();
        call(*w, "showShopScreen");
        // The message panel goes on top of the stage, before any partner's action.
        if (stage->numChildren() > before) {
            auto panel = std::dynamic_pointer_cast<ShowMessage>(stage->getChildAt(before));
            ASSERT_TRUE(panel) << ctx->getPlatformName();
            events.insert(events.begin(), "panel " + panel->messageText()->text());
            EXPECT_EQ(panel->panelRect(), screen);
            stage->removeChild(panel);
        }
        EXPECT_EQ(events, c.shop) << ctx->getPlatformName();
    }
}

TEST_F(HostServicesTest, CoinsStartLoginAndUserName) {
    std::vector<std::string> events;
    bool loggedIn = false;
    std::function<void()> afterLogin;
    HostPartners p;
    p.coinsLoadSchemas = [&] { events.push_back("schemas"); };
    p.coinsLogin = [&](const std::string& device, std::int32_t game) {
        events.push_back("login " + device + " " + std::to_string(game));
    };
    p.coinsSetAfterLogin = [&](std::function<void()> fn) { afterLogin = std::move(fn); };
    p.coinsGrantAppInstall = [&](const std::string& app) { events.push_back("install " + app); };
    p.coinsLoggedIn = [&] { return loggedIn; };
    p.coinsUsername = [] { return std::string("wisp"); };
    auto w = makeWrapper(p);
    EXPECT_EQ(call(*w, "coinsGetUsername"), rt::Value("Guest"));
    EXPECT_EQ(call(*w, "coinsGetLoggedIn"), rt::Value(false));
    call(*w, "coinsInit", {"app7", 3.9});
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "schemas");
    EXPECT_EQ(events[1], "login " + w->getDeviceId() + " 3");
    ASSERT_TRUE(afterLogin);
    loggedIn = true;
    afterLogin();
    EXPECT_EQ(events.back(), "install app7");
    EXPECT_EQ(call(*w, "coinsGetUsername"), rt::Value("wisp"));
}

TEST_F(HostServicesTest, AchievementsReachGiftizKiipAndTheService) {
    VTGameWrapper vt("", {});
    vt.useGiftiz = true;
    vt.kiipActive = true;
    std::vector<std::string> events;
    HostPartners p;
    p.giftizMissionComplete = [&] { events.push_back("giftiz"); };
    p.kiipSaveMoment = [&](const std::string& m) { events.push_back("kiip " + m); };
    auto w = makeWrapper(p);
    call(*w, "grantAchievement", {"level0completed"});
    call(*w, "grantAchievement", {"level3completed"});
    EXPECT_EQ(events,
              (std::vector<std::string>{"giftiz", "kiip level0completed", "kiip level3completed"}));
}

#ifdef WM_HOSTPROBE
// Through the game's own API: a host method that fails gives the game
// nothing, and the game does not hear an error.
TEST_F(HostServicesTest, TheGamesCallsAcrossTheBoundary) {
    HostPartners p;
    p.insightsIsABLoaded = [](const std::string&) -> bool { throw std::runtime_error("down"); };
    auto w = boundGame(p);
    ASSERT_TRUE(w->apiProxy);
    auto probe = HostingFixture::probe(*w);
    EXPECT_EQ(probe.call("call", {"isPackageInstalled", "empty"}), rt::Value(true));
    EXPECT_TRUE(probe.call("call", {"insightsIsABLoaded", "p"}).isNone());
    EXPECT_TRUE(probe.call("call", {"isPackageInstalled"}).isNone());  // wrong count
    EXPECT_TRUE(probe.call("call", {"showRewardsOverlay", "a", "b"}).isNone());
    EXPECT_EQ(probe.call("call", {"getConfigVariable", "nothing"}), rt::Value());
}
#endif

}  // namespace
}  // namespace host::test
