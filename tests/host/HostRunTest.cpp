#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/display/BitmapData.h"
#include "tests/runtime/support/TempDir.h"

namespace {

#ifdef WM_HOST_EXE
struct HostRun {
    int status;
    std::string out;
};

// The host executable, headless, over the real game module, with a script.
HostRun runHost(const rt::test::TempDir& dir, const std::string& script) {
    dir.write("run.txt", script);
    std::filesystem::create_directories(dir / "data");
    const std::string cmd = "XDG_DATA_HOME='" + (dir / "data").string() +
                            "' SDL_AUDIODRIVER=dummy WM_LOG=debug '" + WM_HOST_EXE +
                            "' --headless --script '" + (dir / "run.txt").string() + "' 2>&1";
    HostRun run{-1, {}};
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) run.out += buf;
    run.status = ::pclose(p);
    return run;
}

// The splash, then the game's loading screen ended by the host's
// handshake, the title screen, and the title's "Quit" ending the
// application.
TEST(HostRunTest, SplashThenTheGameThroughTheHandshakeThenQuit) {
    rt::test::TempDir dir;
    const auto splash = (dir / "splash.png").string();
    const auto title = (dir / "title.png").string();
    const auto after = (dir / "after.png").string();
    auto [status, out] =
        runHost(dir, "at 1000 screenshot " + splash + "\nat 8000 screenshot " + title +
                         "\nat 8500 tap 305 975\nat 9500 screenshot " + after + "\n");
    EXPECT_EQ(status, 0) << out;

    // The order of the run, as the host and the game log it.
    std::size_t at = 0;
    for (const char* line :
         {"Init Container.", "Load game...", "Game API Ready:com.vantorra.wispmeadow",
          "Timer Event and starting game", "asset pack menuEmbed.pack loaded", "Game Quit."}) {
        auto found = out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in:\n" << out;
        at = found;
    }
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;

    // The splash: its picture in the middle of a black stage.
    auto s = rt::BitmapData::loadFile(splash);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getPixel(5, 5), 0x000000u);
    EXPECT_NE(s->getPixel(300, 512), 0x000000u);
    // The title screen fills the stage.
    auto t = rt::BitmapData::loadFile(title);
    ASSERT_TRUE(t);
    EXPECT_NE(t->getPixel(300, 100), 0x000000u);
    EXPECT_NE(t->getPixel(300, 100), s->getPixel(300, 100));
    // "Quit" ended the application before the last step.
    EXPECT_FALSE(std::filesystem::exists(after));
}

// "Quit" on the title within two frames of coming back to it, while the
// screen just left is still kept to the end of its turn: the game module
// closes only after everything it made is gone.
TEST(HostRunTest, QuitRightAfterComingBackToTheTitle) {
    rt::test::TempDir dir;
    auto [status, out] = runHost(
        dir, "at 8500 tap 307 705\nat 9500 tap 300 793\nat 9500 tap 305 975\nat 12000 quit\n");
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Game Quit."), std::string::npos) << out;
    EXPECT_EQ(out.find("[error]"), std::string::npos) << out;
}
#endif

}  // namespace
