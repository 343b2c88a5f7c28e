/*
 * Checks how a context name selects a platform, a link handler and a store address prefix, how the
 * direct links document is read for that platform, and which address a purchase request opens.
 * Before each test the fixture loads one set of server settings, writes the links document to the
 * application directory and starts the statistics API. The document is read on later turns of the
 * loop, so a test that needs its links waits for directLinksSettled() before it looks. Purchase
 * tests then put a recorder in place of the context's urlHandler and compare what it was handed.
 */
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/NabiURLHandler.h"
#include "host/vtgamewrapper/NookURLHandler.h"
#include "host/vtgamewrapper/PlatformType.h"
#include "host/vtgamewrapper/SnappCloudURLHandler.h"
#include "host/vtgamewrapper/StandardURLHandler.h"
#include "host/vtgamewrapper/iOSURLHandler.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

// Records the links handed to it instead of opening them.
class RecordingHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override { links.push_back(url.toString()); }
    std::vector<std::string> links;
};

// The package com.example.one stands under every store with a different address, so reading the
// wrong element shows up as a wrong link. The amazon element also lists the name with "air." in
// front, which tells an exact match from the prefixed fallback.
const char* const LINKS =
    "<directLinks>"
    "<amazon><link name=\"com.example.one\" uri=\"http://amazon.example/one\"/>"
    "<link name=\"air.com.example.one\" uri=\"http://amazon.example/air-one\"/></amazon>"
    "<googleplay><link name=\"com.example.one\" uri=\"https://play.example/one?id=1\"/>"
    "<link name=\"com.example.two\" uri=\"market://details\"/></googleplay>"
    "<nook><link name=\"com.example.one\" uri=\"nookdetails://2940043\"/></nook>"
    "<ark><link name=\"com.example.one\" uri=\"http://ark.example/one\"/></ark>"
    "</directLinks>";

class AppContextTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        load({{SettingKey::AMAZON_STORE_HOST, "amazon.example"},
              {SettingKey::GOOGLE_PLAY_HOST, "play.example"},
              {SettingKey::OPERA_STORE_HOST, "opera.example"},
              {SettingKey::SYNAPSY_DOWNLOAD_HOST, "dl.example/"},
              {SettingKey::MORE_GAMES_SERVER, "https://more.example"},
              {SettingKey::MAKER_WEB_SERVER, "https://web.example/"}},
             "com.example.game");
        appDir.write(AppContext::DIRECT_LINKS_FILE, LINKS);
        // Gives the statistics requests an answer, so that the purchase test can count them at the
        // server.
        server.route("/api/logStat", 200, "{}");
        VTGameDataAPI::init("com.example.game", "DEV-1", "amazon");
    }
    // Turns the loop until the links document has been read or has failed, after which directLinks
    // no longer changes. A timeout is reported as a failure, but the context is still returned and
    // the test goes on.
    std::shared_ptr<AppContext> settled(const std::optional<std::string>& name) {
        auto c = AppContext::forName(name).context;
        EXPECT_TRUE(rt::test::pumpUntil([&] { return c->directLinksSettled(); }));
        return c;
    }
    // Replaces the handler that forName() chose, so it has to be called before the purchase
    // request whose link is to be caught.
    std::shared_ptr<RecordingHandler> record(AppContext& c) {
        auto r = std::make_shared<RecordingHandler>();
        c.urlHandler = r;
        return r;
    }
};

// Names and platforms are not one to one. "nookhub" shares platform 0 with "nook", "appebee" takes
// googleplay's 6, and "mobiroo" takes ark's 7 but, unlike "ark", keeps more games on. The match is
// case-sensitive: "Desktop" misses "desktop" and lands in the same fallback as no name at all,
// which differs from the real desktop context just in its debug line.
TEST_F(AppContextTest, EachContextNameGivesItsPlatformHandlerAndStore) {
    enum class H { Standard, Nook, Nabi, Snapp, Ios };
    struct Case {
        std::optional<std::string> name;
        std::int32_t platform;
        const char* platformName;
        H handler;
        // "NA" marks a context that has no address to put a package name behind.
        const char* prefix;
        bool moreGames, testing, referrer;
        // Compared letter for letter, so the spelling here has to follow the text that forName()
        // returns.
        const char* debugLine;
    } cases[] = {
        {"nook", 0, "nook", H::Nook, "NA", true, false, false, "Nook Context"},
        {"nookhub", 0, "nook", H::Nook, "NA", true, false, false, "NookHub Context"},
        {"amazon", 1, "amazon", H::Standard, "http://amazon.example/gp/mas/dl/android?p=", true,
         false, false, "Amazon Context"},
        {"appworld", 4, "appworld", H::Standard, "NA", true, false, false, "AppWorld Context"},
        {"nabi", 5, "nabi", H::Nabi, "NA", true, false, false, "Nabi Context"},
        {"googleplay", 6, "googleplay", H::Standard,
         "https://play.example/store/apps/details?id=", true, false, true, "Google Context"},
        {"tstore", 12, "tstore", H::Standard, "NA", true, false, false, "tStore Context"},
        {"appebee", 6, "googleplay", H::Standard, "https://play.example/store/apps/details?id=",
         true, false, true, "appebee Context"},
        {"ark", 7, "ark", H::Standard, "NA", false, false, false, "Ark Context"},
        {"meep", 10, "meep", H::Standard, "meepstore://details?id=", true, false, false,
         "Meep Context"},
        {"mobil8", 15, "mobile8", H::Standard, "NA", false, false, false, "Mobil8 Context"},
        {"opera", 16, "opera", H::Standard, "http://opera.example/en_ua/?package=", true, false,
         false, "Opera Context"},
        {"synapsy", 13, "synapsy", H::Standard, "http://dl.example/kplmobile/apk/", true, false,
         false, "Synapsy"},
        {"mobiroo", 7, "ark", H::Standard, "NA", true, false, false, "Ark Context"},
        {"samsung", 3, "samsung", H::Standard, "NA", true, false, false, "Samsung Context"},
        {"desktop", 2, "desktop", H::Standard, "http://amazon.example/gp/mas/dl/android?p=", true,
         true, false, "Desktop Context"},
        {"snappcloud", 8, "snappcloud", H::Snapp, "NA", true, false, false,
         "SnappCloud Context Created"},
        {"ios", 9, "ios", H::Ios, "NA", true, false, false, "iOS Context Created"},
        {"Desktop", 2, "desktop", H::Standard, "http://amazon.example/gp/mas/dl/android?p=", true,
         true, false, "Unkown Context"},
        {std::nullopt, 2, "desktop", H::Standard, "http://amazon.example/gp/mas/dl/android?p=",
         true, true, false, "Unkown Context"},
    };
    for (const auto& c : cases) {
        std::string label = c.name.value_or("(none)");
        auto choice = AppContext::forName(c.name);
        const AppContext& ctx = *choice.context;
        EXPECT_EQ(choice.debugLine, c.debugLine) << label;
        EXPECT_EQ(ctx.platform, c.platform) << label;
        EXPECT_EQ(ctx.getPlatformName(), c.platformName) << label;
        IURLHandler* h = ctx.urlHandler.get();
        bool rightHandler = false;
        // The cast gives null for a handler of another type, or for no handler, and null turns
        // into false. One wrong type therefore fails the expectation below with the context's
        // label.
        switch (c.handler) {
            case H::Standard: rightHandler = dynamic_cast<StandardURLHandler*>(h); break;
            case H::Nook: rightHandler = dynamic_cast<NookURLHandler*>(h); break;
            case H::Nabi: rightHandler = dynamic_cast<NabiURLHandler*>(h); break;
            case H::Snapp: rightHandler = dynamic_cast<SnappCloudURLHandler*>(h); break;
            case H::Ios: rightHandler = dynamic_cast<iOSURLHandler*>(h); break;
        }
        EXPECT_TRUE(rightHandler) << label;
        EXPECT_EQ(ctx.defaultDirectLink, c.prefix) << label;
        EXPECT_EQ(ctx.useMoreGames, c.moreGames) << label;
        EXPECT_EQ(ctx.testing, c.testing) << label;
        EXPECT_EQ(ctx.addsReferrer(), c.referrer) << label;
        // Both advert addresses are built from the platform name and not from the context name:
        // "appebee" asks for ?d=googleplay and reads ads/adverts-googleplay.xml.
        EXPECT_EQ(ctx.inGameAdURL, std::string("https://web.example/selector/ads/?d=") + c.platformName)
            << label;
        EXPECT_EQ(ctx.localAdURL, std::string("ads/adverts-") + c.platformName + ".xml") << label;
        EXPECT_EQ(ctx.moreGamesBaseURL, "https://more.example/") << label;
        EXPECT_EQ(ctx.yOffset, 0);
        EXPECT_FALSE(ctx.wrapperTapToResume || ctx.skipSplash || ctx.developer);
    }
    // Codes 11 and 14 have names of their own although the contexts called mobiroo and appebee
    // report 7 and 6. The values 17 and -1 lie just outside the named range at either end.
    EXPECT_EQ(PlatformType::platformToString(11), "mobiroo");
    EXPECT_EQ(PlatformType::platformToString(14), "appebee");
    EXPECT_EQ(PlatformType::platformToString(17), "unknown");
    EXPECT_EQ(PlatformType::platformToString(-1), "unknown");
}

TEST_F(AppContextTest, WithoutServerSettingsNoAddressIsMadeUp) {
    // Loading an empty descriptor drops the hosts that SetUp gave. The prefix then has to become
    // "NA" and the other two addresses empty, instead of an address with a path but no host.
    ALSettings::loadXML(test::descriptor({}));
    auto c = AppContext::forName("amazon").context;
    EXPECT_EQ(c->defaultDirectLink, "NA");
    EXPECT_EQ(c->inGameAdURL, "");
    EXPECT_EQ(c->moreGamesBaseURL, "");
}

// The platform decides which element is read, so "nookhub" reads nook, "mobiroo" reads ark and
// "appebee" reads googleplay. Google links also gain a referrer naming the running game, with its
// equals sign encoded as %3D. There is no ios element, and that context still settles, with an
// empty list.
TEST_F(AppContextTest, DirectLinksComeFromThePlatformsElement) {
    struct Case {
        const char* ctx;
        std::vector<std::pair<std::string, std::string>> links;
    } cases[] = {
        {"amazon",
         {{"com.example.one", "http://amazon.example/one"},
          {"air.com.example.one", "http://amazon.example/air-one"}}},
        {"nookhub", {{"com.example.one", "nookdetails://2940043"}}},
        {"mobiroo", {{"com.example.one", "http://ark.example/one"}}},
        {"appebee",
         {{"com.example.one", "https://play.example/one?id=1&referrer=utm_source%3Dcom.example.game"},
          {"com.example.two", "market://details&referrer=utm_source%3Dcom.example.game"}}},
        {"ios", {}},
    };
    for (const auto& c : cases) {
        auto ctx = settled(c.ctx);
        std::vector<std::pair<std::string, std::string>> got;
        // The pairs are compared in document order, so a reader that sorted or merged the links
        // would fail here.
        for (const auto& l : ctx->directLinks) got.emplace_back(l.packageName, l.url);
        EXPECT_EQ(got, c.links) << c.ctx;
    }
}

TEST_F(AppContextTest, BrokenOrMissingDocumentsLeaveWhatWasRead) {
    // The messages expected below are debug lines, so debugging is switched on before a context is
    // made.
    VTGameWrapper::setDebugEnabled(true);
    {
        // The text breaks off inside the closing desktop tag, after two complete link elements.
        // Both links have to survive the parse error.
        appDir.write(AppContext::DIRECT_LINKS_FILE,
                     "<directLinks><desktop><link name=\"a\" uri=\"http://x/a\"/>"
                     "<link name=\"b\" uri=\"http://x/b\"/></desktop");
        // The capture has to exist before the context is made, because the failure is logged while
        // the links settle.
        rt::LogCapture log;
        auto ctx = settled("desktop");
        ASSERT_EQ(ctx->directLinks.size(), 2u);
        EXPECT_EQ(ctx->directLinks[1].url, "http://x/b");
        EXPECT_TRUE(log.contains("[DEBUG] Could not parse direct link xml data."));
    }
    {
        // With the file gone the load itself fails, which is logged with a different line from a
        // parse error and leaves the list empty.
        std::filesystem::remove(appDir / AppContext::DIRECT_LINKS_FILE);
        rt::LogCapture log;
        auto ctx = settled("desktop");
        EXPECT_TRUE(ctx->directLinks.empty());
        EXPECT_TRUE(log.contains("[DEBUG] Error loading direct link XML."));
    }
}

// A package with a direct link opens that link. Otherwise the name goes behind the prefix, and on
// amazon a name starting with lower-case "com." first gets "air.": com.example.new opens
// ...?p=air.com.example.new. Names starting with "air.com.", "org." or "Com." are passed on as
// they are.
TEST_F(AppContextTest, StorePagesUseTheDirectLinkOrThePrefix) {
    struct Case {
        const char* ctx;
        const char* packageId;
        std::vector<std::string> opened;
        bool counted;
    } cases[] = {
        {"amazon", "com.example.one", {"http://amazon.example/one"}, true},
        {"amazon", "air.com.example.one", {"http://amazon.example/air-one"}, true},
        {"amazon", "com.example.new", {"http://amazon.example/gp/mas/dl/android?p=air.com.example.new"}, false},
        {"amazon", "air.com.example.new", {"http://amazon.example/gp/mas/dl/android?p=air.com.example.new"}, false},
        {"amazon", "org.example.new", {"http://amazon.example/gp/mas/dl/android?p=org.example.new"}, false},
        {"amazon", "Com.example.new", {"http://amazon.example/gp/mas/dl/android?p=Com.example.new"}, false},
        {"googleplay", "com.example.one",
         {"https://play.example/one?id=1&referrer=utm_source%3Dcom.example.game"}, true},
        {"nook", "com.example.one", {"nookdetails://2940043"}, true},
        {"nook", "com.example.new", {}, false},  // no prefix: nothing opens
    };
    for (const auto& c : cases) {
        auto ctx = settled(c.ctx);
        auto rec = record(*ctx);
        rt::LogCapture log;
        bool moreGames = false;
        // The callback must stay unused for these contexts, even for nook, where there is neither
        // a link nor a prefix and nothing opens.
        ctx->openAppPurchasePage(c.packageId, [&] { moreGames = true; });
        EXPECT_EQ(rec->links, c.opened) << c.ctx << " " << c.packageId;
        EXPECT_FALSE(moreGames);
        // The line is logged whenever the direct link is missing, also when the prefix still
        // produces a page to open.
        EXPECT_EQ(log.contains("Unable to determine link URL"), !c.counted) << c.packageId;
    }
    // Only the direct links count as statistic 7.
    auto seen = requests(4);
    int sevens = 0;
    // Matching up to "&data=" keeps a longer number such as 70 from counting as 7. The four
    // expected requests are the table rows marked as counted: two for amazon, one for googleplay
    // and one for nook.
    for (const auto& t : seen) sevens += t.find("stat=7&data=") != std::string::npos;
    EXPECT_EQ(sevens, 4);
    // Further turns give a surplus request the chance to arrive before the total is compared.
    pumpTurns();
    EXPECT_EQ(server.seen().size(), 4u);
}

TEST_F(AppContextTest, EarlyRequestsAndLocalContextsTakeTheirFallbacks) {
    // No turn of the loop runs between making the context and asking for the page, so the direct
    // link for this package is not yet known and the prefix has to serve.
    auto ctx = AppContext::forName("amazon").context;
    auto rec = record(*ctx);
    ctx->openAppPurchasePage("com.example.one", nullptr);  // the document has not arrived
    EXPECT_EQ(rec->links,
              std::vector<std::string>{"http://amazon.example/gp/mas/dl/android?p=air.com.example.one"});

    // These two contexts have more games switched off and no prefix. They ignore the ark link in
    // the document and run the callback once per request, and a null callback has to be accepted.
    for (const char* name : {"ark", "mobil8"}) {
        auto local = settled(name);
        auto r = record(*local);
        int shown = 0;
        local->openAppPurchasePage("com.example.one", [&] { ++shown; });
        EXPECT_EQ(shown, 1) << name;
        EXPECT_TRUE(r->links.empty()) << name;
        local->openAppPurchasePage("com.example.one", nullptr);  // no page yet: nothing at all
        EXPECT_TRUE(r->links.empty()) << name;
    }
}

}  // namespace
}  // namespace host
