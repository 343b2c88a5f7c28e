#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Value.h"

using namespace rt;

TEST(Value, TextFormOfNumbers) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {{3, "3"},          {0.4, "0.4"},       {1.0 / 3, "0.3333333333333333"},
                 {1e21, "1e+21"},   {1e-7, "1e-7"},     {NAN, "NaN"},
                 {INFINITY, "Infinity"}, {-0.0, "0"},   {123456789012, "123456789012"},
                 {0.000001, "0.000001"}, {-2.5, "-2.5"}, {2147483648.0, "2147483648"}};
    for (auto& c : cases) EXPECT_EQ(numberToText(c.in), c.out) << c.out;
}

TEST(Value, TextToNumber) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {{"0x1A", 26}, {" 3 ", 3}, {"", 0}, {"1e3", 1000}, {"-Infinity", -INFINITY}, {".5", 0.5}};
    for (auto& c : cases) EXPECT_EQ(parseNumber(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(parseNumber("abc")));
    EXPECT_TRUE(std::isnan(parseNumber("3px")));
    EXPECT_EQ(Value("2147483648").toInt32(), -2147483648);
    EXPECT_EQ(Value(NAN).toInt32(), 0);
    EXPECT_EQ(Value(-1.9).toInt32(), -1);
    EXPECT_EQ(Value(4294967297.0).toInt32(), 1);
}

TEST(EventDispatcher, SnapshotAndPriority) {
    EventDispatcher d;
    std::vector<int> calls;
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        calls.push_back(1);
        d.removeEventListener(second);
        d.addEventListener("x", [&](Event&) { calls.push_back(9); });
    });
    second = d.addEventListener("x", [&](Event&) { calls.push_back(2); });
    d.addEventListener("x", [&](Event&) { calls.push_back(0); }, false, 5);
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(calls, (std::vector<int>{0, 1}));
    calls.clear();
    d.dispatchEvent(Event("x"));
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 9}));
}

TEST(Loop, TimersOnManualClock) {
    auto clock = std::make_shared<ManualClock>();
    Loop::reset(clock);
    auto& loop = Loop::instance();
    std::vector<double> at;
    loop.setTimeout(250, [&] { at.push_back(loop.now()); });
    auto iv = loop.setInterval(100, [&] { at.push_back(loop.now()); });
    loop.advance(350);
    EXPECT_EQ(at, (std::vector<double>{100, 200, 250, 300}));
    loop.cancel(iv);
    loop.advance(500);
    EXPECT_EQ(at.size(), 4u);

    Timer t(100, 3);
    int ticks = 0, done = 0;
    t.addEventListener(EventType::TIMER, [&](Event&) { ++ticks; });
    t.addEventListener(EventType::TIMER_COMPLETE, [&](Event&) { ++done; });
    t.start();
    loop.advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);
    Loop::reset();
}

TEST(Loop, LaterRunsOnNextTurnAndScopesRevoke) {
    Loop::reset(std::make_shared<ManualClock>());
    auto& loop = Loop::instance();
    int ran = 0;
    loop.later([&] {
        ++ran;
        loop.later([&] { ++ran; });
    });
    loop.turn();
    EXPECT_EQ(ran, 1);
    loop.turn();
    EXPECT_EQ(ran, 2);

    ScopeId s = Scope::create();
    int frames = 0, fired = 0;
    EventDispatcher d;
    {
        ScopeGuard g(s);
        d.addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++frames; });
        loop.setTimeout(10, [&] { ++fired; });
    }
    loop.runFrames(1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(fired, 1);
    loop.revokeScope(s);
    loop.runFrames(2);
    EXPECT_EQ(frames, 1);
    Loop::reset();
}
