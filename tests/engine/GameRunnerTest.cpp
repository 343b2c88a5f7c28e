/*
 * Starts the standalone runner as a child process and judges it from outside, by its exit status,
 * its printed output and the files it leaves. The tests prepare a temporary data home, named after
 * the process id, and then read the child's output to its end before closing the pipe.
 * RunnerFolder goes further and builds a whole application folder around a document of the test's
 * choice. The tests are compiled only where WM_GAMERUNNER gives the runner's path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/files/Files.h"
#include "runtime/store/LocalStore.h"

namespace {

#ifdef WM_GAMERUNNER
// The standalone runner, started headless over a prepared save file.
TEST(GameRunnerTest, StartsTheModuleHeadlessAndReachesMain) {
    auto home =
        std::filesystem::temp_directory_path() / ("gamerunner-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    ::setenv("XDG_DATA_HOME", home.c_str(), 1);
    rt::Files::setApplicationId("wispmeadow");
    // Closes stores that earlier code in this process may have opened, so that the save below is
    // opened afresh under the new home.
    rt::LocalStore::closeAll();
    {
        // The save is written with the game's own store class. The inner block gives up the
        // pointer before the stores are closed.
        auto save = rt::LocalStore::open("saveStatewispmeadow");
        save->set("savedLevel", rt::Value(7.0));
        save->set("currentMode", rt::Value("interface_picture"));
        save->set("scene3score", rt::Value(4200.0));
        save->set("hardModeUnlocked", rt::Value("true"));
        ASSERT_TRUE(save->flush());
    }
    // The file has to be finished and released here, because the child process reads it next.
    rt::LocalStore::closeAll();

    // The command names no data home: the child inherits the one set in this process's environment
    // above.
    std::string cmd = std::string("'") + WM_GAMERUNNER +
                      "' --headless --report gameName,musicVolume,hintsLeft,cheatsOn,savedLevel,"
                      "currentMode,scene3score,hardModeUnlocked,gameReady,loadingPercent 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    int rc = ::pclose(p);
    EXPECT_EQ(rc, 0) << out;
    // Saved values must come back next to values from the game's own document. The newline at the
    // end of an entry makes the match exact there: "savedLevel=7" followed by a newline is not
    // found in "savedLevel=70". musicVolume keeps its document spelling, ".4" and not "0.4".
    for (const char* line : {"main attached\n", "gameName=wispmeadow\n", "musicVolume=.4\n",
                             "hintsLeft=3\n", "cheatsOn=true\n", "savedLevel=7\n",
                             "currentMode=interface_picture\n", "scene3score=4200\n",
                             "hardModeUnlocked=true\n", "gameReady=true\n", "loadingPercent=1\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << "in:\n" << out;
    std::filesystem::remove_all(home);
}

// A standalone run loads the two start-up packs one after the other and
// starts the music (on the dummy audio driver here).
TEST(GameRunnerTest, LoadsTheStartUpPacksAndPlaysTheMusic) {
    auto home =
        std::filesystem::temp_directory_path() / ("gamerunner-music-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    // The debug log level is needed because the test reads the order of events from log lines.
    std::string cmd = "XDG_DATA_HOME='" + home.string() + "' SDL_AUDIODRIVER=dummy WM_LOG=debug '" +
                      WM_GAMERUNNER + "' --headless --report musicOn 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(::pclose(p), 0) << out;
    auto audio = out.find("asset pack audioEmbed.pack loaded");
    auto menu = out.find("asset pack menuEmbed.pack loaded");
    auto music = out.find("music: music");
    // A missing line must stop the test here: npos is the largest position, so a comparison such
    // as audio < menu could otherwise pass without a menu line.
    ASSERT_NE(audio, std::string::npos) << out;
    ASSERT_NE(menu, std::string::npos) << out;
    ASSERT_NE(music, std::string::npos) << out;
    // Positions in the output stand for time, so a smaller position means an earlier event.
    EXPECT_LT(audio, menu);
    EXPECT_LT(menu, music);
    EXPECT_EQ(out.find("ERROR NOT HERE"), std::string::npos) << out;
    std::filesystem::remove_all(home);
}

// A copy of the application folder whose configuration document is `document`.
struct RunnerFolder {
    std::filesystem::path dir;
    // Removes what an earlier run left, then lays out the runner, its module, the data folder and
    // the given document.
    explicit RunnerFolder(const std::string& name, const std::string& document) {
        namespace fs = std::filesystem;
        fs::path bin = fs::path(WM_GAMERUNNER).parent_path();
        dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "home");
        // The runner finds the module and its document beside its own file.
        fs::copy_file(WM_GAMERUNNER, dir / "gamerunner");
        // These are links into the build folder. wispmeadow.xml is deliberately not among them:
        // writing the test's document through a link would overwrite the real one.
        for (const char* part : {"game.so", "libruntime.so", "wispmeadow"})
            fs::create_symlink(bin / part, dir / part);
        std::ofstream(dir / "wispmeadow.xml") << document;
        // A backstop: a run that does not stop by itself is ended by the script after 20 seconds.
        std::ofstream(dir / "script.txt") << "at 20000 quit\n";
    }
    // Removing a link leaves its target alone, so the build folder stays whole.
    ~RunnerFolder() { std::filesystem::remove_all(dir); }
    // Output and exit status of a headless scripted run.
    std::pair<std::string, int> run() const {
        // Returns the raw wait status, not the exit code: on Linux an exit code of 1 arrives here
        // as 256. Compare it with zero only. A pipe that cannot be opened gives -1 and no output.
        std::string cmd = "XDG_DATA_HOME='" + (dir / "home").string() + "' '" +
                          (dir / "gamerunner").string() + "' --headless --script '" +
                          (dir / "script.txt").string() + "' 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return {"", -1};
        std::string out;
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        return {out, ::pclose(p)};
    }
};

// A document the module cannot start from ends the run with its reason,
// rather than leaving the loading screen up until the script quits.
TEST(GameRunnerTest, AnUnusableDocumentEndsTheRunWithTheReason) {
    // The second document breaks off in its second line, and the expected reason carries that line
    // number after the file name.
    struct Case {
        const char* name;
        const char* document;
        const char* reason;
    } cases[] = {
        {"noconfig", R"(<vtrGame><gameVars/><menu id="preloader"/><menu id="root"/></vtrGame>)",
         "has no config element"},
        {"broken", "<vtrGame><config>\n<broken</vtrGame>", "wispmeadow.xml:2:"},
    };
    for (const auto& c : cases) {
        RunnerFolder folder(std::string("gamerunner-") + c.name, c.document);
        auto [out, rc] = folder.run();
        // A scripted quit ends with status 0 in the other tests, so a non-zero status tells a
        // refused start from a run that merely waited for the script.
        EXPECT_NE(rc, 0) << c.name << ":\n" << out;
        EXPECT_NE(out.find(c.reason), std::string::npos) << c.name << ":\n" << out;
        EXPECT_NE(out.find("Start-up stopped"), std::string::npos) << c.name << ":\n" << out;
    }
}

// The title's "More Games" and "Quit" with no host: the first is traced once,
// the second ends the run before the script does.
TEST(GameRunnerTest, QuitOnTheTitleEndsTheRun) {
    namespace fs = std::filesystem;
    auto dir = fs::temp_directory_path() / ("gamerunner-quit-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto shot = dir / "late.png";
    // Two taps on the same spot, then one on Quit. The screenshot at 8000 must never be taken if
    // the quit works.
    std::ofstream(dir / "script.txt") << "at 3000 tap 308 932\n"
                                         "at 3300 tap 308 932\n"
                                         "at 3600 tap 305 975\n"
                                         "at 8000 screenshot "
                                      << shot.string() << "\nat 8100 quit\n";
    std::string cmd = "XDG_DATA_HOME='" + dir.string() + "' WM_LOG=debug '" + WM_GAMERUNNER +
                      "' --headless --script '" + (dir / "script.txt").string() + "' 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    EXPECT_EQ(::pclose(p), 0) << out;
    EXPECT_EQ(out.find("API not ready"), std::string::npos) << out;
    // The second search starts one character after the first hit, so it finds the message only if
    // the second tap logged it again.
    auto first = out.find("moreGames needs a host");
    EXPECT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.find("moreGames needs a host", first + 1), std::string::npos) << "once";
    EXPECT_FALSE(fs::exists(shot)) << "the run ended at the tap on Quit:\n" << out;
    fs::remove_all(dir);
}
#endif

}  // namespace
