#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "tests/runtime/support/TempDir.h"

namespace {

#if defined(WM_HOST_EXE) && defined(WM_PROBE_PICKER) && defined(WM_HOSTPROBE)

struct HostRun {
    std::string out;
    int status = -1;
};

HostRun runHost(const std::string& env, const std::string& args) {
    const std::string cmd =
        env + " SDL_AUDIODRIVER=dummy WM_LOG=debug '" + WM_HOST_EXE + "' " + args + " 2>&1";
    HostRun r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) r.out += buf;
    r.status = ::pclose(p);
    return r;
}

// The host run headless with the launcher's descriptor and a picker of two
// games kept as the stored copy: the picker, this game started from it and
// its Quit bringing the picker back, the probe game started after it and
// left with the back key, this game again left with the back key, and the
// back key on the picker going to the platform, which ends the run.
TEST(LauncherRunTest, GamesStartFromThePickerAndComeBackToIt) {
    rt::test::TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data / "wispmeadow");
    std::filesystem::copy_file(WM_PROBE_PICKER, data / "wispmeadow" / "combopicker.pack");
    auto shot = [&](const char* name) { return (dir / name).string(); };
    dir.write("run.txt", "at 1000 screenshot " + shot("picker.png") +
                             "\nat 1200 tap 300 300"
                             "\nat 8000 screenshot " +
                             shot("game.png") +
                             "\nat 8500 tap 305 975"
                             "\nat 9500 screenshot " +
                             shot("back.png") +
                             "\nat 10000 tap 300 460"
                             "\nat 15000 key BACK"
                             "\nat 15500 screenshot " +
                             shot("back2.png") +
                             "\nat 16000 tap 300 300"
                             "\nat 23000 key BACK"
                             "\nat 24000 screenshot " +
                             shot("back3.png") +
                             "\nat 24500 key BACK"
                             "\nat 25500 screenshot " +
                             shot("after.png") + "\n");
    const std::string descriptor =
        (std::filesystem::path(WM_HOST_EXE).parent_path() / "launcher.xml").string();
    HostRun run = runHost("XDG_DATA_HOME='" + data.string() + "'",
                          "--headless --descriptor '" + descriptor + "' --script '" +
                              (dir / "run.txt").string() + "'");
    EXPECT_EQ(run.status, 0) << run.out;

    // Each game bound and quit in turn.
    std::size_t at = 0;
    for (const char* line : {"Game API Ready:com.vantorra.wispmeadow", "Game Quit.",
                             "Game API Ready:com.vantorra.probe", "API log:heard vtwGameQuitting",
                             "Game API Ready:com.vantorra.wispmeadow"}) {
        auto found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << " in:\n" << run.out;
        at = found + 1;
    }
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;

    auto picker = rt::BitmapData::loadFile(shot("picker.png"));
    auto game = rt::BitmapData::loadFile(shot("game.png"));
    ASSERT_TRUE(picker && game);
    // This game's start button, in the picker's orange; the title screen there instead.
    const std::uint32_t button = picker->getPixel(130, 300);
    EXPECT_GT((button >> 16) & 0xFF, 0xB0u);
    EXPECT_NE(game->getPixel(130, 300), button);
    // The picker came back after each game.
    for (const char* name : {"back.png", "back2.png", "back3.png"}) {
        auto back = rt::BitmapData::loadFile(shot(name));
        ASSERT_TRUE(back) << name;
        EXPECT_EQ(back->getPixel(130, 300), button) << name;
        EXPECT_EQ(back->getPixel(130, 460), picker->getPixel(130, 460)) << name;
    }
    // The back key on the picker ended the application.
    EXPECT_FALSE(std::filesystem::exists(shot("after.png")));
}

#endif

}  // namespace
