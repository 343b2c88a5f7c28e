/*
 * Checks where an exception ends up when an event listener or a deferred call throws it. A
 * callback belongs to the scope that was current when it was registered, and the handler set for
 * that scope gets the error. With no handler, the error goes to the log instead. The fixture makes
 * a scope, and listen() collects that scope's errors in heard.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/UncaughtErrors.h"

namespace rt {
namespace {

class UncaughtErrorsTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::reset(std::make_shared<ManualClock>()); }
    // The handler from listen() captures this fixture, so it has to be gone before the fixture is.
    void TearDown() override { UncaughtErrors::setHandler(scope, nullptr); }
    ScopeId scope = Scope::create();
    std::vector<UncaughtErrors::Error> heard;
    void listen() {
        UncaughtErrors::setHandler(scope,
                                   [this](const UncaughtErrors::Error& e) { heard.push_back(e); });
    }
};

TEST_F(UncaughtErrorsTest, TheOwnerOfTheScopeHearsWhatItsCallbacksThrew) {
    listen();
    EventDispatcher d;
    {
        // Both callbacks run after this guard has ended, so their scope must come from
        // registration, not from the moment of the throw.
        ScopeGuard g(scope);
        d.addEventListener("click", [](Event&) { throw std::runtime_error("bad tap"); });
        Loop::instance().later([] { throw 42; });
    }
    // Host code (scope 0) that throws is only logged.
    Loop::instance().later([] { throw std::logic_error("host fault"); });
    LogCapture log;
    Event click("click");
    d.dispatchEvent(click);
    Loop::instance().turn();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].id, "std::runtime_error");
    EXPECT_EQ(heard[0].message, "bad tap");
    EXPECT_EQ(heard[0].event, "listener for 'click'");
    EXPECT_NE(heard[0].stack.find("listener for 'click'"), std::string::npos);
    EXPECT_EQ(heard[0].scope, scope);
    // An int carries no text, so its type name is the id and the message stays empty.
    EXPECT_EQ(heard[1].id, "int");
    EXPECT_EQ(heard[1].message, "");
    EXPECT_EQ(heard[1].event, "deferred call");
    EXPECT_TRUE(log.contains("deferred call threw: host fault"));
    EXPECT_FALSE(log.contains("bad tap"));
}

TEST_F(UncaughtErrorsTest, WithoutAHandlerTheErrorIsLoggedWhereItWasCaught) {
    listen();
    UncaughtErrors::setHandler(scope, nullptr);
    EventDispatcher d;
    {
        ScopeGuard g(scope);
        d.addEventListener("click", [](Event&) { throw std::runtime_error("bad tap"); });
    }
    LogCapture log;
    Event click("click");
    d.dispatchEvent(click);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(log.contains("listener for 'click' threw: bad tap"));
}

}  // namespace
}  // namespace rt
