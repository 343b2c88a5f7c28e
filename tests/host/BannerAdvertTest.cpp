/*
 * Runs the banner area against a loopback web server and a packaged list, checking which list is
 * read, which advert shows, what a tap hands on and what is counted. A test calls start() first,
 * because the context, stage and area are made there, and then sets up the lists before
 * loadAndShowAd(). The list, the rotator and the pictures come one after another on later turns,
 * so most checks follow settle() or a few explicit turns. Lists and remote pictures come from the
 * maker server, while statistics go to the base fixture's own server.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/IURLHandler.h"
#include "host/vtgamewrapper/adservices/InGameAd.h"
#include "runtime/display/Stage.h"
#include "tests/host/AdvertPictures.h"
#include "tests/host/HostFixture.h"
#include "tests/runtime/support/LoopbackPort.h"

namespace host::test {
namespace {

// Joins protocol and rest with a bar, so a test can see where the link was split. A link without a
// protocol is recorded with the bar in front.
class RecordingHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override {
        links.push_back((url.protocol ? *url.protocol + "|" : "|") + url.rest);
    }
    std::vector<std::string> links;
};

// Ids and addresses go into the XML as they are, so they must not hold quotes or ampersands.
std::string list(const std::vector<std::pair<std::string, std::string>>& adverts) {
    std::string xml = "<adverts>";
    for (const auto& [id, picture] : adverts)
        xml += "<advert id=\"" + id + "\" imageUrl=\"" + picture + "\" link=\"https://x/" + id +
               "\"/>";
    return xml + "</adverts>";
}

// A banner area over a stage whose bottom child stands for the game, with
// the maker's web server on the loopback and a packaged local list.
class BannerAdvertTest : public HostFixture {
protected:
    void start(Settings settings = {}, int width = 600, int height = 1024) {
        // Added to the settings before they are loaded, because the context made further down
        // builds its list address from them.
        settings.emplace_back(SettingKey::MAKER_WEB_SERVER, maker->url(""));
        load(settings);
        VTGameDataAPI::init("com.example.game", "DEV", "googleplay", false);
        // A square stage counts as portrait, since the width has to be greater than the height for
        // landscape.
        VTGameWrapper::ORIENTATION = width > height ? "landscape" : "portrait";
        ctx = AppContext::googlePlayContext();
        if (ALSettings::isTrue(SettingKey::LOC)) ctx->useMoreGames = false;
        ctx->urlHandler = handler;
        stage = rt::Stage::create(width, height);
        stage->addChild(std::make_shared<rt::Sprite>());  // the game
        stage->addChild(std::make_shared<rt::Sprite>());  // something over it
        area = std::make_shared<InGameAd>(stage, ctx, "com.example.game");
        // Switches the advert unit off, so that the area reads lists. The test for the unit
        // switches it on again after start().
        area->useCPMstar = false;
        area->log = [this](const std::string& m, std::int32_t) { log.push_back(m); };
    }
    // The path comes from the context, so start() has to run first.
    void localList(const std::string& xml) { appDir.write(ctx->localAdURL, xml); }
    // The route is matched on the path alone; the query with platform and game is checked
    // separately through makerTargets().
    void remoteList(int status, const std::string& body) {
        maker->route("/selector/ads/", status, body);
    }
    // Turns until the area has its rotator and its pictures.
    void settle() {
        // The result is not checked here. If a picture does not arrive, the wait ends at its limit
        // and the test's own expectations report it.
        rt::test::pumpUntil([&] {
            if (!area->adRotator() || !area->adRotator()->currentAdvert()) return false;
            return area->adRotator()->currentAdvert()->loader()->content() != nullptr;
        });
        pumpTurns(5);
    }
    std::vector<std::string> makerTargets() const {
        std::vector<std::string> out;
        for (const auto& s : maker->seen()) out.push_back(s.target);
        return out;
    }
    // Lets queued requests go out and waits until none is pending before it counts, so a late
    // request is not missed.
    int stats(int stat) {
        pumpTurns(5);
        rt::test::pumpUntil([] { return rt::Http::pending() == 0; });
        int n = 0;
        for (const auto& s : server.seen())
            if (s.target.find("stat=" + std::to_string(stat)) != std::string::npos) ++n;
        return n;
    }
    // Empty while there is no rotator, and also when the rotator has no current advert, as after a
    // shutdown.
    std::string shownId() const {
        if (!area->adRotator() || !area->adRotator()->currentAdvert()) return "";
        return area->adRotator()->currentAdvert()->id();
    }
    int count(const std::string& line) const {
        return int(std::count(log.begin(), log.end(), line));
    }

    // Held by pointer so that a test can put in a fresh server, with an empty request list, for
    // each of its cases.
    std::unique_ptr<rt::test::HttpTestServer> maker = std::make_unique<rt::test::HttpTestServer>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::shared_ptr<AppContext> ctx;
    rt::StagePtr stage;
    std::shared_ptr<InGameAd> area;
    std::vector<std::string> log;
};

TEST_F(BannerAdvertTest, ThreeAdvertsRotateInOrderAndWrap) {
    // Adverts 1 and 3 use the packaged picture and advert 2 a remote one. The request list at the
    // end has /b.png once although advert 2 is shown twice, so its picture is not fetched again.
    appDir.write("ads/a.png", pngOf(300, 250));
    maker->route("/b.png", 200, pngOf(300, 250, 0xFF00FF00));
    start();
    remoteList(200, list({{"1", "ads/a.png"}, {"2", maker->url("/b.png")}, {"3", "ads/a.png"}}));
    area->loadAndShowAd(10, 20);
    EXPECT_TRUE(area->visible());
    settle();
    ASSERT_TRUE(area->adContainer());
    // Index 1 lies between the two sprites from start(): above the game and below whatever covers
    // it.
    EXPECT_EQ(stage->getChildIndex(area->adContainer()), 1);
    EXPECT_EQ(area->adContainer()->x(), 10);
    EXPECT_EQ(area->adContainer()->y(), 20);
    EXPECT_EQ(shownId(), "1");
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        area->showNextAd();
        seen.push_back(shownId());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "3", "1", "2"}));
    // The loop ended on advert 2, so two steps back go to 1 and then past the start to 3.
    area->adRotator()->previousAdvert();
    area->adRotator()->previousAdvert();
    EXPECT_EQ(shownId(), "3");  // wraps backwards too
    // The rotator holds just the current advert; moving on replaces the child and does not stack
    // another.
    EXPECT_EQ(area->adRotator()->numChildren(), 1);
    EXPECT_EQ(count(InGameAd::LOADED), 1);
    EXPECT_EQ(count(InGameAd::CREATING_ROTATOR), 1);
    EXPECT_EQ(count("showingAd"), 1);
    EXPECT_EQ(stats(9), 1);  // once per list, not per advert
    EXPECT_EQ(makerTargets(), (std::vector<std::string>{
                                  "/selector/ads/?d=googleplay&g=com.example.game", "/b.png"}));
}

// The local list is read when the remote one is empty, cannot be parsed or fails with a server
// error, and straight away with the LOC setting, when the server gets no request at all. Only the
// HTTP error logs the server-failed line. The override replaces the game in the query and is
// percent-encoded, so "other game" is sent as other%20game.
TEST_F(BannerAdvertTest, WhichListIsReadAndWhatShows) {
    struct Case {
        const char* what;
        Settings settings;
        int status;
        std::string remote;  // "" with status 0: no route
        std::string local;   // "" : no local list
        std::vector<std::string> targets;
        std::string shown;
        int serverFailedLines;
    };
    const std::string one = list({{"7", "ads/a.png"}});
    const std::string local = list({{"L", "ads/a.png"}});
    const std::string remote = "/selector/ads/?d=googleplay&g=com.example.game";
    const Case cases[] = {
        {"one advert", {}, 200, one, local, {remote}, "7", 0},
        {"empty remote list reads the local one", {}, 200, "<adverts/>", local, {remote}, "L", 0},
        {"an error page counts as empty", {}, 200, "<html>oops", local, {remote}, "L", 0},
        {"server error", {}, 500, "", local, {remote}, "L", 1},
        {"server error, no local list", {}, 500, "", "", {remote}, "", 1},
        {"empty local list", {}, 200, "<adverts/>", "<adverts/>", {remote}, "", 0},
        {"override names the game",
         {{SettingKey::OVR, "other game"}},
         200,
         one,
         local,
         {"/selector/ads/?d=googleplay&g=other%20game"},
         "7",
         0},
        {"local only", {{SettingKey::LOC, "true"}}, 200, one, local, {}, "L", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to come before start(), which writes this server's address into the settings.
        maker = std::make_unique<rt::test::HttpTestServer>();
        appDir.write("ads/a.png", pngOf(300, 250));
        start(c.settings);
        if (c.status) remoteList(c.status, c.remote);
        // Removes any list already at this path, so that a case without a local list really has
        // none.
        std::filesystem::remove(appDir / ctx->localAdURL);
        if (!c.local.empty()) localList(c.local);
        area->loadAndShowAd(0, 0);
        if (c.shown.empty()) {
            // settle() would wait in vain for an advert here. Instead the request is sent, its
            // reply awaited, and a few more turns let the area act on the reply and try the local
            // list.
            pumpTurns(10);
            rt::test::pumpUntil([] { return rt::Http::pending() == 0; });
            pumpTurns(10);
        } else {
            settle();
        }
        EXPECT_EQ(makerTargets(), c.targets);
        EXPECT_EQ(shownId(), c.shown);
        EXPECT_EQ(count(std::string(InGameAd::SERVER_FAILED) + "HTTP status 500"),
                  c.serverFailedLines);
        // With nothing to show, the container exists but stays off the stage.
        EXPECT_EQ(area->adContainer()->parent() == stage.get(), !c.shown.empty());
        // The log lives in this fixture and is not reset by the base class, so it is emptied by
        // hand to keep the counts per case. The area is let go before the base fixture is taken
        // down.
        log.clear();
        area.reset();
        HostFixture::TearDown();
        HostFixture::SetUp();
    }
}

TEST_F(BannerAdvertTest, ATapCountsTheFollowAndHandsTheWholeLinkOn) {
    start();
    remoteList(200,
               "<adverts><advert id=\"42\" imageUrl=\"ads/a.png\" "
               "link=\"market://details?id=x://y\"/></adverts>");
    appDir.write("ads/a.png", pngOf(300, 250));
    area->loadAndShowAd(0, 0);
    settle();
    // The picture is 300 by 250 with its corner at 0,0, so this point lies on the advert.
    stage->tap(100, 100);
    EXPECT_EQ(handler->links, (std::vector<std::string>{"market|details?id=x://y"}));
    EXPECT_EQ(stats(5), 1);
    // The count above does not look at the data, so the advert's id is checked here on its own.
    bool withData = false;
    for (const auto& s : server.seen())
        if (s.target.find("stat=5&data=42") != std::string::npos) withData = true;
    EXPECT_TRUE(withData);
    EXPECT_TRUE(area->adRotator()->currentAdvert()->useHandCursor());
}

TEST_F(BannerAdvertTest, PicturesAreScaledByTheSettingAndOnlyFromSafeAddresses) {
    appDir.write("ads/a.png", pngOf(300, 250));
    // The setting scales the loader: a picture 300 wide at 0.5 measures 150 on the stage.
    start({{SettingKey::ADS, "0.5"}});
    remoteList(200, list({{"1", "ads/a.png"}, {"2", "../a.png"}, {"3", "file:///etc/passwd"}}));
    area->loadAndShowAd(0, 0);
    settle();
    const auto& advert = area->adRotator()->currentAdvert();
    EXPECT_EQ(advert->loader()->scaleX(), 0.5);
    EXPECT_EQ(advert->getBounds(stage.get()).width, 150);
    // The second address climbs out of the package and the third is a file address. Both adverts
    // keep their place in the rotation, but their loaders stay without content.
    for (int i = 0; i < 2; ++i) {
        area->showNextAd();
        pumpTurns(5);
        EXPECT_EQ(area->adRotator()->currentAdvert()->loader()->content(), nullptr);
    }
}

// The stage of 2048 by 1200 is twice 1024 by 600. With noScaleForced the point 100,50 therefore
// lands at 200,100 and the container is scaled by 2, while plain noScale leaves both alone.
TEST_F(BannerAdvertTest, ForcedNoScaleMapsDesignCoordinatesToTheStage) {
    struct Case {
        const char* stg;
        double x, y, scale;
    };
    for (const Case& c : {Case{"noScaleForced", 200, 100, 2}, Case{"noScale", 100, 50, 1}}) {
        SCOPED_TRACE(c.stg);
        start({{SettingKey::STG, c.stg}, {SettingKey::LOC, "true"}}, 2048, 1200);
        // No local list is written, and none is needed: the container is placed and scaled by this
        // call, before an advert is known.
        area->loadAndShowAd(100, 50);
        EXPECT_EQ(area->adContainer()->x(), c.x);
        EXPECT_EQ(area->adContainer()->y(), c.y);
        EXPECT_EQ(area->adContainer()->scaleX(), c.scale);
        EXPECT_EQ(area->adContainer()->scaleY(), c.scale);
        area.reset();
        HostFixture::TearDown();
        HostFixture::SetUp();
    }
}

TEST_F(BannerAdvertTest, ShutdownBeforeLoadLeavesItUsableAndALateReplyIsIgnored) {
    appDir.write("ads/a.png", pngOf(300, 250));
    start();
    remoteList(200, list({{"1", "ads/a.png"}}));
    // Before anything is loaded there is nothing to shut down, so the area does not count as
    // disposed and can still be used.
    area->shutdownAd();
    EXPECT_FALSE(area->disposed());
    area->loadAndShowAd(0, 0);
    settle();
    EXPECT_EQ(shownId(), "1");
    // A second area shut down while its list is on its way.
    auto second = std::make_shared<InGameAd>(stage, ctx, "com.example.game");
    second->useCPMstar = false;
    second->loadAndShowAd(0, 0);
    // The list request is already out at this point. Its reply must not build a rotator for a
    // disposed area, and later calls to show or load must not create a container.
    second->shutdownAd();
    EXPECT_TRUE(second->disposed());
    EXPECT_FALSE(second->visible());
    pumpTurns(10);
    rt::test::pumpUntil([] { return rt::Http::pending() == 0; });
    pumpTurns(5);
    EXPECT_EQ(second->adRotator(), nullptr);
    second->showAd();
    second->loadAndShowAd(0, 0);
    EXPECT_EQ(second->adContainer(), nullptr);
    // The first area goes down with its rotator.
    auto container = area->adContainer();
    area->shutdownAd();
    EXPECT_EQ(container->parent(), nullptr);
    EXPECT_EQ(area->adRotator()->parent(), nullptr);
    EXPECT_EQ(area->adRotator()->currentAdvert(), nullptr);
    // The rotator is empty by now; the call has to return without an advert to move to.
    area->showNextAd();
}

TEST_F(BannerAdvertTest, HideAndShowMoveTheAreaOnAndOffTheStage) {
    appDir.write("ads/a.png", pngOf(300, 250));
    start();
    remoteList(200, list({{"1", "ads/a.png"}}));
    area->loadAndShowAd(0, 0);
    // The list still arrives and the rotator is still built, but the area stays off the stage and
    // statistic 9 waits until it is first shown.
    area->hideAd();  // before the list arrives
    pumpTurns(10);
    rt::test::pumpUntil([&] { return area->adRotator() != nullptr; });
    pumpTurns(5);
    EXPECT_EQ(area->adContainer()->parent(), nullptr);
    EXPECT_EQ(count("hidingAd"), 0);  // it was never on the stage
    EXPECT_EQ(stats(9), 0);
    area->showAd();
    EXPECT_EQ(stage->getChildIndex(area->adContainer()), 1);
    EXPECT_EQ(stats(9), 1);
    area->hideAd();
    EXPECT_EQ(area->adContainer()->parent(), nullptr);
    EXPECT_EQ(count("hidingAd"), 1);
    area->showAd();
    // A repeated call must not add the container twice: the stage keeps three children, the two
    // sprites from start() and the area. Showing the same list again is not counted again either.
    area->showAd();
    EXPECT_EQ(stage->getChildIndex(area->adContainer()), 1);
    EXPECT_EQ(stage->numChildren(), 3);
    EXPECT_EQ(stats(9), 1);
}

TEST_F(BannerAdvertTest, TheAdvertUnitStandsInForTheListAtOnce) {
    // A unit address that hears the request and never answers.
    rt::test::LoopbackPort unit(rt::test::LoopbackPort::Mode::Silent);
    start({{SettingKey::ADVERT_UNIT_ADDRESS, unit.url("https", "/unit")}});
    // Overrides what start() set, and has to do so before loading, when the area chooses between
    // unit and list.
    area->useCPMstar = true;
    area->loadAndShowAd(5, 6);
    ASSERT_TRUE(area->adContainer());
    EXPECT_EQ(stage->getChildIndex(area->adContainer()), 1);
    EXPECT_EQ(area->adContainer()->numChildren(), 1);
    auto unitShown = std::dynamic_pointer_cast<rt::AdvertUnit>(area->adContainer()->getChildAt(0));
    EXPECT_TRUE(unitShown);
    // The silent port leaves the unit's request open, so it stays pending until the area is shut
    // down.
    EXPECT_EQ(rt::Http::pending(), 1u);
    // With the unit in place there is no rotator, so this must do nothing and must not create one.
    area->showNextAd();
    EXPECT_EQ(area->adRotator(), nullptr);
    pumpTurns(5);
    EXPECT_TRUE(maker->seen().empty());
    area->shutdownAd();
    // Drops from one to zero without any reply, so the shutdown itself ended the unit's request.
    EXPECT_EQ(rt::Http::pending(), 0u);
}

}  // namespace
}  // namespace host::test
