/*
 * Checks two host features against fakes: store offers from a partner programme, and invites and
 * wall posts through a social SDK. The offer tests drive TinyPartners and its manager through a
 * fake extension context, then read the addresses opened and the calls the extension received. The
 * sharing tests drive SocialShareWrapper and read the SDK's journal, moving the loop on by hand
 * because login events arrive on later turns. Both fixtures switch debug output on, since several
 * tests match [DEBUG] lines.
 */
#include <algorithm>
#include <memory>

#include "host/crosspromotion/TinyPartners.h"
#include "host/crosspromotion/TinyPartnersManager.h"
#include "host/social/SocialShareWrapper.h"
#include "runtime/core/TextSplit.h"
#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/ext/FakeExtensionContext.h"
#include "tests/host/FakeSocialSdk.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

constexpr const char* STORE = "https://store.example";
constexpr const char* DEFAULT_PAGE =
    "https://store.example/store/apps/details?id=com.tinyco.village\n";

class CrossPromotionTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        VTGameWrapper::setDebugEnabled(true);
        // The manager and the extension registry are static, so they outlive a test. Clearing them
        // here and in TearDown keeps one test's programme from being found by the next.
        TinyPartnersManager::reset();
        rt::ExtensionRegistry::clear();
        // The host setting carries its own trailing slash; DEFAULT_PAGE expects a single slash
        // between the host and the path.
        load({{SettingKey::GOOGLE_PLAY_HOST, std::string(STORE) + "/"}});
    }
    void TearDown() override {
        TinyPartnersManager::reset();
        rt::ExtensionRegistry::clear();
        HostFixture::TearDown();
    }
    // Registers the fake under the id and type the manager looks up. A test calls this before it
    // first uses the manager's shared object; a test that leaves it out runs without a programme.
    std::shared_ptr<rt::FakeExtensionContext> programme() {
        return rt::FakeExtensionContext::install(TinyPartnersManager::EXTENSION_ID,
                                                 TinyPartnersManager::CONTEXT_TYPE);
    }
};

TEST_F(CrossPromotionTest, WithoutTheProgrammeTheFixedStorePageOpens) {
    TinyPartners tiny;
    rt::LogCapture log;
    tiny.create();
    tiny.showOffer();
    EXPECT_TRUE(log.contains("[DEBUG] Creating Tiny Manager"));
    EXPECT_TRUE(log.contains("[DEBUG] showOfferCalled"));
    EXPECT_TRUE(log.contains("[DEBUG] but its null..."));
    tiny.executeOffer();
    EXPECT_TRUE(log.contains("[DEBUG] executeOfferCalled, its null so we use the default."));
    EXPECT_TRUE(log.contains(
        "[DEBUG] URL to open:https://store.example/store/apps/details?id=com.tinyco.village"));
    // Every opened address ends in a newline, so this equality also proves that one page was
    // opened, not two.
    EXPECT_EQ(opened(), DEFAULT_PAGE);
}

TEST_F(CrossPromotionTest, AShownOfferIsRecordedAndTakenUntilAnotherIsShown) {
    auto extension = programme();
    int next = 41;
    // The counter rises before it is returned: the first offer is 42 and the second 43.
    extension->answer("getOffer", [&](const rt::ValueList&) { return rt::Value(++next); });
    extension->answer("getOfferURL", [](const rt::ValueList& a) {
        return rt::Value("https://offers.example/" + a.at(0).toText());
    });
    TinyPartners tiny;
    tiny.create();
    EXPECT_EQ(extension->callCount("init"), 1);
    tiny.showOffer();
    ASSERT_TRUE(tiny.offer());
    EXPECT_EQ(tiny.offer()->getResourceId(), 42);
    // Showing an offer reports it back to the extension with its id, as the last call made.
    EXPECT_EQ(extension->calls().back().name, "offerShown");
    EXPECT_EQ(extension->calls().back().args.at(0).toNumber(), 42);
    tiny.executeOffer();
    tiny.executeOffer();
    tiny.showOffer();  // replaces the remembered offer
    tiny.executeOffer();
    // The openers run side by side: their lines may come in any order.
    auto lines = rt::splitText(opened(), '\n');
    // The newline after the last address leaves one empty string in the split, and it sorts to the
    // front.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"", "https://offers.example/42",
                                        "https://offers.example/42", "https://offers.example/43"}));
    // Two shows fetched two offers; the three executes reused the remembered one and fetched none.
    EXPECT_EQ(extension->callCount("getOffer"), 2);
}

TEST_F(CrossPromotionTest, ExecuteWithoutAShowFetchesAnOfferAndAnOfferWithoutAnAddressFallsBack) {
    auto extension = programme();
    extension->answer("getOffer", rt::Value(7));
    TinyPartners tiny;
    rt::LogCapture log;
    tiny.executeOffer();
    // This message tells that an offer was there, not that it had an address: getOfferURL has no
    // answer here, so the default page opens.
    EXPECT_TRUE(log.contains("[DEBUG] executeOfferCalled and we got a real url!"));
    EXPECT_EQ(extension->callCount("getOffer"), 1);
    EXPECT_EQ(opened(), DEFAULT_PAGE);
}

TEST_F(CrossPromotionTest, OffersAreTheManagersToMakeAndTheirTextsComeFromTheExtension) {
    EXPECT_FALSE(TinyPartnersManager::canInitChildren());
    // An offer can't be built from outside while canInitChildren() is false; the constructor
    // throws instead.
    EXPECT_THROW(TinyPartnersOffer(1, nullptr), std::logic_error);
    auto extension = programme();
    // The id arrives as text and must still read as the number 9.
    extension->answer("getOffer", rt::Value("9"));
    // Each answer echoes its call's name and the id it was given, so a getter wired to the wrong
    // call, or passing another id, fails its own line below.
    for (const char* call :
         {"getOfferAppName", "getOfferAppBundle", "getOfferTitleText", "getOfferBodyText"})
        extension->answer(call, [call](const rt::ValueList& a) {
            return rt::Value(std::string(call) + ":" + a.at(0).toText());
        });
    extension->answer("runPromotion", rt::Value(true));
    auto offer = TinyPartnersManager::shared().getOffer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->getResourceId(), 9);
    EXPECT_EQ(offer->getAppName(), "getOfferAppName:9");
    EXPECT_EQ(offer->getAppBundle(), "getOfferAppBundle:9");
    EXPECT_EQ(offer->getTitleText(), "getOfferTitleText:9");
    EXPECT_EQ(offer->getBodyText(), "getOfferBodyText:9");
    EXPECT_EQ(offer->getOfferURL(), std::nullopt);
    EXPECT_EQ(TinyPartnersManager::shared().runPromotion(), true);
    // Making an offer must leave the gate shut again afterwards.
    EXPECT_FALSE(TinyPartnersManager::canInitChildren());
    extension->throwOn("offerShown", "broken");
    // An extension call that throws comes back as an empty result; the exception doesn't reach the
    // caller.
    EXPECT_EQ(TinyPartnersManager::shared().offerShown(*offer), std::nullopt);
}

class SocialShareTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        VTGameWrapper::setDebugEnabled(true);
        load({});
    }
    // Three turns are enough for the fake's login answer to arrive and the waiting request to run.
    void pump() { pumpTurns(3); }
    // Keeps the journal entries that contain "Dialog", so init and authenticate calls don't count
    // as something shown to the player.
    test::Journal dialogs() const {
        test::Journal out;
        for (const auto& c : sdk->calls())
            if (c.find("Dialog") != std::string::npos) out.push_back(c);
        return out;
    }
    std::shared_ptr<test::FakeSocialSdk> sdk = std::make_shared<test::FakeSocialSdk>();
};

TEST_F(SocialShareTest, MadeWithTheApplicationsIdAndNothingBeforeItIsMade) {
    SocialShareWrapper share(sdk);
    share.inviteFriend();  // start-up made no wrapper: nothing
    EXPECT_TRUE(sdk->calls().empty());
    EXPECT_EQ(SocialShareWrapper::instance, nullptr);
    share.create();
    EXPECT_EQ(SocialShareWrapper::instance, &share);
    EXPECT_TRUE(share.ready());
    // The whole journal is compared, so create() may make no SDK call besides this one.
    EXPECT_EQ(sdk->calls(), (test::Journal{"socialSdk.init 381902574610385,"}));

    // A device without the SDK keeps the wrapper, not ready.
    auto unsupported = std::make_shared<test::FakeSocialSdk>();
    unsupported->deviceSupports = false;
    SocialShareWrapper other(unsupported);
    other.create();
    // The latest wrapper created takes over the static pointer, even while the earlier one is
    // still alive.
    EXPECT_EQ(SocialShareWrapper::instance, &other);
    EXPECT_FALSE(other.ready());
    other.postOnWall();
    other.inviteFriend();
    EXPECT_TRUE(unsupported->calls().empty());
}

TEST_F(SocialShareTest, ARequestWhileLoggedOutWaitsForTheLogin) {
    SocialShareWrapper share(sdk);
    share.create();
    rt::LogCapture log;
    share.inviteFriend();
    // The request is remembered by name until the login event arrives.
    EXPECT_EQ(share.nextAction(), "inviteFriend");
    EXPECT_EQ(sdk->calls().back(),
              "socialSdk.authenticate user_likes,publish_actions,publish_stream");
    EXPECT_TRUE(dialogs().empty());
    pump();
    EXPECT_TRUE(share.userLoggedIn());
    EXPECT_EQ(dialogs(),
              (test::Journal{"socialSdk.requestDialog Try out this great game!,Wispmeadow"}));
    for (const char* line :
         {"[DEBUG] Invite friend called", "[DEBUG] Not authenticated, calling authenticate.!",
          "[DEBUG] Facebook event:loggedIn"})
        EXPECT_TRUE(log.contains(line)) << line;
    // Logged in, a request shows at once.
    share.postOnWall();
    EXPECT_EQ(dialogs().size(), 2u);
}

TEST_F(SocialShareTest, ACancelledLoginKeepsThePostForALaterOne) {
    SocialShareWrapper share(sdk);
    share.create();
    sdk->loginAnswer = ISocialSdk::LOGIN_CANCELLED;
    share.postOnWall();
    pump();
    EXPECT_FALSE(share.userLoggedIn());
    EXPECT_TRUE(dialogs().empty());
    // Stands for a login that succeeds later, without a new request from the player.
    sdk->send(ISocialSdk::LOGGED_IN);
    pump();
    ASSERT_EQ(dialogs().size(), 1u);
    // rfind from position 0 is a prefix test: it yields 0 when the entry starts with this text.
    EXPECT_EQ(dialogs()[0].rfind("socialSdk.feedDialog Wispmeadow: a hidden-object journey,", 0),
              0u);
    // The pending post runs again at each new login, and only once per login.
    sdk->send(ISocialSdk::LOGGED_OUT);
    pump();
    EXPECT_FALSE(share.userLoggedIn());
    sdk->send(ISocialSdk::LOGGED_IN);
    // A second login event without a logout between them counts as the same login, so the total
    // goes from one dialog to two, not three.
    sdk->send(ISocialSdk::LOGGED_IN);
    pump();
    EXPECT_EQ(dialogs().size(), 2u);
}

TEST_F(SocialShareTest, AnAuthenticatedPlayerIsLoggedInAtOnceAndThePostComesFromSettings) {
    load({{"socialShortTitle", "Meadow"},
          {"socialLink", "https://example.org/game"},
          {"socialPicture", "https://example.org/p.png"}});
    // Set before the post is asked for, so it shows without an authenticate call or a turn of the
    // loop.
    sdk->loggedIn = true;
    SocialShareWrapper share(sdk);
    share.create();
    rt::LogCapture log;
    share.postOnWall();
    EXPECT_TRUE(log.contains("[DEBUG] Already Authenticated!"));
    // "Meadow", the link and the picture are the values loaded above; the other texts weren't set
    // by this test.
    EXPECT_EQ(dialogs(),
              (test::Journal{"socialSdk.feedDialog Wispmeadow: a hidden-object journey,Find what "
                             "the meadow hides,Meadow,Search enchanted scenes for hidden treasures "
                             "before the wisps fade.,https://example.org/game,"
                             "https://example.org/p.png"}));
}

}  // namespace
}  // namespace host
