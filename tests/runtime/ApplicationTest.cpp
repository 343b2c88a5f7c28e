/*
 * Checks the application shell: timed scripts, key names, command-line options, exit requests and
 * the routing of input between windows. Application parses its arguments in the constructor and
 * reports a bad one through ok() and the log instead of throwing. It works on process-wide
 * objects, namely the loop, the lifecycle and the random streams, so the tests that request an
 * exit reset the lifecycle when they are done. Most runs are headless; the last one opens windows
 * and is skipped where there is no video driver.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "runtime/app/Application.h"
#include "runtime/app/Script.h"
#include "runtime/app/UtilityWindow.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/os/Lifecycle.h"

using namespace rt;

namespace {

TEST(ApplicationTest, ScriptParsesStepsInTimeOrderAndReportsBadLines) {
    LogCapture log;
    Script s = Script::parse(
        "# comment\n"
        "at 200 tap 10 20.5\n"
        "at 100 key ESCAPE\n"
        "at 100 key 78\n"
        "at 150 key n\n"
        "at 300 screenshot shots/a b.png\n"
        "at 400 quit\n"
        "at x tap 1 2\n"
        "at 10 jump\n"
        "at 10 key NOPE\n"
        "tap 1 2\n",
        "run.txt");
    // Six lines are good and four are bad: a time that is no number, an unknown action, an unknown
    // key and a line without "at". A bad line is reported and left out, and the rest of the script
    // still counts.
    ASSERT_EQ(s.steps().size(), 6u);
    EXPECT_EQ(log.count("run.txt:"), 4);
    // The comment line is counted too, so "at x tap 1 2" is reported as 8.
    EXPECT_TRUE(log.contains("run.txt:8"));
    // due() hands over the steps up to the given time that were not handed over before. due(100)
    // gives both keys at 100, due(250) then the key at 150 and the tap at 200, and the last call
    // the remaining two.
    auto first = s.due(100);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].key, Key::BACK);  // file order among equal times; Escape is the back key
    EXPECT_EQ(first[1].key, Key::N);
    auto next = s.due(250);
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0].key, 'N');
    EXPECT_DOUBLE_EQ(next[1].y, 20.5);
    auto rest = s.due(1e9);
    ASSERT_EQ(rest.size(), 2u);
    // The file name runs to the end of the line, so it may contain spaces.
    EXPECT_EQ(rest[0].file, "shots/a b.png");
    EXPECT_EQ(rest[1].kind, Script::Step::Kind::Quit);
    EXPECT_TRUE(s.done());
    EXPECT_EQ(Script::keyCode("BACK"), Key::BACK);
}

// Key names give what the same key gives in a window; numbers pass through.
TEST(ApplicationTest, ScriptKeyNamesFollowTheWindowsKeys) {
    // The name "escape" gives the back key, but the number 27 stays Key::ESCAPE, because numbers
    // skip the mapping of names. For the same reason "7" is code 7 and not the character '7'.
    // Letters and names match in either case, and -1 means there is no such key.
    const std::pair<const char*, int> cases[] = {{"escape", Key::BACK},
                                                 {"Esc", Key::BACK},
                                                 {"return", Key::ENTER},
                                                 {"enter", Key::ENTER},
                                                 {"space", Key::SPACE},
                                                 {"left", Key::LEFT},
                                                 {"Down", Key::DOWN},
                                                 {"tab", Key::TAB},
                                                 {"backspace", Key::BACKSPACE},
                                                 {"f5", 116},
                                                 {"q", 'Q'},
                                                 {"Z", 'Z'},
                                                 {"27", Key::ESCAPE},
                                                 {"7", 7},
                                                 {"shift", Key::SHIFT},
                                                 {"nope", -1},
                                                 {"", -1}};
    for (auto& [name, code] : cases) EXPECT_EQ(Script::keyCode(name), code) << name;
}

TEST(ApplicationTest, SeedOptionReseedsTheRandomStreams) {
    // Each call builds an application of its own, which seeds the streams and is gone again on
    // return. The braces evaluate from left to right, so the list holds the first two play draws
    // and then the first effects draw.
    auto drawsWith = [](const char* seedArg) {
        const char* argv[] = {"prog", "--headless", seedArg};
        Application app(3, const_cast<char**>(argv));
        EXPECT_TRUE(app.ok()) << seedArg;
        return std::vector<double>{Random::play().next(), Random::play().next(),
                                   Random::effects().next()};
    };
    auto a = drawsWith("--seed=42");
    Random::play().next();  // whatever was drawn in between
    auto b = drawsWith("--seed=42");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, drawsWith("--seed=43"));
    EXPECT_NE(a[0], a[2]);  // the streams stay apart

    LogCapture log;
    // Text, a negative number and a fraction are each refused, and ok() turns false.
    for (const char* bad : {"--seed=x", "--seed=-1", "--seed=1.5"}) {
        const char* argv[] = {"prog", "--headless", bad};
        Application app(3, const_cast<char**>(argv));
        EXPECT_FALSE(app.ok()) << bad;
    }
    EXPECT_TRUE(log.contains("--seed needs a whole number"));
}

TEST(ApplicationTest, ArgumentsAndExitRequests) {
    // A value may follow its option after "=" or as the next argument, and both forms appear here.
    const char* argv[] = {"prog",         "--headless", "--descriptor=app.xml",
                          "--screenshot", "out.png",    "--other"};
    Application app(6, const_cast<char**>(argv));
    EXPECT_TRUE(app.ok());
    EXPECT_TRUE(app.headless());
    EXPECT_EQ(app.descriptorPath(), "app.xml");
    EXPECT_EQ(app.screenshotPath(), "out.png");
    // An unknown option is no error; it is kept for other code to read.
    EXPECT_EQ(app.otherArgs(), std::vector<std::string>{"--other"});
    EXPECT_NE(Loop::instance().manualClock(), nullptr);  // headless pictures run on a manual clock
    EXPECT_EQ(Stage::instance(), app.stagePtr());
    EXPECT_EQ(Application::current(), &app);
    // exit() only records the request and its code and tells the loop to quit; the process goes
    // on, so the test can look at the result.
    Lifecycle::instance().exit(3);
    EXPECT_TRUE(Lifecycle::instance().exitRequested());
    EXPECT_TRUE(Loop::instance().quitRequested());
    EXPECT_EQ(Lifecycle::instance().exitCode(), 3);
    Lifecycle::reset();

    // The option is the last argument, so no value follows it.
    const char* bad[] = {"prog", "--script"};
    LogCapture log;
    Application broken(2, const_cast<char**>(bad));
    EXPECT_FALSE(broken.ok());
    EXPECT_TRUE(log.contains("--script needs a file name"));
}

// A windowed run (on SDL's window-less driver in the tests): keep-awake
// reaches the screen saver, and a second window gets its own input.
TEST(ApplicationTest, WindowedRunKeepsTheScreenAwakeAndRoutesInputByWindow) {
    const char* argv[] = {"prog"};
    Application app(1, const_cast<char**>(argv));
    ASSERT_TRUE(app.ok());
    if (app.headless()) GTEST_SKIP() << "no video driver here";
    auto& life = Lifecycle::instance();
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    life.setKeepAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    life.setKeepAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());

    ASSERT_TRUE(UtilityWindow::supported());
    UtilityWindow::Options o;
    o.title = "second";
    o.width = 300;
    o.height = 200;
    auto second = UtilityWindow::open(o);
    ASSERT_TRUE(second);
    second->activate();
    EXPECT_EQ(second->stage()->stageWidth(), 300);
    int mainClicks = 0, secondClicks = 0;
    app.stage().addEventListener("click", [&](Event&) { ++mainClicks; });
    second->stage()->addEventListener("click", [&](Event&) { ++secondClicks; });
    // The SDL window is looked up by its title, since the event below needs its id. Ids with no
    // window give null and are passed over.
    SDL_Window* secondWindow = nullptr;
    for (Uint32 id = 1; id < 16 && !secondWindow; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id);
            w && SDL_GetWindowTitle(w) == std::string("second"))
            secondWindow = w;
    ASSERT_TRUE(secondWindow);
    // A click takes a press and a release. Both name the second window and lie at 20, 20, inside
    // its 300 x 200 area.
    for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(secondWindow);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 20;
        e.button.y = 20;
        // SDL copies the event into its queue, so the local one may go out of scope before run()
        // reads it.
        SDL_PushEvent(&e);
    }
    // Without this timer run() would not return, as nothing else here asks it to stop.
    Loop::instance().setTimeout(30, [] { Lifecycle::instance().exit(0); });
    EXPECT_EQ(app.run(), 0);
    EXPECT_EQ(secondClicks, 1);
    // The main stage is listening for clicks as well, so a click sent to the wrong window would
    // show up here.
    EXPECT_EQ(mainClicks, 0);
    second.reset();
    Lifecycle::reset();
}

}  // namespace
