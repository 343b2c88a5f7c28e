// Headless runs of the standalone runner with --seed: repeatable to the
// pixel, so a script written ahead of a run plays it as planned.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/core/Value.h"
#include "runtime/files/Files.h"
#include "runtime/store/LocalStore.h"
#include "tests/runtime/support/TempDir.h"

#ifdef WM_GAMERUNNER
namespace {

namespace fs = std::filesystem;

constexpr const char* SEED = "20261230";
constexpr const char* SAVE = "saveStatewispmeadow";

// Runs the runner headless in its own save folder; gives what it printed.
std::string runGame(const fs::path& home, const std::string& script, bool debug, int& rc,
                    const char* seed = SEED) {
    fs::create_directories(home);
    std::ofstream(home / "run.script") << script;
    std::string cmd = "XDG_DATA_HOME='" + home.string() + "' SDL_AUDIODRIVER=dummy" +
                      (debug ? " WM_LOG=debug" : "") + " '" + WM_GAMERUNNER +
                      "' --headless --seed " + seed + " --script '" +
                      (home / "run.script").string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) {
        rc = -1;
        return {};
    }
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    rc = ::pclose(p);
    return out;
}

// A save folder where every play mode is open.
void openEveryMode(const fs::path& home) {
    rt::test::EnvGuard data("XDG_DATA_HOME", home.string());
    rt::Files::setApplicationId("wispmeadow");
    rt::LocalStore::closeAll();
    {
        auto save = rt::LocalStore::open(SAVE);
        save->set("pictureModeLocked", rt::Value("false"));
        save->set("silhouetteModeLocked", rt::Value("false"));
        ASSERT_TRUE(save->flush());
    }
    rt::LocalStore::closeAll();
}

rt::Value saved(const fs::path& home, const std::string& name) {
    rt::test::EnvGuard data("XDG_DATA_HOME", home.string());
    rt::Files::setApplicationId("wispmeadow");
    rt::LocalStore::closeAll();
    rt::Value v = rt::LocalStore::open(SAVE)->get(name);
    rt::LocalStore::closeAll();
    return v;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    auto bytesA = rt::test::readBytes(a), bytesB = rt::test::readBytes(b);
    return !bytesA.empty() && bytesA == bytesB;
}

// From the title to the first level of the story.
const char* kStartStory =
    "at 3000 tap 307 706\n"   // "Play"
    "at 4500 tap 300 349\n"   // "Story"
    "at 6000 tap 300 702\n";  // "Begin"

TEST(SeededRunTest, TheSameSeedAndScriptWriteTheSameScreenshots) {
    rt::test::TempDir dir;
    // A miss, a hint (particles on the effects stream) and a pause on the way.
    auto script = [&](const fs::path& shots) {
        std::ostringstream s;
        s << kStartStory << "at 9000 screenshot " << (shots / "level.png").string() << "\n"
          << "at 9100 tap 20 300\n"
          << "at 9400 tap 440 41\n"
          << "at 10000 screenshot " << (shots / "hint.png").string() << "\n"
          << "at 10100 tap 544 41\n"
          << "at 10600 screenshot " << (shots / "paused.png").string() << "\n"
          << "at 10700 quit\n";
        return s.str();
    };
    std::vector<fs::path> runs{dir / "a", dir / "b", dir / "other"};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        int rc = 0;
        std::string out = runGame(runs[i], script(runs[i]), false, rc, i < 2 ? SEED : "7");
        ASSERT_EQ(rc, 0) << out;
    }
    for (const char* shot : {"level.png", "hint.png", "paused.png"})
        EXPECT_TRUE(sameFile(runs[0] / shot, runs[1] / shot)) << shot;
    EXPECT_FALSE(sameFile(runs[0] / "level.png", runs[2] / "level.png"))
        << "another seed asks for other items";
}

struct Mode {
    const char* name;
    const char* start;  // taps from the title to the mode's first level
};

void PrintTo(const Mode& mode, std::ostream* os) { *os << mode.name; }

class SeededModeTest : public ::testing::TestWithParam<Mode> {};

// A first run tells which items the seed asks for and where they lie; a
// script written from that alone, run with the same seed on a fresh save,
// finds them all, takes the bonus round and moves on to the second level.
TEST_P(SeededModeTest, AScriptWrittenAheadClearsTheFirstLevel) {
    const Mode& mode = GetParam();
    rt::test::TempDir dir;
    openEveryMode(dir / "look");
    int rc = 0;
    std::string look = runGame(dir / "look", std::string(mode.start) + "at 8500 quit\n", true, rc);
    ASSERT_EQ(rc, 0) << look;

    std::ostringstream script;
    script << mode.start;
    std::regex find(R"(Play: find (.+) in ([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+))");
    int t = 9000, items = 0;
    std::istringstream lines(look);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, find)) continue;
        double x = std::stod(m[2]), y = std::stod(m[3]), w = std::stod(m[4]), h = std::stod(m[5]);
        // Low in the box: the item's top may lie under the score band.
        script << "at " << t << " tap " << int(x + w / 2) << " " << int(y + h * 0.8) << "\n";
        t += 300;
        ++items;
    }
    ASSERT_EQ(items, 9) << look;
    // The bonus offer's "Start"; its round's clock runs out, and a tap then
    // leaves the level.
    script << "at " << t + 1000 << " tap 300 462\n";
    for (int k = 0; k < 4; ++k) script << "at " << t + 45000 + k * 4000 << " tap 300 700\n";
    script << "at " << t + 64000 << " quit\n";

    openEveryMode(dir / "play");
    std::string out = runGame(dir / "play", script.str(), false, rc);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(saved(dir / "play", "savedLevel").toNumber(), 1) << "the second level was reached";
    EXPECT_GE(saved(dir / "play", "highestLevel").toNumber(), 1);
    EXPECT_EQ(saved(dir / "play", "currentMode").toText(), std::string("interface_") + mode.name);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SeededModeTest,
    ::testing::Values(Mode{"story", kStartStory},
                      Mode{"picture", "at 3000 tap 307 706\nat 4500 tap 300 461\n"},
                      Mode{"shape", "at 3000 tap 307 706\nat 4500 tap 300 573\n"}),
    [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

}  // namespace
#endif
