/*
 * Checks how Files locates its application and storage directories, resolves names inside them and
 * reads files, both directly and through the loop. The fixture points the application directory at
 * an app folder inside a temporary directory, so the tests work on files they create themselves.
 * Asynchronous reads hand over their result during a loop turn, so a test queues them, calls
 * turn() by hand and then inspects what the callbacks stored. LogCapture shows whether a refusal
 * or failure was also logged.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/files/Files.h"
#include "tests/runtime/support/TempDir.h"

namespace rt {
namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::reset(std::make_shared<ManualClock>());
        Files::setApplicationId("filestest");
        Files::setApplicationDirectory(dir / "app");
        std::filesystem::create_directories(dir / "app");
    }
    // The empty path removes the override, so the next test does not inherit this one's temporary
    // folder.
    void TearDown() override { Files::setApplicationDirectory({}); }
    test::TempDir dir;
};

TEST_F(FilesTest, ApplicationDirectoryIsTheExecutablesFolder) {
    Files::setApplicationDirectory({});
    // On Linux this link names the running binary, which gives an expected value that does not
    // depend on Files.
    auto exe = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Files::applicationDirectory(), exe.parent_path());
}

TEST_F(FilesTest, StorageDirectoryFollowsXdgThenHomeAndIsCreated) {
    {
        // The block ends this guard before another one takes over the same variable.
        test::EnvGuard xdg("XDG_DATA_HOME", (dir / "xdg").string());
        EXPECT_EQ(Files::storageDirectory(), dir / "xdg" / "filestest");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg" / "filestest"));
    }
    // An empty XDG_DATA_HOME counts as unset, so the lookup moves on to HOME and adds
    // .local/share.
    test::EnvGuard noXdg("XDG_DATA_HOME", "");
    test::EnvGuard home("HOME", (dir / "home").string());
    EXPECT_EQ(Files::storageDirectory(), dir / "home" / ".local" / "share" / "filestest");
}

TEST_F(FilesTest, NamesThatLeaveTheirFolderAreRefusedAndLogged) {
    // Two dots matter only as a whole path segment: "a..b" is an ordinary name, while "x/../../up"
    // enters one folder, climbs two and ends above the start.
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {
        {"vtSplashAnim.dat", true},
        {"wispmeadow/game.pack", true},
        {".uniqid", true},
        {"a..b", true},
        {"/etc/passwd", false},
        {"../up", false},
        {"x/../../up", false},
        {"dir\\file", false},
        {"", false},
        {"line\nbreak", false},
        {"..", false},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Files::resolve(Files::Dir::Application, c.name).has_value(), c.safe) << c.name;
        // The capture is new for each name, so an earlier refusal cannot satisfy this check, and
        // accepted names must not log one.
        EXPECT_EQ(log.contains("refused"), !c.safe) << c.name;
    }
}

TEST_F(FilesTest, AsyncReadsCompleteOnALaterTurn) {
    test::TempDir xdgDir;
    test::EnvGuard xdg("XDG_DATA_HOME", xdgDir.path().string());
    // The test never creates "sub" itself, so writeFile has to make the missing parent folder.
    ASSERT_TRUE(Files::writeFile(Files::Dir::Storage, "sub/data.bin", Bytes{1, 2, 3}));
    dir.write("app/here.txt", "hello");
    struct Result {
        bool done = false;
        std::optional<Bytes> bytes;
        std::string error;
    } here, stored, missing, refused;
    // The callback keeps a reference to its Result, which must therefore outlive the loop turn
    // that fills it.
    auto into = [](Result& r) {
        return [&r](std::optional<Bytes> b, const std::string& e) {
            r.done = true;
            r.bytes = std::move(b);
            r.error = e;
        };
    };
    LogCapture log;
    Files::readAsync(Files::Dir::Application, "here.txt", into(here));
    Files::readAsync(Files::Dir::Storage, "sub/data.bin", into(stored));
    Files::readAsync(Files::Dir::Application, "nothing.txt", into(missing));
    Files::readAsync(Files::Dir::Application, "../secret", into(refused));
    // Even the refused name, which needs no disk access, must wait for the turn; a single turn
    // then completes all four.
    EXPECT_FALSE(here.done || stored.done || missing.done || refused.done);
    Loop::instance().turn();
    ASSERT_TRUE(here.done && stored.done && missing.done && refused.done);
    EXPECT_EQ(here.bytes, Bytes({'h', 'e', 'l', 'l', 'o'}));
    EXPECT_EQ(stored.bytes, Bytes({1, 2, 3}));
    EXPECT_FALSE(missing.bytes);
    EXPECT_NE(missing.error.find("nothing.txt"), std::string::npos);
    EXPECT_FALSE(refused.bytes);
}

// What is there but cannot be read is reported, never thrown; a missing
// file is simply absent.
TEST_F(FilesTest, UnreadableFilesAreReportedNotThrown) {
    std::filesystem::create_directories(dir / "app/folder");
    // A read of this one fails with an I/O error.
    std::filesystem::create_symlink("/proc/self/mem", dir / "app/device");
    struct Case {
        const char* name;
        // Null marks the file that is absent, for which the direct read must stay silent.
        const char* logged;
    } cases[] = {
        {"folder", "not a regular file"}, {"device", "Input/output error"}, {"absent", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Files::readFile(Files::Dir::Application, c.name));
        if (c.logged) {
            EXPECT_TRUE(log.contains(std::string(c.name) + ": " + c.logged));
        } else {
            EXPECT_FALSE(log.contains(c.name));
        }
        bool done = false;
        std::string error;
        Files::readAsync(Files::Dir::Application, c.name,
                         [&](std::optional<Bytes> b, const std::string& e) {
                             done = true;
                             error = e;
                             EXPECT_FALSE(b);
                         });
        Loop::instance().turn();
        EXPECT_TRUE(done);
        // Absence is silent only for the direct read; the asynchronous one has to tell its
        // callback why there are no bytes.
        EXPECT_NE(error.find(c.logged ? c.logged : "no such file"), std::string::npos) << error;
    }
}

TEST_F(FilesTest, AsyncReadIsDroppedWhenItsScopeIsRevoked) {
    dir.write("app/here.txt", "x");
    ScopeId owner = Scope::create();
    bool called = false;
    {
        // The read belongs to the scope that is current when it is queued, so the guard needs to
        // cover only this call.
        ScopeGuard g(owner);
        Files::readAsync(Files::Dir::Application, "here.txt",
                         [&](std::optional<Bytes>, const std::string&) { called = true; });
    }
    // The read is still queued here, so revoking its owner must keep the next turn from calling
    // back.
    Loop::instance().revokeScope(owner);
    Loop::instance().turn();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace rt
