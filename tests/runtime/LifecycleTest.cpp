/*
 * Checks the process-wide Lifecycle object, which announces activation changes, lets listeners
 * veto the back key and an exit, and forwards exit and keep-awake requests to handlers. The
 * fixture resets it together with the loop, because listeners, handlers and exit state would
 * otherwise carry over between tests.
 */
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/os/Lifecycle.h"

namespace rt {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::reset(std::make_shared<ManualClock>());
        Lifecycle::reset();
    }
    void TearDown() override { Lifecycle::reset(); }
};

TEST_F(LifecycleTest, ActivationEventsOnlyOnChange) {
    auto& life = Lifecycle::instance();
    std::vector<std::string> seen;
    life.addEventListener(EventType::ACTIVATE, [&](Event& e) { seen.push_back(e.type); });
    life.addEventListener(EventType::DEACTIVATE, [&](Event& e) { seen.push_back(e.type); });
    // The object starts out active, so this call changes nothing; with the repeated deactivate,
    // four calls give only two events.
    life.activate();  // already active
    life.deactivate();
    life.deactivate();
    life.activate();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
}

TEST_F(LifecycleTest, BackKeyDefaultRunsUnlessPrevented) {
    auto& life = Lifecycle::instance();
    int defaults = 0;
    life.setBackDefault([&] { ++defaults; });
    bool gameHandles = true;
    ListenerId id = life.addEventListener(EventType::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        EXPECT_EQ(k.keyCode, Key::BACK);
        if (gameHandles) e.preventDefault();
    });
    // The result tells whether the default ran: false here, since the listener prevented it.
    EXPECT_FALSE(life.backKey());
    EXPECT_EQ(defaults, 0);
    gameHandles = false;
    EXPECT_TRUE(life.backKey());
    EXPECT_EQ(defaults, 1);
    life.removeEventListener(id);
    // Null brings back the built-in default instead of leaving the key without one.
    life.setBackDefault(nullptr);
    EXPECT_TRUE(life.backKey());  // the built-in default leaves the program
    EXPECT_TRUE(life.exitRequested());
    EXPECT_TRUE(Loop::instance().quitRequested());
}

TEST_F(LifecycleTest, ExitExitingAndKeepAwake) {
    auto& life = Lifecycle::instance();
    int code = -1;
    life.setExitHandler([&](int c) { code = c; });
    life.exit(3);
    EXPECT_EQ(code, 3);
    EXPECT_EQ(life.exitCode(), 3);
    EXPECT_FALSE(Loop::instance().quitRequested());  // the shell's handler decides

    EXPECT_TRUE(life.exiting());
    // exiting() asks the listeners and returns whether the exit may go ahead, so one
    // preventDefault turns it to false.
    life.addEventListener(EventType::EXITING, [](Event& e) { e.preventDefault(); });
    EXPECT_FALSE(life.exiting());

    std::vector<bool> changes;
    life.setKeepAwakeHandler([&](bool on) { changes.push_back(on); });
    life.setKeepAwake(true);
    // Repeating the current value does not reach the handler, so three calls give two changes.
    life.setKeepAwake(true);
    life.setKeepAwake(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace rt
