#include <cstdlib>
#include <fstream>

#include "runtime/display/BitmapData.h"
#include "tests/host/HostFixture.h"

namespace host {
namespace {

// The real executable, headless, from its descriptor to a finished frame.
TEST(HostExecutableTest, StartsFromADescriptorAndDrawsTheDebugText) {
    rt::test::TempDir dir;
    dir.write("application.xml", test::descriptor({{"dbg", "true"}, {"ctx", "desktop"}}));
    std::string shot = (dir / "shot.png").string();
    // Past the splash, which covers the stage for its first 3 s.
    dir.write("run.script", "at 4000 screenshot " + shot + "\nat 4100 quit\n");
    std::string command =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME='") +
        dir.path().string() + "' '" + WM_HOST_EXE + "' --headless --descriptor '" +
        (dir / "application.xml").string() + "' --script '" + (dir / "run.script").string() +
        "' > '" + (dir / "out.txt").string() + "' 2>&1";
    int rc = std::system(command.c_str());
    EXPECT_EQ(rc, 0) << rt::test::readText(dir / "out.txt");
    ASSERT_TRUE(std::filesystem::exists(shot));
    // The debug field draws red text in its top-left corner.
    auto picture = rt::BitmapData::loadFile(shot);
    ASSERT_TRUE(picture);
    int reddish = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            std::uint32_t p = picture->getPixel(x, y);
            reddish += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 120 && (p & 0xFF) < 120;
        }
    }
    EXPECT_GT(reddish, 10);

    // A descriptor that cannot be read still starts the desktop defaults.
    std::string missing =
        std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME='") +
        dir.path().string() + "' '" + WM_HOST_EXE + "' --headless --descriptor '" +
        (dir / "none.xml").string() + "' --screenshot '" + (dir / "shot2.png").string() + "' > '" +
        (dir / "out2.txt").string() + "' 2>&1";
    EXPECT_EQ(std::system(missing.c_str()), 0);
    EXPECT_NE(rt::test::readText(dir / "out2.txt").find("none.xml"), std::string::npos);
}

}  // namespace
}  // namespace host
