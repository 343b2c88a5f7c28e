#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "host/PartnerServices.h"
#include "host/rewards/LocalScreens.h"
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
    appDir.write("run.txt", "at 8600 screenshot " + shot("rewards.png") +
                                "\nat 8700 tap 300 900\nat 8900 screenshot " + shot("closed.png") +
                                "\nat 9400 screenshot " + shot("shop.png") +
                                "\nat 9500 tap 20 20\nat 9700 screenshot " +
                                shot("shopClosed.png") + "\nat 9800 quit\n");
    const std::string script = (appDir / "run.txt").string();
    const char* argv[] = {"host", "--headless", "--script", script.c_str()};
    rt::Application app(4, const_cast<char**>(argv));
    ASSERT_TRUE(app.ok());

    HostServices services;
    PartnerServices::install(services.partners);
    auto screens = std::dynamic_pointer_cast<LocalScreens>(services.partners.localScreens);
    ASSERT_TRUE(screens);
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
    // The shop, the last panel, was tapped away.
    ASSERT_TRUE(screens->showing());
    EXPECT_TRUE(screens->showing()->disposed());
    EXPECT_EQ(screens->showing()->parent(), nullptr);
    game()->shutdownGame();
    rt::Loop::instance().turn();
    app.stage().removeChild(wrapper);
    VTGameWrapper::reset();
    wrapper.reset();
    rt::Loop::instance().turn();

    auto r = rt::BitmapData::loadFile(shot("rewards.png"));
    auto c = rt::BitmapData::loadFile(shot("closed.png"));
    auto s = rt::BitmapData::loadFile(shot("shop.png"));
    auto sc = rt::BitmapData::loadFile(shot("shopClosed.png"));
    ASSERT_TRUE(r && c && s && sc);
    // The title screen moves on its own, so the pictures are told apart by
    // the panels' cards: purple for the rewards, green for the shop.
    auto channels = [](std::uint32_t p) {
        return std::array<int, 3>{int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    };
    auto purple = [&](std::uint32_t p) {
        auto [red, green, blue] = channels(p);
        return red > green + 10 && blue > green + 25;
    };
    auto green = [&](std::uint32_t p) {
        auto [red, grn, blue] = channels(p);
        return grn > red + 25 && grn > blue;
    };
    for (auto [x, y] : {std::pair{150, 380}, {450, 380}}) {
        const std::string at = std::to_string(x) + "," + std::to_string(y);
        EXPECT_TRUE(purple(r->getPixel(x, y))) << at << " " << std::hex << r->getPixel(x, y);
        EXPECT_FALSE(purple(c->getPixel(x, y))) << at << " " << std::hex << c->getPixel(x, y);
        EXPECT_TRUE(green(s->getPixel(x, y))) << at << " " << std::hex << s->getPixel(x, y);
        EXPECT_FALSE(green(sc->getPixel(x, y))) << at << " " << std::hex << sc->getPixel(x, y);
    }
    // The game dimmed round the cards.
    EXPECT_LT(channels(r->getPixel(20, 500))[1], channels(c->getPixel(20, 500))[1]);
}
#endif

}  // namespace
}  // namespace host
