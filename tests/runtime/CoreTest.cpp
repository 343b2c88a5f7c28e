/*
 * Checks the number and text conversions of Value against the script's rules, then the order in
 * which EventDispatcher calls its listeners, then the timing and scopes of Loop. The conversion
 * tests are tables of input and expected result, compared so that NaN and the sign of zero count.
 * The loop tests put in a loop on a manual clock first, drive it by hand, and reset it at the end
 * because the loop is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Value.h"

using namespace rt;

// Equal as numbers go in the script: NaN matches NaN, and -0 is not 0.
bool sameNumber(double a, double b) {
    // NaN compares unequal to itself, so it is handled first. 0 == -0 is true in C++, so the sign
    // bits are compared as well.
    return std::isnan(a) ? std::isnan(b) : a == b && std::signbit(a) == std::signbit(b);
}

// The text is the shortest that reads back as the same double. 144115188075855904 lies where
// doubles are 32 apart, so fifteen digits and a filling of zeros, ending in 900, are enough.
// Exponents start at 1e21 and at 1e-7; 0.000001 is still written out. Negative zero loses its
// sign.
TEST(Value, TextFormOfNumbers) {
    struct Case {
        double in;
        const char* out;
    } cases[] = {{3, "3"},
                 {0.4, "0.4"},
                 {1.0 / 3, "0.3333333333333333"},
                 {1e21, "1e+21"},
                 {1e-7, "1e-7"},
                 {NAN, "NaN"},
                 {INFINITY, "Infinity"},
                 {-0.0, "0"},
                 {123456789012, "123456789012"},
                 {0.000001, "0.000001"},
                 {-2.5, "-2.5"},
                 {2147483648.0, "2147483648"},
                 {144115188075855904.0, "144115188075855900"},
                 {-1.5e-300, "-1.5e-300"}};
    for (auto& c : cases) EXPECT_EQ(numberToText(c.in), c.out) << c.out;
}

// The whole text must be a number: "3px" gives NaN, while an empty or blank text gives 0. For the
// ties, 0x20000000000001 is 2^53 + 1, halfway between two doubles, and goes to the even one, 2^53.
// 0x200000000000011 is 2^57 + 17, past the halfway point of 16, and goes up to 2^57 + 32.
TEST(Value, TextToNumber) {
    struct Case {
        const char* in;
        double out;
    } cases[] = {
        {"0x1A", 26},
        {" 3 ", 3},
        {"", 0},
        {"1e3", 1000},
        {"-Infinity", -INFINITY},
        {".5", 0.5},
        {"-0", -0.0},
        {"abc", NAN},
        {"3px", NAN},
        {"1e", NAN},
        {"+-1", NAN},
        {"0x", NAN},
        {"0x1G", NAN},
        {"-0x10", NAN},  // no sign before hexadecimal
        {"Infinityx", NAN},
        // The Unicode white space the script trims, at either end.
        {"\u00a012", 12},
        {"\ufeff", 0},
        {"\u3000 42\u2029", 42},
        {"\u1680-1\u2000", -1},
        {"\u202f\u205f3.5\u200a", 3.5},
        {"\u2028\t8\v", 8},
        {"\ufeff0x10\u00a0", 16},
        {"\u200b7", NAN},  // a zero-width space is not white space
        {"7\u00a0x", NAN},
        // Rounded once, to the nearest double (ties to even).
        {"0x200000000000011", 144115188075855904.0},
        {"0x20000000000001", 9007199254740992.0},
        {"0x20000000000003", 9007199254740996.0},
        {"0x1FFFFFFFFFFFFF8", 144115188075855872.0},
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740993.000001", 9007199254740994.0},
        {"1e400", INFINITY},
        {"-1e-400", -0.0},
        {"4.9e-324", 4.9e-324},
    };
    for (auto& c : cases)
        EXPECT_TRUE(sameNumber(parseNumber(c.in), c.out)) << c.in << " gave " << parseNumber(c.in);
    // 300 digits of f are close to 2^1200, beyond the largest double.
    EXPECT_EQ(parseNumber("0x" + std::string(300, 'f')), INFINITY);
    // The digits alone would overflow to infinity. The exponent has to be taken into account
    // before rounding: 400 zeros less 390 leaves 1e10.
    EXPECT_EQ(parseNumber("1" + std::string(400, '0') + "e-390"), 1e10);

    // The fraction is cut off and the rest wraps modulo 2^32: 4294967297 becomes 1, 2147483648
    // becomes the lowest int, and 2^57 + 32 keeps just 32. NaN becomes 0.
    struct Int32Case {
        Value in;
        std::int32_t out;
    } ints[] = {{Value("2147483648"), -2147483648},
                {Value(NAN), 0},
                {Value(-1.9), -1},
                {Value(4294967297.0), 1},
                {Value("0x200000000000011"), 32},
                {Value("\u00a0-3\ufeff"), -3}};
    for (auto& c : ints) EXPECT_EQ(c.in.toInt32(), c.out) << c.in.toText();
}

// Reads as much of the start as makes a number and ignores the rest. The two readings differ:
// "12.9e1x" is 12 as an integer but 129 as a float. Hexadecimal counts for the integer alone, so
// "-0x10" is -16 there, while the float reading stops after "-0" and keeps the sign.
TEST(Value, LeadingNumberReadings) {
    struct Case {
        const char* in;
        double asInt, asFloat;
    } cases[] = {
        {"42px", 42, 42},
        {"\u00a0\u3000 12.9e1x", 12, 129},
        {"\ufeff-7", -7, -7},
        {"-.5", NAN, -0.5},
        {"0x1Ag", 26, 0},
        {"-0x10", -16, -0.0},
        {"1e", 1, 1},
        {"Infinity!", NAN, INFINITY},
        {"-Infinity", NAN, -INFINITY},
        {"x1", NAN, NAN},
        {".", NAN, NAN},
        {"", NAN, NAN},
        {"\u200b1", NAN, NAN},
        // Long texts are rounded once, not digit by digit.
        {"0x200000000000011", 144115188075855904.0, 0},
        {"9007199254740993123", 9007199254740993024.0, 9007199254740993024.0},
        {"123456789012345678901234567890", 1.2345678901234568e29, 1.2345678901234568e29},
    };
    for (auto& c : cases) {
        EXPECT_TRUE(sameNumber(parseLeadingInt(c.in), c.asInt))
            << c.in << " gave " << parseLeadingInt(c.in);
        EXPECT_TRUE(sameNumber(parseLeadingFloat(c.in), c.asFloat))
            << c.in << " gave " << parseLeadingFloat(c.in);
    }
    EXPECT_EQ(parseLeadingInt(std::string(400, '9')), INFINITY);
}

TEST(EventDispatcher, SnapshotAndPriority) {
    EventDispatcher d;
    std::vector<int> calls;
    // Declared ahead of the first listener, which captures it by reference and reads the id that
    // is stored further down.
    ListenerId second = 0;
    d.addEventListener("x", [&](Event&) {
        calls.push_back(1);
        d.removeEventListener(second);
        d.addEventListener("x", [&](Event&) { calls.push_back(9); });
    });
    second = d.addEventListener("x", [&](Event&) { calls.push_back(2); });
    // Added last, but the priority of 5 puts it ahead of the others, so 0 comes first in the
    // calls.
    d.addEventListener(
        "x", [&](Event&) { calls.push_back(0); }, false, 5);
    d.dispatchEvent(Event("x"));
    // The second listener is removed before its turn comes and is skipped. The one added during
    // the dispatch waits for the next, where 9 appears once although that dispatch adds yet
    // another.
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
    // In one advance of 350 the callbacks run in order of their due times, and now() shows the due
    // time inside each one, not 350.
    EXPECT_EQ(at, (std::vector<double>{100, 200, 250, 300}));
    loop.cancel(iv);
    loop.advance(500);
    EXPECT_EQ(at.size(), 4u);

    Timer t(100, 3);
    int ticks = 0, done = 0;
    t.addEventListener(EventType::TIMER, [&](Event&) { ++ticks; });
    t.addEventListener(EventType::TIMER_COMPLETE, [&](Event&) { ++done; });
    t.start();
    // Time enough for ten ticks, but the repeat count of 3 ends the timer, and completion is
    // reported once.
    loop.advance(1000);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(done, 1);
    Loop::reset();
}

TEST(Loop, LaterRunsOnNextTurnAndScopesRevoke) {
    Loop::reset(std::make_shared<ManualClock>());
    auto& loop = Loop::instance();
    int ran = 0;
    // Work queued from inside later() waits for the following turn. Otherwise a callback that
    // queues itself again would keep one turn going without end.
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
        // The listener and the timeout belong to the scope that is current while they are
        // registered, not to the one current when they fire.
        ScopeGuard g(s);
        d.addEventListener(EventType::ENTER_FRAME, [&](Event&) { ++frames; });
        loop.setTimeout(10, [&] { ++fired; });
    }
    loop.runFrames(1);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(fired, 1);
    // Revoking takes the frame listener away although its dispatcher is still alive, so the count
    // stays at 1.
    loop.revokeScope(s);
    loop.runFrames(2);
    EXPECT_EQ(frames, 1);
    Loop::reset();
}
