/*
 * Calls the host's services by the names the game uses and checks the answers, the log lines and
 * which partners were reached. A typical test sets flags on a VTGameWrapper and a platform in ctx,
 * puts fake partners into HostPartners, builds the wrapper with makeWrapper and then calls through
 * its host object. The fakes write their calls to a journal, and several can share one, which
 * makes the order between partners testable. Flags, platform and partners are therefore set before
 * the wrapper is made. The first test needs none of this and drives a HostMethodTable alone; the
 * last goes through a bound game module and is built only with WM_HOSTPROBE.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "host/ui/ShowMessage.h"
#include "host/vtgamewrapper/FileStorage.h"
#include "host/vtgamewrapper/HostMethodTable.h"
#include "host/vtgamewrapper/gameservices/NullGameService.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "tests/host/FakeAdverts.h"
#include "tests/host/FakeCoins.h"
#include "tests/host/FakeCrossPromotion.h"
#include "tests/host/FakeGameService.h"
#include "tests/host/FakeGiftiz.h"
#include "tests/host/FakeGramble.h"
#include "tests/host/FakeInsights.h"
#include "tests/host/FakeKiip.h"
#include "tests/host/FakeLocalScreens.h"
#include "tests/host/FakePocketChange.h"
#include "tests/host/FakeRatingPrompt.h"
#include "tests/host/FakeSocialShare.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

class HostServicesTest : public HostingFixture {
protected:
    // What the game gets for a call by name through the object it holds.
    rt::Value call(GameWrapper& w, const std::string& name, rt::ValueList args = {}) {
        // The local keeps the object alive while the iterator into it is used. A name that is not
        // there gives "<missing>", which a test cannot mistake for the none that a refused or
        // failed method returns.
        rt::Value host = w.hostObject();
        auto it = host.object().find(name);
        if (it == host.object().end()) return rt::Value("<missing>");
        return it->second.call(args);
    }
    // Registers the fake under the id and context type that WrapperTools names. The returned
    // pointer lets a test set answers, or make a method throw, even after the wrapper exists.
    std::shared_ptr<rt::FakeExtensionContext> installTools() {
        return rt::FakeExtensionContext::install(WrapperTools::EXTENSION_ID,
                                                 WrapperTools::CONTEXT_TYPE);
    }
};

// Uses add() directly, so the handler receives the raw argument list and the count limits are
// given by hand, not taken from a signature.
TEST(HostMethodTableTest, WrongCountsMissingMethodsAndThrowsGiveNone) {
    HostMethodTable table;
    int calls = 0;
    // Accepts one or two arguments and returns how many it got, so the result proves that the list
    // arrived whole.
    table.add("two", 1, 2, [&](const rt::ValueList& a) {
        ++calls;
        return rt::Value(int(a.size()));
    });
    table.add("throws", 0, 0,
              [](const rt::ValueList&) -> rt::Value { throw std::runtime_error("x"); });
    // Taken while the table is still alive. The cases go through both table and object, because
    // the game calls through the object and the two routes must agree.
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
        // "nothere" has no entry in the object, and at() would throw for it, so the second route
        // is tried just for names the table knows.
        if (table.has(c.name)) {
            EXPECT_EQ(object.object().at(c.name).call(c.args), c.expected);
        }
    }
    // The cases with one and two arguments run the handler, once by each route: 2 x 2 = 4. The
    // calls with none and with three are turned away before the handler, so they add nothing.
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(capture.contains("host method throws failed: x"));
    EXPECT_TRUE(capture.contains("host method two: 3 arguments given; it takes 1 to 2"));
    // The object the game holds falls silent once its table has gone.
    { HostMethodTable gone = std::move(table); }
    // The entry "two" is still in the object, and one argument is a valid count, so none here
    // comes from the table's end. The game may keep the object longer than the host keeps the
    // table.
    EXPECT_TRUE(object.object().at("two").call({1}).isNone());
}

// Tests the names alone, without calling anything. A renamed or dropped binding would otherwise
// show up just as none on the game's side, which looks like a method with no result.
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
    // These must stay unbound: the boundary test below expects a call to showRewardsOverlay to
    // give the game none.
    for (const char* name : {"showRewardsOverlay", "hideRewardsOverlay"})
        EXPECT_FALSE(w->methods().has(name)) << name;
}

TEST_F(HostServicesTest, InstalledPackagesFromTheFallbackListWithoutTheToolsExtension) {
    auto w = makeWrapper();
    // "empty" is in the host's own list from the start. The calls after it show that
    // addFakePackageId adds the one id it is given: com.example.other changes from false to true,
    // while com.example.third stays false.
    EXPECT_EQ(call(*w, "isPackageInstalled", {"empty"}), rt::Value(true));
    EXPECT_EQ(call(*w, "isPackageInstalled", {"com.example.other"}), rt::Value(false));
    call(*w, "addFakePackageId", {"com.example.other"});
    EXPECT_EQ(call(*w, "isPackageInstalled", {"com.example.other"}), rt::Value(true));
    EXPECT_EQ(call(*w, "isPackageInstalled", {"com.example.third"}), rt::Value(false));
}

TEST_F(HostServicesTest, InstalledPackagesFromTheDeviceWithThePrefixAndTheAlias) {
    auto tools = installTools();
    // The answer is one package to a line, with the id and the name separated by a tab. It lists
    // neither com.example.game without its prefix nor PACKAGE_ALIAS_TO, so those two cases pass
    // only through the prefix and alias rules.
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

// With no service set, the questions still return values of the expected type: false, "none" and
// false. Setting a service on the existing wrapper takes effect at the next call, with no need to
// bind the methods again.
TEST_F(HostServicesTest, GameServicesAnswersWithAndWithoutAService) {
    auto w = makeWrapper();
    EXPECT_EQ(call(*w, "usingGameServices"), rt::Value(false));
    EXPECT_EQ(call(*w, "getGameServicesName"), rt::Value("none"));
    EXPECT_EQ(call(*w, "hasAchievement", {"a"}), rt::Value(false));
    // NullGameService counts as a service, so usingGameServices turns true although the requests
    // below do no more than log. The score appears as 12.5, so its fraction survives the
    // conversion.
    w->setGameServices(std::make_shared<NullGameService>());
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

// Separates two kinds of call. A question must give the game something it can use, so it has a
// fallback value; a request has nothing to return, so it gives none and logs what was skipped.
TEST_F(HostServicesTest, WithoutPartnersQuestionsGetTheirFallbacksAndRequestsAreSkipped) {
    auto w = makeWrapper();
    struct Question {
        const char* name;
        rt::ValueList args;
        rt::Value answer;
    } questions[] = {
        {"coinsGetLoggedIn", {}, rt::Value(false)},
        {"coinsGetUsername", {}, rt::Value("Guest")},
        {"insightsIsABLoaded", {"p"}, rt::Value(false)},
        {"insightsGetABVariable", {"p", "colour", "red"}, rt::Value("red")},
        {"insightsGetABVariable", {"p", "colour"}, rt::Value("")},
        {"hasAchievement", {"a"}, rt::Value(false)},
    };
    // insightsGetABVariable hands back the fallback the caller supplied, here "red". When the
    // third argument is left out, the answer is empty text and not none.
    for (const auto& q : questions) EXPECT_EQ(call(*w, q.name, q.args), q.answer) << q.name;
    struct Request {
        const char* name;
        rt::ValueList args;
        const char* skipped;
    } requests[] = {
        {"coinsGrant", {"gold", 1, "why", "how"}, "coins client"},
        {"insightsEvent", {"won"}, "analytics"},
        {"checkNotifications", {}, "notifications"},
        {"showAdvertisement", {"here"}, "interstitial adverts"},
        {"showRewardScreen", {}, "partner rewards screen"},
    };
    for (const auto& r : requests) {
        // A fresh capture for each request means that a message logged for an earlier one cannot
        // satisfy this check.
        rt::LogCapture capture;
        EXPECT_TRUE(call(*w, r.name, r.args).isNone()) << r.name;
        EXPECT_TRUE(capture.contains(std::string("host: ") + r.skipped + " not available; skipped"))
            << r.name;
    }
}

TEST_F(HostServicesTest, AdvertisementByPlatformAndTheRatingPromptsTurn) {
    // vt is not passed to makeWrapper; setting its fields is how this test switches the rating
    // prompt on and off. It is declared outside the loop, so it outlives the wrappers made inside.
    VTGameWrapper vt("", {});
    struct Case {
        std::shared_ptr<AppContext> (*context)();
        bool rating;
        std::vector<std::string> expected;
    };
    // Each case makes two advert calls under different names, so two journal entries mean that
    // both were shown. With the rating prompt on, Google Play has one entry: the first call goes
    // to the prompt and the second shows the advert. Desktop and Nook show the partner advert both
    // times, even with the prompt switched on.
    const Case cases[] = {
        {AppContext::desktopContext,
         true,
         {"adverts.showPartnerAdvert", "adverts.showPartnerAdvert"}},
        {AppContext::nookContext, true, {"adverts.showPartnerAdvert", "adverts.showPartnerAdvert"}},
        {AppContext::googlePlayContext,
         false,
         {"adverts.showInterstitial here", "adverts.showInterstitial here"}},
        // The count that makes the prompt due takes the turn; the next shows one.
        {AppContext::googlePlayContext, true, {"adverts.showInterstitial here"}},
    };
    for (const auto& c : cases) {
        auto adverts = std::make_shared<FakeAdverts>();
        auto rating = std::make_shared<FakeRatingPrompt>();
        HostPartners partners;
        partners.adverts = adverts;
        partners.ratingPrompt = rating;
        vt.ratingPromptActive = c.rating;
        // Set before makeWrapper so that the new wrapper works for this case's platform. The fakes
        // are new as well, so their journals and counts start empty.
        ctx = c.context();
        auto w = makeWrapper(partners);
        call(*w, "showAdvertisement", {"here", ""});
        call(*w, "chartBoostShowInterstitial", {"here"});
        EXPECT_EQ(adverts->calls(), c.expected) << ctx->getPlatformName();
        if (ctx->getPlatformName() == "desktop" || ctx->getPlatformName() == "nook") {
            // Seeing two adverts does not prove that the prompt was left alone, since a count that
            // is not yet due shows nothing. The counter must therefore be checked as well.
            EXPECT_EQ(rating->counted, 0);
        }
    }
}

TEST_F(HostServicesTest, ConfigVariablesAndFilePaths) {
    GameConfig::set("showTillerbay", std::string("true"));
    auto w = makeWrapper();
    EXPECT_EQ(call(*w, "getConfigVariable", {"showTillerbay"}), rt::Value("true"));
    // A variable that was not set gives none, which the game can tell apart from one set to empty
    // text.
    EXPECT_TRUE(call(*w, "getConfigVariable", {"showLanternquay"}).isNone());

    // Only the first "/" becomes "_": the second still leads into a folder.
    EXPECT_EQ(FileStorage::flatName("a/b/c.pack"), "a_b/c.pack");
    EXPECT_EQ(FileStorage::flatName("a\\b"), "a_b");
    // Before anything is stored under the name, getFilePath returns it unchanged. Once storeFile
    // has written the file, the same call returns its full path in the storage folder, so a stored
    // copy takes precedence over the name as given.
    EXPECT_EQ(call(*w, "getFilePath", {"game/menu/x.pack"}), rt::Value("game/menu/x.pack"));
    ASSERT_TRUE(FileStorage::storeFile("game/menu/x.pack", rt::Bytes{1, 2, 3}));
    // "game/menu/x.pack" is flattened to "game_menu/x.pack": a folder game_menu with x.pack
    // inside. Storing has to create that folder, as the existence check shows.
    const auto stored = FileStorage::getStorageDirectory() / "game_menu" / "x.pack";
    EXPECT_TRUE(std::filesystem::exists(stored));
    EXPECT_EQ(call(*w, "getFilePath", {"game/menu/x.pack"}), rt::Value(stored.string()));
    // A name that would leave the storage folder is never looked up there.
    EXPECT_EQ(call(*w, "getFilePath", {"../../etc/passwd"}), rt::Value("../../etc/passwd"));
    // Flattening gives "a_../../x", because the first slash is the one replaced. A ".." part
    // remains in the path, and the store is refused.
    EXPECT_FALSE(FileStorage::storeFile("a/../../x", rt::Bytes{1}));
}

TEST_F(HostServicesTest, RewardAndShopScreensByPlatform) {
    VTGameWrapper vt("", {});
    struct Case {
        std::shared_ptr<AppContext> (*context)();
        bool giftiz, pocketChange;
        std::vector<std::string> rewards, shop;
    };
    // The two screens follow different rules. On Google Play the rewards go to Pocket Change
    // whether or not its flag is set, while the shop opens only with the flag. On ark and App
    // World the rewards call does nothing and the shop call shows the message panel; on ark, with
    // Giftiz switched on, Giftiz is called too.
    const Case cases[] = {
        {AppContext::arkContext,
         true,
         false,
         {},
         {"panel Coming Soon...  Tap to close.", "giftiz.buttonAction"}},
        {AppContext::appWorldContext, false, false, {}, {"panel Coming Soon...  Tap to close."}},
        {AppContext::desktopContext,
         false,
         false,
         {"localScreens.showRewards"},
         {"localScreens.showShop"}},
        {AppContext::googlePlayContext,
         false,
         true,
         {"pocketChange.showRewards"},
         {"pocketChange.showShop"}},
        {AppContext::googlePlayContext, false, false, {"pocketChange.showRewards"}, {}},
    };
    for (const auto& c : cases) {
        auto screens = std::make_shared<FakeLocalScreens>();
        // The three fakes write to this one list, so a call to the wrong partner shows up as an
        // extra entry. screens owns the journal and lives to the end of the loop body, which keeps
        // the reference valid.
        Journal& events = *screens->journal();
        HostPartners p;
        p.localScreens = screens;
        p.pocketChange = std::make_shared<FakePocketChange>(screens->journal());
        p.giftiz = std::make_shared<FakeGiftiz>(screens->journal());
        vt.useGiftiz = c.giftiz;
        vt.pocketChangeActive = c.pocketChange;
        ctx = c.context();
        auto w = makeWrapper(p);
        call(*w, "showRewardScreen");
        EXPECT_EQ(events, c.rewards) << ctx->getPlatformName();
        // Drops the rewards entries so that the shop call is compared on its own.
        events.clear();
        // The child count is also the index the next child added on top will have, so the same
        // number tells whether a panel came and where to find it.
        const int before = stage->numChildren();
        call(*w, "showShopScreen");
        // The message panel goes on top of the stage, before any partner's action.
        if (stage->numChildren() > before) {
            auto panel = std::dynamic_pointer_cast<ShowMessage>(stage->getChildAt(before));
            ASSERT_TRUE(panel) << ctx->getPlatformName();
            // The panel is a display object and writes nothing to the journal. The test puts its
            // text at the front by hand, so one list comparison covers both the panel and the
            // partner calls.
            events.insert(events.begin(), "panel " + panel->messageText()->text());
            EXPECT_EQ(panel->panelRect(), screen);
            // Taken off again so that this panel is not left on the stage for the next case.
            stage->removeChild(panel);
        }
        EXPECT_EQ(events, c.shop) << ctx->getPlatformName();
    }
}

TEST_F(HostServicesTest, CoinsStartLoginAndUserName) {
    auto coins = std::make_shared<FakeCoins>();
    HostPartners p;
    p.coins = coins;
    auto w = makeWrapper(p);
    // Having a coins partner is not enough: until a login is accepted, the answers are the same as
    // with no partner at all.
    EXPECT_EQ(call(*w, "coinsGetUsername"), rt::Value("Guest"));
    EXPECT_EQ(call(*w, "coinsGetLoggedIn"), rt::Value(false));
    // The second argument reaches a whole-number parameter, so 3.9 arrives as 3 in the login
    // entry. The after-login handler is registered last, once the schemas are loaded and the login
    // is requested.
    call(*w, "coinsInit", {"app7", 3.9});
    EXPECT_EQ(coins->calls(),
              (Journal{"coins.loadSchemas", "coins.login " + w->getDeviceId() + ",3",
                       "coins.setAfterLogin"}));
    coins->acceptLogin("wisp");
    EXPECT_EQ(coins->calls().back(), "coins.setAfterLogin");  // the claim waits for the login
    // Accepting the login does not call the host at once. The claim is made during the next turn
    // of the loop, and without this line the journal would still end at coins.setAfterLogin.
    rt::Loop::instance().turn();
    EXPECT_EQ(coins->calls().back(), "coins.grantAppInstall app7");
    EXPECT_EQ(call(*w, "coinsGetLoggedIn"), rt::Value(true));
    EXPECT_EQ(call(*w, "coinsGetUsername"), rt::Value("wisp"));
}

// One journal is shared by both partners and the service, so the test fixes the order as well as
// the calls: Giftiz, then Kiip, then the game service.
TEST_F(HostServicesTest, AchievementsReachGiftizKiipAndTheService) {
    VTGameWrapper vt("", {});
    vt.useGiftiz = true;
    vt.kiipActive = true;
    auto giftiz = std::make_shared<FakeGiftiz>();
    HostPartners p;
    p.giftiz = giftiz;
    p.kiip = std::make_shared<FakeKiip>(giftiz->journal());
    auto w = makeWrapper(p);
    auto service = std::make_shared<FakeGameService>(giftiz->journal());
    w->setGameServices(service);
    // level0completed also completes the Giftiz mission; level3completed does not, although Giftiz
    // is switched on for both. Kiip and the service receive both names unchanged.
    call(*w, "grantAchievement", {"level0completed"});
    call(*w, "grantAchievement", {"level3completed"});
    EXPECT_EQ(giftiz->calls(), (Journal{"giftiz.missionComplete", "kiip.saveMoment level0completed",
                                        "gameServices.grantAchievement level0completed",
                                        "kiip.saveMoment level3completed",
                                        "gameServices.grantAchievement level3completed"}));
    EXPECT_EQ(call(*w, "hasAchievement", {"level3completed"}), rt::Value(true));
}

TEST_F(HostServicesTest, CustomCommandsAndStateReportsReachThePartnersStartUpSwitchedOn) {
    struct Case {
        bool on;
        Journal expected;
    } cases[] = {
        {true,
         {"socialShare.postOnWall", "socialShare.inviteFriend", "crossPromotion.show",
          "crossPromotion.execute", "ratingPrompt.countEvent", "giftiz.overlayShown true",
          "gramble.overlayShown true", "giftiz.overlayShown false", "gramble.overlayShown false"}},
        // Social sharing answers whatever start-up found; the others only when switched on.
        {false, {"socialShare.postOnWall", "socialShare.inviteFriend"}},
    };
    for (const auto& c : cases) {
        // Declared before the wrapper in the loop body, so it is destroyed after it. A new one for
        // each case keeps the first case's flags out of the second.
        VTGameWrapper vt("", {});
        vt.tinyPartnersActive = vt.ratingPromptActive = vt.useGiftiz = vt.useGramble = c.on;
        auto social = std::make_shared<FakeSocialShare>();
        HostPartners p;
        p.socialShare = social;
        p.crossPromotion = std::make_shared<FakeCrossPromotion>(social->journal());
        p.ratingPrompt = std::make_shared<FakeRatingPrompt>(social->journal());
        p.giftiz = std::make_shared<FakeGiftiz>(social->journal());
        p.gramble = std::make_shared<FakeGramble>(social->journal());
        auto w = makeWrapper(p);
        // The fakes are present in both cases, so any difference in the journal comes from the
        // flags. "noSuch" is an unknown command and must leave no entry.
        for (const char* custom : {"postOnWall", "inviteFriend", "showTinyVillagePromo",
                                   "executeTinyVillagePromo", "incrementRatePrompt", "noSuch"})
            w->onCommand(GameWrapper::CMD_CUSTOM_COMMAND, "id", {custom});
        // Entering main_menu shows the Giftiz and Gramble overlays and any move to "level" hides
        // them, which gives the two pairs of true and false at the end of the expected list.
        call(*w, "reportGameState", {"main_menu"});
        call(*w, "reportGameState", {"level"});
        EXPECT_EQ(social->calls(), c.expected) << (c.on ? "on" : "off");
    }
}

#ifdef WM_HOSTPROBE
// Through the game's own API: a host method that fails gives the game
// nothing, and the game does not hear an error.
TEST_F(HostServicesTest, TheGamesCallsAcrossTheBoundary) {
    auto insights = std::make_shared<FakeInsights>();
    insights->broken = true;
    HostPartners p;
    p.insights = insights;
    auto w = boundGame(p);
    ASSERT_TRUE(w->apiProxy);
    // The probe's "call" takes the host method's name first and passes on the rest as its
    // arguments, so these calls start inside the game module and cross to the host and back.
    auto probe = HostingFixture::probe(*w);
    EXPECT_EQ(probe.call("call", {"isPackageInstalled", "empty"}), rt::Value(true));
    // With no analytics partner this question answers false, as tested above. Here the partner
    // exists but fails, so the fallback is not used and the game gets none.
    EXPECT_TRUE(probe.call("call", {"insightsIsABLoaded", "p"}).isNone());
    EXPECT_TRUE(probe.call("call", {"isPackageInstalled"}).isNone());  // wrong count
    EXPECT_TRUE(probe.call("call", {"showRewardsOverlay", "a", "b"}).isNone());
    EXPECT_EQ(probe.call("call", {"getConfigVariable", "nothing"}), rt::Value());
}
#endif

}  // namespace
}  // namespace host::test
