/*
 * Sends advert commands from a game to the wrapper and checks which adverts come up and which
 * requests reach two loopback servers. Banner commands fetch a list from the maker's server and
 * rotate through it, while full-screen requests go to the partner's. The HostAdverts object is
 * shared between the test and the wrapper, so a test can look at the banner the wrapper is
 * driving. Lists and pictures arrive over several loop turns, so a test must pump the loop before
 * it looks at them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/vtgamewrapper/adservices/HostAdverts.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/Renderer.h"
#include "tests/host/AdvertPictures.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

// The game's advert commands through the game wrapper to this build's
// adverts, on the desktop, with the maker's and the partner's servers on
// the loopback.
class HostedAdvertsTest : public HostingFixture {
protected:
    // The servers are members and already exist when this runs, so their own URLs can go into the
    // settings that load installs.
    void SetUp() override {
        HostingFixture::SetUp();
        maker.route("/selector/ads/", 200,
                    "<adverts><advert id=\"1\" imageUrl=\"ads/a.png\" link=\"https://x/1\"/>"
                    "<advert id=\"2\" imageUrl=\"ads/b.png\" link=\"https://x/2\"/></adverts>");
        partner.route("/fullscreen_ad0", 200, R"({"link":"","image":""})");
        // The two pictures have the names used in the list above and are written to the
        // application folder.
        appDir.write("ads/a.png", pngOf(300, 250, 0xFFFF0000));
        appDir.write("ads/b.png", pngOf(300, 250, 0xFF00FF00));
        load({{SettingKey::MAKER_WEB_SERVER, maker.url("")},
              {SettingKey::PARTNER_AD_SERVER, partner.url("")}});
        ctx = AppContext::desktopContext();
        VTGameWrapper::ORIENTATION = "portrait";
        // The wrapper gets the same object the tests hold, not one of its own.
        partners.adverts = adverts;
    }
    rt::ModuleClassRef api(GameWrapper& w) { return probe(w); }
    void send(GameWrapper& w, rt::ValueList args) { probe(w).call("send", args); }
    // The banner, its rotator and the current advert come into being one after another, so each is
    // checked. An empty result means nothing is up yet, which lets pumpUntil poll this.
    std::string shownId() const {
        const auto& banner = adverts->banner();
        if (!banner || !banner->adRotator() || !banner->adRotator()->currentAdvert()) return "";
        return banner->adRotator()->currentAdvert()->id();
    }

    rt::test::HttpTestServer maker, partner;
    std::shared_ptr<HostAdverts> adverts = std::make_shared<HostAdverts>();
    HostPartners partners;
};

#ifdef WM_HOSTPROBE
TEST_F(HostedAdvertsTest, TheBannerShowsRotatesAndGoesOnTheGamesCommands) {
    auto w = boundGame(partners);
    ASSERT_TRUE(w->apiProxy);
    send(*w, {"showAd", 10, 20});
    // The banner exists as soon as the command returns, but it has an advert only once the list
    // has arrived.
    ASSERT_TRUE(adverts->banner());
    rt::test::pumpUntil([&] { return !shownId().empty(); });
    EXPECT_EQ(shownId(), "1");
    // A pointer of its own keeps the container alive after the banner is replaced, so its missing
    // parent can be checked below.
    const auto container = adverts->banner()->adContainer();
    // Just over the game, which sits over its black background.
    EXPECT_EQ(stage->getChildIndex(container), stage->getChildIndex(w->gameLoader()) + 1);
    // The command's x counts from the game's left edge, which is rounded to a whole number.
    EXPECT_EQ(container->x(), 10 + std::round(w->gameLoader()->x()));
    EXPECT_EQ(maker.seen().at(0).target, "/selector/ads/?d=desktop&g=com.vantorra.probe");
    EXPECT_TRUE(logged("Creating ad rotator.."));
    send(*w, {"showNextAd"});
    EXPECT_EQ(shownId(), "2");
    // The list holds two adverts, so the second step wraps round to the first.
    send(*w, {"showNextAd"});
    EXPECT_EQ(shownId(), "1");
    // A second request replaces the area.
    send(*w, {"showAd", 0, 0});
    EXPECT_EQ(container->parent(), nullptr);
    // Held here so that disposed() can still be asked after the adverts have let the banner go.
    auto second = adverts->banner();
    send(*w, {"removeAd"});
    EXPECT_EQ(adverts->banner(), nullptr);
    EXPECT_TRUE(second->disposed());
    // With no banner up, the command must pass without effect.
    send(*w, {"showNextAd"});
    send(*w, {"showAd", 0, 0});
    ASSERT_TRUE(adverts->banner());
    // Shutting the game down takes its banner with it, without a removeAd.
    w->shutdownGame();
    EXPECT_EQ(adverts->banner(), nullptr);
}

// Three different commands, one custom and two calls by name, must each end as a request to the
// partner's server.
TEST_F(HostedAdvertsTest, OnTheDesktopEveryAdvertRequestAsksThePartner) {
    auto w = boundGame(partners);
    // Each answered before the next: a new request drops one still on its way.
    send(*w, {"custom", "show3rdpartyad"});
    rt::test::pumpUntil([&] { return rt::Http::pending() == 0; });
    probe(*w).call("call", {"showAdvertisement", "level"});
    rt::test::pumpUntil([&] { return rt::Http::pending() == 0; });
    probe(*w).call("call", {"chartBoostShowInterstitial", ""});
    rt::test::pumpUntil([&] { return rt::Http::pending() == 0; });
    ASSERT_EQ(partner.seen().size(), 3u);
    for (const auto& s : partner.seen())
        EXPECT_EQ(s.target.rfind("/fullscreen_ad0?c=desktop&o=portrait&p=com.vantorra.probe&d=", 0),
                  0u)
            << s.target;
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const Line& l) { return l.message.rfind("ad request:", 0) == 0; }),
              3);
    // The overlay is the wrapper's own, made once.
    auto overlay = adverts->partnerAdvert();
    ASSERT_TRUE(overlay);
    // The local overlay pointer still keeps the object alive, so the null below shows that the
    // adverts were made to forget it when the wrapper went.
    w.reset();
    EXPECT_EQ(adverts->partnerAdvert(), nullptr);
}
#endif

TEST_F(HostedAdvertsTest, TheLaunchersAreasAreBannerAreasOfTheirOwnGame) {
    // No wrapper exists yet at this point, and the adverts hand out a NullBannerArea. Once one has
    // been made, the same call gives a real InGameAd.
    EXPECT_TRUE(std::dynamic_pointer_cast<NullBannerArea>(adverts->makeBannerArea("a.game")));
    auto w = makeWrapper(partners);
    auto area = adverts->makeBannerArea("a.game");
    ASSERT_TRUE(std::dynamic_pointer_cast<InGameAd>(area));
    area->load(5, 6);
    rt::test::pumpUntil([&] { return !maker.seen().empty(); });
    // The id in the request is the one given to makeBannerArea, not that of the wrapper's game.
    EXPECT_EQ(maker.seen().at(0).target, "/selector/ads/?d=desktop&g=a.game");
    area->shutdownAd();
}

#ifdef WM_HOST_EXE
// The banner over the real game's title screen, rotating on the game's
// commands, with the packaged advert pictures beside the host.
TEST_F(HostedAdvertsTest, TheBannerShowsOverTheRealGame) {
    const auto bin = std::filesystem::path(WM_HOST_EXE).parent_path();
    // The pictures have to lie beside the host executable, or the waits below could not finish.
    ASSERT_TRUE(std::filesystem::exists(bin / "ads" / "lanternquay.jpg"));
    // From here on files are looked up beside the host, no longer in the fixture's temporary
    // folder.
    rt::Files::setApplicationDirectory(bin);
    rt::test::HttpTestServer lists;
    lists.route("/selector/ads/", 200,
                "<adverts><advert id=\"1\" imageUrl=\"ads/lanternquay.jpg\" link=\"https://x/1\"/>"
                "<advert id=\"2\" imageUrl=\"ads/tillerbay.jpg\" link=\"https://x/2\"/>"
                "</adverts>");
    load({{SettingKey::MAKER_WEB_SERVER, lists.url("")}});
    ctx = AppContext::desktopContext();
    auto w = boundGame(partners);
    ASSERT_TRUE(w->apiProxy);
    // Moves the clock on by 300 * 33 = 9900, with a loop turn at each step, so the game gets past
    // its opening before the first picture is taken.
    for (int i = 0; i < 300; ++i) clock->advance(33), rt::Loop::instance().turn();
    auto frame = [&] {
        auto shot = rt::BitmapData::create(600, 1024, false);
        rt::Renderer::renderStage(*stage, *shot);
        return shot;
    };
    const auto before = frame();
    w->onCommand(GameWrapper::CMD_SHOW_AD, *w->gameId, {150, 700});
    // An advert becomes current before its picture has loaded, so the wait is for the loader's
    // content.
    rt::test::pumpUntil([&] {
        const auto& b = adverts->banner();
        return b && b->adRotator() &&
               b->adRotator()->currentAdvert()->loader()->content() != nullptr;
    });
    pumpTurns(3);
    const auto first = frame();
    w->onCommand(GameWrapper::CMD_SHOW_NEXT_AD, *w->gameId, {});
    rt::test::pumpUntil([&] {
        return adverts->banner()->adRotator()->currentAdvert()->loader()->content() != nullptr;
    });
    pumpTurns(3);
    const auto second = frame();
    // The pictures are written only when the variable names a folder; the checks do not depend on
    // them.
    if (const char* keep = std::getenv("WM_KEEP_SHOTS")) {
        first->savePng(std::string(keep) + "/banner-first.png");
        second->savePng(std::string(keep) + "/banner-second.png");
    }
    // Inside the area each advert shows its own picture; outside, the game is untouched.
    EXPECT_NE(first->getPixel(300, 840), before->getPixel(300, 840));
    // The point (300, 840) is 150 to the right of and 140 below the place given to the banner,
    // while (100, 100) lies well away from it.
    EXPECT_NE(first->getPixel(300, 840), second->getPixel(300, 840));
    EXPECT_EQ(first->getPixel(100, 100), before->getPixel(100, 100));
    EXPECT_EQ(second->getPixel(100, 100), before->getPixel(100, 100));
    w->onCommand(GameWrapper::CMD_REMOVE_AD, *w->gameId, {});
    pumpTurns(2);
    EXPECT_EQ(adverts->banner(), nullptr);
    w->shutdownGame();
}
#endif

}  // namespace
}  // namespace host::test
