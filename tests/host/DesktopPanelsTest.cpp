#include <cstdlib>
#include <filesystem>

#include "host/PartnerServices.h"
#include "host/vtgamewrapper/SingleAppController.h"
#include "runtime/app/Application.h"
#include "runtime/display/BitmapData.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

#ifdef WM_HOST_EXE
// The host as the application runs it, headless over the real game module
// and the pictures packaged beside it: the game asks for its rewards and
// its shop, each panel covers the game until a tap anywhere closes it.
// WM_KEEP_SCREENSHOTS names a folder that keeps the pictures for a look.
class DesktopPanelsTest : public test::HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        server.route("/api/logStat", 200, "{}");
    }
};

TEST_F(DesktopPanelsTest, TheRewardAndShopPanelsShowOverTheGameAndATapClosesThem) {
    const auto bin = std::filesystem::path(WM_HOST_EXE).parent_path();
    rt::Files::setApplicationDirectory(bin);
    std::filesystem::path shots = appDir.path();
    if (const char* keep = std::getenv("WM_KEEP_SCREENSHOTS")) shots = keep;
    auto shot = [&](const char* name) { return (shots / name).string(); };
    appDir.write("run.txt", "at 8000 screenshot " + shot("game.png") + "\nat 8600 screenshot " +
                                shot("rewards.png") + "\nat 8700 tap 300 900\nat 8900 screenshot " +
                                shot("closed.png") + "\nat 9400 screenshot " + shot("shop.png") +
                                "\nat 9500 tap 20 20\nat 9700 screenshot " +
                                shot("shopClosed.png") + "\nat 9800 quit\n");
    const std::string script = (appDir / "run.txt").string();
    const char* argv[] = {"host", "--headless", "--script", script.c_str()};
    rt::Application app(4, const_cast<char**>(argv));
    ASSERT_TRUE(app.ok());

    HostServices services;
    PartnerServices::install(services.partners);
    services.buildAppController = [](const rt::StagePtr& stage, const rt::Rectangle& rect,
                                     const std::shared_ptr<AppContext>& ctx, bool,
                                     const HostPartners& partners) {
        return std::make_shared<SingleAppController>(stage, rect, ctx, partners);
    };
    auto wrapper = VTGameWrapper::create(
        test::descriptor({{"ctx", "desktop"}, {SettingKey::GAME_DATA_SERVER, server.url("")}}),
        std::move(services));
    app.stage().addChild(wrapper);
    auto game = [] { return VTGameWrapper::appController->gameWrapper; };
    // The game's requests, as its host methods receive them.
    rt::Loop::instance().setTimeout(8100, [&] { game()->showRewardScreen(); });
    rt::Loop::instance().setTimeout(9000, [&] { game()->showShopScreen(); });
    EXPECT_EQ(app.run(), 0);
    game()->shutdownGame();
    rt::Loop::instance().turn();
    app.stage().removeChild(wrapper);
    VTGameWrapper::reset();
    wrapper.reset();
    rt::Loop::instance().turn();

    auto g = rt::BitmapData::loadFile(shot("game.png"));
    auto r = rt::BitmapData::loadFile(shot("rewards.png"));
    auto c = rt::BitmapData::loadFile(shot("closed.png"));
    auto s = rt::BitmapData::loadFile(shot("shop.png"));
    auto sc = rt::BitmapData::loadFile(shot("shopClosed.png"));
    ASSERT_TRUE(g && r && c && s && sc);
    // The panels' cards sit in the middle of the stage, the game dimmed round them.
    EXPECT_NE(r->getPixel(300, 512), g->getPixel(300, 512));
    EXPECT_NE(r->getPixel(20, 20), g->getPixel(20, 20));
    EXPECT_NE(s->getPixel(300, 512), r->getPixel(300, 512));
    // A tap anywhere took each away again.
    EXPECT_EQ(c->getPixel(20, 20), g->getPixel(20, 20));
    EXPECT_EQ(sc->getPixel(20, 20), g->getPixel(20, 20));
    EXPECT_EQ(sc->getPixel(300, 200), g->getPixel(300, 200));
}
#endif

}  // namespace
}  // namespace host
