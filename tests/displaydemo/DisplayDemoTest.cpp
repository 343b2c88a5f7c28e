/*
 * Runs the demo program as a child process without a window and checks the PNG screenshots it
 * leaves behind. Each case builds temporary paths, starts the demo with them, waits for its exit
 * status and, where pictures are expected, loads them and compares pixels. The status is asserted
 * before a picture is opened, because the files exist only once the child has done its work. The
 * coordinates and colours repeat those of the demo's scene, so the two must change together.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "runtime/display/BitmapData.h"

namespace {

// The process id keeps test processes running at the same time from overwriting each other's
// files. An unset or empty TMPDIR falls back to /tmp.
std::string tempPath(const std::string& name) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/wm_demo_" + std::to_string(getpid()) + "_" + name;
}

// Returns the demo's exit status, or -1 when it ended without exiting normally, for instance by a
// signal.
int runDemo(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv{const_cast<char*>(DISPLAY_DEMO)};
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(DISPLAY_DEMO, argv.data());
        // Reached only if execv failed. _exit ends the child at once, so it neither returns into
        // the test run nor flushes buffers copied from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Counts each wrong pixel but prints only the first three, since a misplaced rectangle could
// otherwise print thousands of lines. The increment sits behind the comparison, so matching pixels
// don't count.
void expectRect(const rt::BitmapData& shot, int x0, int y0, int w, int h, std::uint32_t argb) {
    int bad = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (shot.getPixel32(x, y) != argb && bad++ < 3)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << shot.getPixel32(x, y)
                              << " not " << argb;
    EXPECT_EQ(bad, 0);
}

}  // namespace

TEST(DisplayDemo, HeadlessScreenshotHasExactPixels) {
    std::string shotPath = tempPath("plain.png");
    ASSERT_EQ(runDemo({"--headless", "--screenshot", shotPath}), 0);
    auto shot = rt::BitmapData::loadFile(shotPath);
    // Removed before the assertions, so a failing case leaves no file behind.
    std::remove(shotPath.c_str());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 600);
    ASSERT_EQ(shot->height(), 1024);
    expectRect(*shot, 0, 0, 600, 200, 0xFF3060C0);   // background band
    expectRect(*shot, 0, 200, 600, 100, 0xFF202040);  // stage colour
    expectRect(*shot, 50, 300, 100, 100, 0xFFFF0000);
    expectRect(*shot, 400, 700, 80, 80, 0xFF808080);
    // The checker at scale 2: each source pixel covers 2 x 2.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(shot->getPixel32(300 + x, 300 + y), ((x / 2 + y / 2) % 2) ? 0xFFFFFF00u : 0xFF00FFFFu)
                << x << "," << y;
    // The label drew something light on the dark stage.
    auto bounds = shot->getColorBoundsRect(0xFFFFFFFF, 0xFFFFFFFF, true);
    // The label stands at 50,500, so pure white must begin no further left than 50 and above row
    // 540.
    EXPECT_GE(bounds.x, 50);
    EXPECT_LT(bounds.y, 540);
}

TEST(DisplayDemo, ScriptedTapAndScreenshots) {
    std::string before = tempPath("before.png"), after = tempPath("after.png"), script = tempPath("run.txt");
    {
        // The inner block closes the stream, so the script is complete on disk before the demo
        // reads it.
        std::ofstream f(script);
        f << "# a tap on the grey square turns it green\n"
             "at 0 screenshot " << before << "\n"
             "at 100 tap 440 740\n"
             "at 200 screenshot " << after << "\n"
             "at 300 quit\n";
    }
    ASSERT_EQ(runDemo({"--headless", "--script", script}), 0);
    auto a = rt::BitmapData::loadFile(before), b = rt::BitmapData::loadFile(after);
    std::remove(before.c_str());
    std::remove(after.c_str());
    std::remove(script.c_str());
    ASSERT_TRUE(a && b);
    expectRect(*a, 400, 700, 80, 80, 0xFF808080);
    expectRect(*b, 400, 700, 80, 80, 0xFF00FF00);
}

TEST(DisplayDemo, MissingScriptFailsCleanly) {
    EXPECT_EQ(runDemo({"--headless", "--script", tempPath("absent.txt")}), 2);
}
