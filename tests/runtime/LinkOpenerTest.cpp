/*
 * Runs the link opener against a shell script in a temporary folder in place of the desktop's own
 * command, and checks which URLs reach it and in what form. The script appends its argument count
 * and arguments to a file, and opened() reaps the started process before reading that file, since
 * a read too early could find it incomplete. The command and the scheme list are static settings,
 * so they are set before a test and put back after it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/core/Log.h"
#include "runtime/os/LinkOpener.h"
#include "tests/runtime/support/TempDir.h"

namespace rt {
namespace {

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stand-in opener that writes down its argument count and arguments.
        dir.write("opener.sh",
                  "#!/bin/sh\nout=\"$(dirname \"$0\")/opened\"\necho \"$#\" >> \"$out\"\n"
                  "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n");
        ::chmod((dir / "opener.sh").c_str(), 0755);
        LinkOpener::setCommand((dir / "opener.sh").string());
    }
    void TearDown() override { LinkOpener::resetSettings(); }
    std::string opened() {
        LinkOpener::reap(true);
        return dir.read("opened");
    }
    test::TempDir dir;
};

TEST_F(LinkOpenerTest, ShellCharactersTravelAsOneArgument) {
    // A shell given this text would split it at the semicolon, ampersand and pipe, and run x and
    // y. A recorded count of 1 with the text unchanged shows that none of that happened.
    const std::string url = "https://shop.example/a;b$(x) `y` & c|d";
    EXPECT_TRUE(LinkOpener::open(url));
    EXPECT_EQ(opened(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST_F(LinkOpenerTest, OnlyAllowedSchemesWithoutTricksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {
        {"http://example.com/", true},
        {"HTTPS://example.com/", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=com.example", false},
        {"-h", false},
        {"--help http://x/", false},
        {"http://example.com/\nsecond", false},
        {"http://example.com/\x7f", false},
        {"example.com", false},
        {"", false},
    };
    std::string expected;
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(LinkOpener::open(c.url), c.opens) << c.url;
        // A refusal must be logged and a success must not, so this expectation is the inverse of
        // the one above.
        EXPECT_EQ(log.contains("link not opened"), !c.opens) << c.url;
        if (c.opens) expected += std::string("1\n") + c.url + "\n";
        LinkOpener::reap(true);  // one opener at a time keeps the record in order
    }
    EXPECT_EQ(opened(), expected);
}

TEST_F(LinkOpenerTest, SchemesAndCommandAreSettings) {
    // "Market" is given with a capital and the URL below uses lower case, so matching must ignore
    // case.
    LinkOpener::setAllowedSchemes({"http", "https", "mailto", "Market"});
    EXPECT_EQ(LinkOpener::refusal("market://details?id=com.example"), "");
    EXPECT_NE(LinkOpener::refusal("file:///x"), "");
    // The URL still passes the scheme check, so the failure comes from starting the command.
    LinkOpener::setCommand((dir / "no-such-opener").string());
    LogCapture log;
    EXPECT_FALSE(LinkOpener::open("http://example.com/"));
    EXPECT_TRUE(log.contains("cannot start"));
    LinkOpener::resetSettings();
    EXPECT_EQ(LinkOpener::command(), "xdg-open");
    EXPECT_EQ(LinkOpener::allowedSchemes(), (std::vector<std::string>{"http", "https", "mailto"}));
}

}  // namespace
}  // namespace rt
