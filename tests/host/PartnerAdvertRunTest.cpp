#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "runtime/display/BitmapData.h"
#include "tests/host/AdvertPictures.h"
#include "tests/host/HostFixture.h"
#include "tests/runtime/support/HttpTestServer.h"
#include "tests/runtime/support/TempDir.h"

namespace host::test {
namespace {

#ifdef WM_HOST_EXE
int channelSum(std::uint32_t argb) {
    return int((argb >> 16) & 255) + int((argb >> 8) & 255) + int(argb & 255);
}

// The host executable over the real game, its descriptor pointing the
// partner advert server at the loopback: at game start ("gsa") the advert
// covers the dimmed title screen, and its close button takes it away.
TEST(PartnerAdvertRunTest, TheGameStartAdvertShowsOverTheTitleAndCloses) {
    rt::test::HttpTestServer partner;
    partner.route(
        "/fullscreen_ad0", 200,
        R"({"link":"https://example.com/offer","image":")" + partner.url("/pic.png") + "\"}");
    partner.route("/pic.png", 200, pngOf(800, 600, 0xFF3366CC));
    rt::test::TempDir dir;
    dir.write(
        "app.xml",
        descriptor({{"ctx", "desktop"}, {"gsa", "true"}, {"partnerAdServer", partner.url("")}},
                   "wispmeadow", "cpu"));
    const auto shown = (dir / "shown.png").string();
    const auto closed = (dir / "closed.png").string();
    dir.write("run.txt", "at 7000 screenshot " + shown +
                             "\nat 7500 tap 24 24\nat 8500 screenshot " + closed +
                             "\nat 9000 quit\n");
    std::filesystem::create_directories(dir / "data");
    const std::string cmd = "XDG_DATA_HOME='" + (dir / "data").string() +
                            "' SDL_AUDIODRIVER=dummy '" + WM_HOST_EXE +
                            "' --headless --descriptor '" + (dir / "app.xml").string() +
                            "' --script '" + (dir / "run.txt").string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(::pclose(p), 0) << out;

    ASSERT_GE(partner.seen().size(), 2u) << out;
    EXPECT_EQ(partner.seen()[0].target.rfind(
                  "/fullscreen_ad0?c=desktop&o=portrait&p=com.vantorra.wispmeadow&d=", 0),
              0u)
        << partner.seen()[0].target;
    EXPECT_NE(out.find("ad request:" + partner.url("/fullscreen_ad0?c=desktop")), std::string::npos)
        << out;

    auto a = rt::BitmapData::loadFile(shown);
    auto b = rt::BitmapData::loadFile(closed);
    ASSERT_TRUE(a && b) << out;
    // The picture in the middle, fitted to five sixths of the stage's width.
    EXPECT_EQ(a->getPixel(300, 512) & 0xFFFFFF, 0x3366CCu);
    EXPECT_EQ(a->getPixel(60, 512) & 0xFFFFFF, 0x3366CCu);
    EXPECT_NE(a->getPixel(40, 512) & 0xFFFFFF, 0x3366CCu);
    // Over the title, dimmed; closed, the title is bright again.
    EXPECT_NE(b->getPixel(300, 512) & 0xFFFFFF, 0x3366CCu);
    EXPECT_LT(channelSum(a->getPixel(300, 150)) * 2, channelSum(b->getPixel(300, 150)));
    // Closing reported nothing.
    for (const auto& s : partner.seen())
        EXPECT_EQ(s.target.find("report_action0"), std::string::npos);
}
#endif

}  // namespace
}  // namespace host::test
