// The title screen in a real headless run of the standalone game: drawn
// after the loading screen, and its sound button flips on a tap.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Rectangle.h"

namespace {

#ifdef WM_GAMERUNNER
namespace fs = std::filesystem;

// Pixels of a region that differ between two pictures.
int differing(const rt::BitmapData& a, const rt::BitmapData& b, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
    return n;
}

int nearWhite(const rt::BitmapData& a, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            std::uint32_t p = a.getPixel(x, y);
            n += ((p >> 16) & 0xFF) > 240 && ((p >> 8) & 0xFF) > 240 && (p & 0xFF) > 240;
        }
    return n;
}

TEST(MenuRunnerTest, TitleScreenShowsAndItsSoundButtonFlipsOnATap) {
    const fs::path dir = fs::temp_directory_path() / ("menus-runner-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "home");
    const fs::path before = dir / "before.png", after = dir / "after.png",
                   script = dir / "script.txt";
    {
        std::ofstream s(script);
        // "Sounds: On" lies at 80, 955, 132 x 40.
        s << "at 3000 screenshot " << before.string() << "\n"
          << "at 3100 tap 146 975\n"
          << "at 3300 screenshot " << after.string() << "\n"
          << "at 3400 quit\n";
    }
    const std::string cmd = "XDG_DATA_HOME='" + (dir / "home").string() +
                            "' SDL_AUDIODRIVER=dummy '" + WM_GAMERUNNER +
                            "' --headless --script '" + script.string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    ASSERT_EQ(::pclose(p), 0) << out;

    auto a = rt::BitmapData::loadFile(before.string());
    auto b = rt::BitmapData::loadFile(after.string());
    ASSERT_TRUE(a && b) << out;
    ASSERT_EQ(a->width(), 600);
    ASSERT_EQ(a->height(), 1024);
    // The white "Play" of the title screen, which the loading screen lacks.
    EXPECT_GT(nearWhite(*a, 77, 668, 460, 77), 200);
    // Only the sound button's text changed.
    EXPECT_GT(differing(*a, *b, 80, 955, 132, 40), 20);
    EXPECT_EQ(differing(*a, *b, 388, 955, 132, 40), 0);
    EXPECT_EQ(differing(*a, *b, 77, 668, 460, 77), 0);
    fs::remove_all(dir);
}
#endif

}  // namespace
