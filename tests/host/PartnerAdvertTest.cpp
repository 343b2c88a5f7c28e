#include <gtest/gtest.h>

#include <cmath>

#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/adservices/HostAdverts.h"
#include "host/vtgamewrapper/adservices/InterstitialAdInternalSystem.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Url.h"
#include "tests/host/AdvertPictures.h"
#include "tests/host/HostFixture.h"

namespace host::test {
namespace {

using Overlay = InterstitialAdInternalSystem;

// The overlay over a stage, its partner server on the loopback, and the
// close button packaged beside the executable.
class PartnerAdvertTest : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        appDir.write(Overlay::CLOSE_BUTTON, pngOf(40, 40, 0xFFFFFFFF));
    }
    void start(int width, int height, Settings settings = {}) {
        settings.emplace_back(SettingKey::PARTNER_AD_SERVER, partner().url(""));
        load(settings);
        VTGameWrapper::ORIENTATION = width > height ? "landscape" : "portrait";
        ctx = AppContext::desktopContext();
        stage = rt::Stage::create(width, height);
        under = std::make_shared<rt::Sprite>();
        under->graphics().beginFill(0xFFFFFF);
        under->graphics().drawRect(0, 0, width, height);
        under->addEventListener(rt::EventType::CLICK, [this](rt::Event&) { ++underTaps; });
        stage->addChild(under);
        Overlay::Host host;
        host.gameId = [this] { return gameId; };
        host.log = [this](const std::string& m) { log.push_back(m); };
        host.context = [this] { return ctx; };
        overlay = Overlay::create(stage, host);
    }
    // The next case of a table starts clean, with a server that has seen nothing.
    void restart() {
        overlay.reset();
        HostFixture::TearDown();
        HostFixture::SetUp();
        appDir.write(Overlay::CLOSE_BUTTON, pngOf(40, 40, 0xFFFFFFFF));
        server_ = std::make_unique<rt::test::HttpTestServer>();
    }
    void serve(const std::string& json, int pw = 800, int ph = 600) {
        partner().route(Overlay::AD_PATH, 200, json);
        partner().route("/pic.png", 200, pngOf(pw, ph));
    }
    // Turns until the overlay is on the stage or the partner has seen `count` requests.
    void settle(std::size_t count) {
        rt::test::pumpUntil([&] { return partner().seen().size() >= count; });
        pumpTurns(5);
    }
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const auto& s : partner().seen()) out.push_back(s.target);
        return out;
    }
    std::string query() const {
        return "?c=desktop&o=" + VTGameWrapper::ORIENTATION +
               "&p=" + rt::Url::encodeComponent(gameId) +
               "&d=" + rt::Url::encodeComponent(WrapperTools::getDeviceID());
    }
    bool shown() const { return overlay->parent() == stage.get(); }

    rt::test::HttpTestServer& partner() const { return *server_; }
    std::unique_ptr<rt::test::HttpTestServer> server_ =
        std::make_unique<rt::test::HttpTestServer>();

    std::shared_ptr<AppContext> ctx;
    rt::StagePtr stage;
    std::shared_ptr<rt::Sprite> under;
    int underTaps = 0;
    std::shared_ptr<Overlay> overlay;
    std::string gameId = "com.example.game";
    std::vector<std::string> log;
};

TEST_F(PartnerAdvertTest, PictureIsFittedToFiveSixthsOfTheStageAndCentred) {
    struct Case {
        int sw, sh, pw, ph;
        double x, y, w, h;
    };
    const Case cases[] = {
        {1024, 600, 800, 600, 178.67, 50, 666.67, 500},
        {600, 1024, 300, 250, 50, 303.67, 500, 416.67},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sw) + "x" + std::to_string(c.sh));
        partner().route(
            Overlay::AD_PATH, 200,
            R"({"link":"https://example.com/x","image":")" + partner().url("/pic.png") + "\"}");
        partner().route("/pic.png", 200, pngOf(c.pw, c.ph));
        start(c.sw, c.sh);
        overlay->loadAndShowAd();
        EXPECT_FALSE(shown()) << "shown only once its picture has arrived";
        rt::test::pumpUntil([&] { return shown(); });
        ASSERT_TRUE(shown());
        EXPECT_EQ(stage->getChildIndex(overlay), stage->numChildren() - 1);
        const auto& pic = overlay->imageLoader();
        EXPECT_NEAR(pic->x(), c.x, 0.01);
        EXPECT_NEAR(pic->y(), c.y, 0.01);
        EXPECT_NEAR(pic->pictureWidth() * pic->scaleX(), c.w, 0.01);
        EXPECT_NEAR(pic->pictureHeight() * pic->scaleY(), c.h, 0.01);
        // Backdrop over the whole stage, then the picture, then the close button at the corner.
        ASSERT_EQ(overlay->numChildren(), 3);
        EXPECT_EQ(overlay->getChildAt(0), overlay->backgroundSprite());
        EXPECT_EQ(overlay->getChildAt(1), overlay->imageLoader());
        EXPECT_EQ(overlay->getChildAt(2), overlay->closeButtonLoader());
        EXPECT_EQ(overlay->closeButtonLoader()->x(), 0);
        EXPECT_EQ(overlay->closeButtonLoader()->pictureWidth(), 40);
        EXPECT_EQ(overlay->backgroundSprite()->width(), c.sw);
        EXPECT_EQ(overlay->backgroundSprite()->height(), c.sh);
        stage->removeChild(overlay);
        restart();
    }
}

TEST_F(PartnerAdvertTest, RequestCarriesTheGameIdOfTheMomentEncoded) {
    serve(R"({"link":"","image":"x"})");
    start(1024, 600);
    gameId = "Game id & co";
    overlay->loadAndShowAd();
    settle(1);
    EXPECT_EQ(targets(), (std::vector<std::string>{std::string(Overlay::AD_PATH) + query()}));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "ad request:" + partner().url(Overlay::AD_PATH) + query());
}

TEST_F(PartnerAdvertTest, TapOnThePictureReportsOnceOpensTheLinkOnceAndCloses) {
    partner().route("/pic.png", 200, pngOf(800, 600));
    partner().route(Overlay::AD_PATH, 200,
                    R"({"link":"https://example.com/offer?id=1","image":")" +
                        partner().url("/pic.png") + "\"}");
    start(1024, 600);
    overlay->loadAndShowAd();
    rt::test::pumpUntil([&] { return shown(); });
    ASSERT_TRUE(shown());
    stage->tap(512, 300);
    EXPECT_FALSE(shown());
    settle(3);
    const std::string report = std::string(Overlay::REPORT_PATH) + query() + "&a=click";
    const auto seen = targets();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), report), 1);
    EXPECT_EQ(seen.size(), 3u);  // advert, picture, report
    EXPECT_EQ(opened(), "https://example.com/offer?id=1\n");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Trackign click:" + partner().url(report)), 1);
    EXPECT_EQ(underTaps, 0);
}

TEST_F(PartnerAdvertTest, CloseButtonOnlyClosesAndTheBackdropSwallowsTaps) {
    partner().route(
        Overlay::AD_PATH, 200,
        R"({"link":"https://example.com/offer","image":")" + partner().url("/pic.png") + "\"}");
    partner().route("/pic.png", 200, pngOf(800, 600));
    start(1024, 600);
    overlay->loadAndShowAd();
    rt::test::pumpUntil([&] { return shown(); });
    ASSERT_TRUE(shown());
    stage->tap(1010, 590);  // the backdrop, beside the picture
    EXPECT_TRUE(shown());
    EXPECT_EQ(underTaps, 0);
    stage->tap(10, 10);
    EXPECT_FALSE(shown());
    pumpTurns(5);
    EXPECT_EQ(targets().size(), 2u);  // advert and picture: no report
    EXPECT_EQ(opened(), "");
    stage->tap(512, 300);
    EXPECT_EQ(underTaps, 1);
}

TEST_F(PartnerAdvertTest, RepliesThatShowNothing) {
    struct Case {
        const char* what;
        int status;
        std::string body;
        const char* debugLine;  // "" when no line is expected
        std::size_t requests;
    };
    const Case cases[] = {
        {"empty link", 200, R"({"link":"","image":"/pic.png"})", "", 1},
        {"server error", 500, "oops", "error receiving json data", 1},
        {"not json", 200, "<html>", "error getting needed information from json data", 1},
        {"no link", 200, R"({"image":"/pic.png"})",
         "error getting needed information from json data", 1},
        {"parent folder", 200, R"({"link":"https://x/","image":"../secret.png"})",
         "error loading ad image", 1},
        {"other scheme", 200, R"({"link":"https://x/","image":"file:///etc/passwd"})",
         "error loading ad image", 1},
        {"not a picture", 200, R"({"link":"https://x/","image":"PARTNER/notpic"})",
         "error loading ad image", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string body = c.body;
        const std::string token = "PARTNER";
        if (auto at = body.find(token); at != std::string::npos)
            body.replace(at, token.size(), partner().url(""));
        partner().route(Overlay::AD_PATH, c.status, body);
        partner().route("/notpic", 200, "<script>alert(1)</script>");
        start(1024, 600);
        VTGameWrapper::setDebugEnabled(true);
        rt::LogCapture capture;
        overlay->loadAndShowAd();
        settle(c.requests);
        pumpTurns(5);
        EXPECT_FALSE(shown());
        EXPECT_EQ(partner().seen().size(), c.requests);
        if (*c.debugLine) {
            EXPECT_TRUE(capture.contains(c.debugLine));
        }
        EXPECT_FALSE(capture.contains("stageWidth:"));
        VTGameWrapper::setDebugEnabled(false);
        restart();
    }
}

TEST_F(PartnerAdvertTest, WithoutAServerNothingIsSent) {
    load({});
    stage = rt::Stage::create(1024, 600);
    overlay = Overlay::create(stage, {});
    rt::LogCapture capture;
    overlay->loadAndShowAd();
    overlay->loadAndShowAd();
    pumpTurns(5);
    EXPECT_EQ(rt::Http::pending(), 0u);
    EXPECT_EQ(capture.count(Overlay::NO_SERVER), 1);
    EXPECT_FALSE(shown());
}

TEST_F(PartnerAdvertTest, ANewRequestWhileShownKeepsTheOverlayAndPlacesTheNewPicture) {
    partner().route(Overlay::AD_PATH, 200,
                    R"({"link":"https://x/","image":")" + partner().url("/pic.png") + "\"}");
    partner().route("/pic.png", 200, pngOf(800, 600));
    start(1024, 600);
    overlay->loadAndShowAd();
    rt::test::pumpUntil([&] { return shown(); });
    auto backdrop = overlay->backgroundSprite();
    // The next advert comes from another server with another picture.
    rt::test::HttpTestServer next;
    next.route(Overlay::AD_PATH, 200,
               R"({"link":"https://x/","image":")" + next.url("/pic.png") + "\"}");
    next.route("/pic.png", 200, pngOf(300, 600));
    load({{SettingKey::PARTNER_AD_SERVER, next.url("")}});
    overlay->loadAndShowAd();
    rt::test::pumpUntil([&] { return overlay->imageLoader()->pictureWidth() == 300; });
    EXPECT_TRUE(shown());
    EXPECT_EQ(overlay->backgroundSprite(), backdrop);
    EXPECT_EQ(overlay->numChildren(), 3);
    EXPECT_NEAR(overlay->imageLoader()->y(), 50, 0.01);
    EXPECT_NEAR(overlay->imageLoader()->x(), (1024 - 250) / 2.0, 0.01);
}

TEST_F(PartnerAdvertTest, AReplyAfterTheGameWrapperLetGoIsDropped) {
    partner().route(Overlay::AD_PATH, 200,
                    R"({"link":"https://x/","image":")" + partner().url("/pic.png") + "\"}");
    partner().route("/pic.png", 200, pngOf(800, 600));
    load({{SettingKey::PARTNER_AD_SERVER, partner().url("")}});
    stage = rt::Stage::create(1024, 600);
    auto adverts = std::make_shared<HostAdverts>();
    AdvertHost host;
    host.stage = stage;
    host.context = [] { return AppContext::desktopContext(); };
    adverts->attach(host);
    adverts->showPartnerAdvert();
    std::weak_ptr<Overlay> made = adverts->partnerAdvert();
    adverts->attach({});
    settle(1);
    EXPECT_TRUE(made.expired());
    EXPECT_EQ(stage->numChildren(), 0);
}

}  // namespace
}  // namespace host::test
