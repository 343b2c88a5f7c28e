/*
 * Loads a shared library by name as a CodeModule, works its classes through ModuleClassRef, and
 * unloads it again. The fixture's loader starts a load and turns the loop until the state leaves
 * Loading, because neither load() nor unload() finishes its work inside the call. Tests therefore
 * run turns or frames before they check that the library has closed. The count of open libraries
 * is kept for the whole process, so it is compared with a value taken at the start of a test or
 * round.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "runtime/module/CodeModule.h"
#include "runtime/sound/FakeSoundBackend.h"
#include "runtime/sound/SoundMixer.h"
#include "tests/runtime/support/TempDir.h"

namespace rt {
namespace {

// The one class these tests look up. On a module that failed to load, the same lookup has to give
// an invalid reference.
constexpr const char* kCounter = "com.example.tests.Counter";

// Whether the library is mapped into this process at all.
bool mapped(const std::string& file) {
    // Reads the process's memory map, so it needs a Linux /proc. The slash in front makes the
    // match start at a file name: "/wm_test_module.so" does not match a library called
    // "my_wm_test_module.so".
    return test::readText("/proc/self/maps").find("/" + file) != std::string::npos;
}

class CodeModuleTest : public ::testing::Test {
protected:
    // A manual clock moves only as the test drives the loop, so timers and intervals fire at the
    // same points on every run.
    void SetUp() override { Loop::reset(std::make_shared<ManualClock>()); }
    // The directory is a setting of the process that the failure test changes. Clearing it lets
    // the next test find its modules in the default place.
    void TearDown() override { Files::setApplicationDirectory({}); }

    // Loads by name and runs turns until the loader settles.
    std::shared_ptr<CodeModule> loadNamed(const std::string& name, std::string* error = nullptr) {
        auto m = CodeModule::create();
        m->addEventListener(EventType::PROGRESS, [this](Event& e) {
            auto& p = static_cast<ProgressEvent&>(e);
            progress.emplace_back(p.bytesLoaded, p.bytesTotal);
        });
        // The listener keeps the caller's pointer, not the text, so that string must live as long
        // as the module can still report an error.
        m->addEventListener(EventType::IO_ERROR, [error](Event& e) {
            if (error) *error = static_cast<TextEvent&>(e).text;
        });
        m->load(name);
        EXPECT_EQ(m->state(), CodeModule::State::Loading);  // nothing happens inside load()
        // The turns are bounded: a loader that hangs leaves the state at Loading, and the caller's
        // check of the state fails instead of the test running on without end.
        for (int i = 0; i < 3 && m->state() == CodeModule::State::Loading; ++i)
            Loop::instance().turn();
        return m;
    }
    void unloadAndSettle(const std::shared_ptr<CodeModule>& m) {
        // This only asks for the unload. The library is closed by the turn that follows, so a test
        // that ends without it would leave the library open for the next one.
        m->unload();
        Loop::instance().turn();
    }
    // Bytes loaded and bytes total, one pair for each PROGRESS event, in the order they came.
    std::vector<std::pair<double, double>> progress;
};

TEST_F(CodeModuleTest, ClassFoundByFullNameValuesAndOperationsByName) {
    const int before = CodeModule::openCount();
    auto m = loadNamed("wm_test_module");
    ASSERT_EQ(m->state(), CodeModule::State::Loaded);
    EXPECT_EQ(CodeModule::openCount(), before + 1);
    EXPECT_EQ(m->width(), 600);
    EXPECT_EQ(m->height(), 1024);
    EXPECT_EQ(m->frameRate(), 30);
    // The whole file is reported in a single event, with loaded equal to total.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_GT(progress[0].second, 0);
    EXPECT_EQ(progress[0].first, progress[0].second);

    EXPECT_FALSE(m->findClass("com.example.tests.Missing").valid());
    ModuleClassRef cls = m->findClass(kCounter);
    ASSERT_TRUE(cls.valid());
    EXPECT_EQ(cls.fullName(), kCounter);
    EXPECT_EQ(cls.get("label").text(), "fresh");
    EXPECT_TRUE(cls.set("label", "changed"));
    EXPECT_EQ(cls.get("label").text(), "changed");
    EXPECT_TRUE(cls.set("count", 40));
    // The operation works on the property set just above: 40 + 2 gives 42, both as the returned
    // value and when count is read back.
    EXPECT_EQ(cls.call("increment", {Value(2)}).toInt32(), 42);
    EXPECT_EQ(cls.get("count").toInt32(), 42);
    EXPECT_FALSE(cls.set("nothing", 1));
    EXPECT_FALSE(cls.set("ticks", 1));  // read-only
    EXPECT_TRUE(cls.hasOperation("increment"));
    // A reserved name is neither listed as an operation nor callable; the call gives none, as it
    // would for a missing one.
    EXPECT_FALSE(cls.hasOperation("__dispose"));
    EXPECT_TRUE(cls.call("__dispose").isNone());

    LogCapture log;
    EXPECT_TRUE(cls.call("fail").isNone());  // contained, never thrown across
    EXPECT_TRUE(log.contains("deliberate failure"));
    unloadAndSettle(m);
}

TEST_F(CodeModuleTest, UnloadRevokesRegistrationsAndReloadStartsFresh) {
    const int before = CodeModule::openCount();
    auto m = loadNamed("wm_test_module");
    EXPECT_TRUE(mapped("wm_test_module.so"));
    ModuleClassRef cls = m->findClass(kCounter);
    cls.set("count", 7);
    cls.set("label", "used");
    cls.call("startTicking");
    // The module's interval needs turns of the loop and time on the clock, and the frames give it
    // both.
    Loop::instance().runFrames(2);
    EXPECT_GT(cls.get("ticks").toInt32(), 0);

    bool unloaded = false;
    m->addEventListener("unload", [&](Event&) { unloaded = true; });
    // The reference goes dead at once, although the library is still open until the next turn.
    // Reads through it then give none instead of reaching into the module.
    m->unload();
    EXPECT_EQ(m->state(), CodeModule::State::Unloading);
    EXPECT_FALSE(cls.valid());
    EXPECT_TRUE(cls.get("count").isNone());
    EXPECT_EQ(CodeModule::openCount(), before + 1);  // closed on the next turn, not now
    Loop::instance().runFrames(3);                   // the interval is gone with the module
    EXPECT_TRUE(unloaded);
    EXPECT_EQ(CodeModule::openCount(), before);
    EXPECT_FALSE(mapped("wm_test_module.so"));  // really gone, not pinned by unique symbols
    EXPECT_EQ(m->state(), CodeModule::State::Idle);

    // The same CodeModule object can load again once it is Idle. The count of 7 and the label
    // "used" from the first load must be gone, which shows that the class state went with the
    // library.
    m->load("wm_test_module");
    Loop::instance().turn();
    ASSERT_EQ(m->state(), CodeModule::State::Loaded);
    ModuleClassRef again = m->findClass(kCounter);
    EXPECT_EQ(again.get("count").toInt32(), 0);
    EXPECT_EQ(again.get("label").text(), "fresh");
    EXPECT_EQ(again.get("ticks").toInt32(), 0);
    unloadAndSettle(m);
}

// An unload asked for while module code is on the call stack has to wait: closing the library
// there would unmap the code that the call returns into.
TEST_F(CodeModuleTest, UnloadRequestedFromInsideTheModulesOwnCall) {
    auto m = loadNamed("wm_test_module");
    ModuleClassRef cls = m->findClass(kCounter);
    std::string heard;
    Value hostCallback(Callback([&](const ValueList& args) {
        heard = args.empty() ? "" : args[0].text();
        m->unload();  // the host quits the game while the game's call is running
        return Value();
    }));
    Value result = cls.call("callHost", {hostCallback});
    EXPECT_EQ(heard, "fromModule");
    EXPECT_EQ(result.toInt32(), 1);  // the module's call finished normally
    hostCallback = Value();
    Loop::instance().runFrames(2);  // its late timer was revoked, the library closed
    EXPECT_EQ(m->state(), CodeModule::State::Idle);
}

// Work of the module's pending in each of the loop's queues when it goes:
// every piece is released, under the module's scope, before the library
// closes (a destructor run after it would be code that is no longer mapped).
TEST_F(CodeModuleTest, UnloadReleasesWhatTheModuleLeftInEveryQueueFirst) {
    SoundMixer::setBackend(std::make_unique<FakeSoundBackend>());
    const char* kinds[] = {"kept",     "later", "timer", "interval", "hook",
                           "listener", "tween", "sound", "http",     "chain"};
    for (const char* kind : kinds) {
        for (bool fromInside : {false, true}) {
            SCOPED_TRACE(std::string(kind) + (fromInside ? ", unloaded inside its call" : ""));
            const int before = CodeModule::openCount();
            // Every round loads the module anew, ten kinds times two ways of unloading, so nothing
            // left behind by one round can count towards the next.
            auto m = loadNamed("wm_test_module");
            ASSERT_EQ(m->state(), CodeModule::State::Loaded);
            std::vector<std::string> released;
            bool closedFirst = false;
            ModuleClassRef cls = m->findClass(kCounter);
            // The module calls this when a piece it left behind is released. closedFirst stays
            // true once a single release has found the library unmapped, so a later good one
            // cannot hide it.
            cls.set("onReleased", Value(Callback([&](const ValueList& args) {
                        released.push_back(args.at(0).text());
                        closedFirst = closedFirst || !mapped("wm_test_module.so");
                        return Value();
                    })));
            Value unloadNow(Callback([&](const ValueList&) {
                m->unload();
                return Value();
            }));
            // With fromInside the module gets a callback that unloads it in the middle of this
            // call. Otherwise it gets none, and the host unloads after the call has returned.
            cls.call("leave", {Value(kind), fromInside ? unloadNow : Value()});
            unloadNow = Value();
            if (!fromInside) m->unload();
            Loop::instance().runFrames(3);
            EXPECT_EQ(m->state(), CodeModule::State::Idle);
            EXPECT_EQ(CodeModule::openCount(), before);
            EXPECT_FALSE(mapped("wm_test_module.so"));
            EXPECT_FALSE(closedFirst);
            // The chain reports four releases, each other kind one. Fewer would mean something was
            // dropped without being released, more that something was released twice.
            const std::size_t expected = std::string(kind) == "chain" ? 4 : 1;
            EXPECT_EQ(released.size(), expected);
        }
    }
    SoundMixer::reset();
}

// The root handed to the unload goes under the module's scope on the
// closing turn; what its destructor leaves behind is drained too.
TEST_F(CodeModuleTest, RootHandedToTheUnloadIsReleasedBeforeTheLibraryCloses) {
    const int before = CodeModule::openCount();
    auto m = loadNamed("wm_test_module");
    std::shared_ptr<DisplayObject> root = m->createRoot();
    ASSERT_TRUE(root);
    std::vector<std::string> released;
    m->findClass(kCounter).set("onReleased", Value(Callback([&](const ValueList& args) {
                                   EXPECT_TRUE(mapped("wm_test_module.so"));
                                   released.push_back(args.at(0).text());
                                   return Value();
                               })));
    // The pointer is moved, so the test keeps no reference of its own. A copy held here would keep
    // the root alive past the closing of the library that holds its destructor.
    m->unload(std::move(root));
    EXPECT_TRUE(released.empty());  // not inside the call that asked
    Loop::instance().runFrames(2);
    EXPECT_EQ(released.size(), 4u);
    EXPECT_EQ(CodeModule::openCount(), before);
    // Nothing registered under the module's scope may remain in the loop, since it would call code
    // that is gone.
    EXPECT_EQ(Loop::instance().heldBy(m->scope()), 0u);
}

TEST_F(CodeModuleTest, LoadFailuresAreReportedNotThrown) {
    test::TempDir dir;
    // Has the right file name but not the contents of a library, so the failure comes from opening
    // it and not from finding it.
    dir.write("garbage.so", "not a library");
    struct Case {
        const char* name;
        const char* fragment;
        bool useTempDir;
    } cases[] = {
        {"missing_module", "missing_module.so", false},
        {"wm_test_noentry", "wm_module_entry", false},
        {"../wm_test_module", "refused", false},
        {"sub/wm_test_module", "refused", false},
        {"garbage", "garbage.so", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the garbage case looks in the temporary directory; an empty path sets the default
        // place for the others.
        Files::setApplicationDirectory(c.useTempDir ? dir.path() : std::filesystem::path());
        const int before = CodeModule::openCount();
        LogCapture log;
        std::string error;
        auto m = loadNamed(c.name, &error);
        EXPECT_EQ(m->state(), CodeModule::State::Failed);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_TRUE(log.contains(c.fragment));
        // A failed load must not leave a library open, including the one that lacks the entry
        // function.
        EXPECT_EQ(CodeModule::openCount(), before);
        EXPECT_FALSE(m->findClass(kCounter).valid());
    }
}

}  // namespace
}  // namespace rt
