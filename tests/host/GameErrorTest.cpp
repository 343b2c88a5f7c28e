/*
 * Checks that an exception thrown by game code in a deferred call reaches the host's log and
 * leaves the game usable. The test is built only with WM_HOSTPROBE, as it drives the probe game.
 */
#include <gtest/gtest.h>

#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

class GameErrorTest : public HostingFixture {};

#ifdef WM_HOSTPROBE

TEST_F(GameErrorTest, WhatTheGameDoesNotCatchIsLoggedWithItsStackAndTheGameGoesOn) {
    auto w = boundGame();
    ASSERT_TRUE(w->apiProxy);
    VTGameWrapper::setDebugEnabled(true);
    rt::LogCapture trace;
    // Drops the start-up lines, so the count of two below covers the error alone.
    lines.clear();
    probe(*w).call("throwLater");
    // The throw happens on a later turn, after the probe call has returned.
    pumpTurns(2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].message,
              "Uncaught game error id:std::runtime_error error:game code failed event:deferred "
              "call");
    EXPECT_EQ(lines[0].level, 0);
    EXPECT_EQ(lines[1].message.rfind("--->stack:", 0), 0u);
    EXPECT_EQ(lines[1].level, 2);
    EXPECT_TRUE(trace.contains("[DEBUG] Uncaught game error id:std::runtime_error"));
    EXPECT_TRUE(trace.contains("[DEBUG] --->stack:"));
    // The error must go to the wrapper's handling, not to a general report of failed deferred
    // calls.
    EXPECT_FALSE(trace.contains("deferred call threw"));
    // Still bound and answering.
    probe(*w).call("send", {"log", "after"});
    EXPECT_TRUE(logged("API log:after"));
    // After shutdown the module's errors are no longer the wrapper's.
    w->shutdownGame();
    pumpTurns(2);
}

#endif

}  // namespace
}  // namespace host::test
