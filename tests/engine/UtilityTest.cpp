#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "EngineFixture.h"
#include "engine/GameState.h"
#include "engine/core/Utility.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

using engine::GameState;
using engine::Utility;

namespace {

class UtilityTest : public enginetest::EngineFixture {};

TEST_F(UtilityTest, ReplaceTextSubstitutesFromTheLeft) {
    GameState::setVar("a", "1");
    GameState::setVar("b", "2");
    GameState::setVar("inner", "{a}");
    GameState::setVar("score", 0);
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"{a}{b}", "12"},
        {"x{a}y{b}z", "x1y2z"},
        {"{inner}!", "1!"},  // a value holding a name is substituted in turn
        {"{score}", "0"},
        {"{unsetName}", "null"},
        {"open { only", "open { only"},
        {"close } only", "close } only"},
        {"}{a}", "}{a}"},     // "}" before "{" stops at once
        {"{a}}{b", "1}{b"},   // substitutions already made stay
        {"{x{a}}", "null}"},  // braces do not nest
        {"no braces", "no braces"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utility::replaceText(c.in), c.out) << c.in;
}

TEST_F(UtilityTest, ReplaceTextOfUnsetScoreIsNaN) {
    EXPECT_EQ(Utility::replaceText("{score}"), "NaN");
}

TEST_F(UtilityTest, ReplaceTextEndsOnSelfReference) {
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {{"loop", "{loop}"}, {"grow", "ab{grow}"}, {"ping", "{pong}"}};
    GameState::setVar("pong", "{ping}");
    for (const auto& c : cases) {
        GameState::setVar(c.name, c.value);
        rt::LogCapture log;
        std::string out = Utility::replaceText(std::string("{") + c.name + "}");
        EXPECT_LE(out.size(), Utility::MAX_REPLACE_LENGTH + 64) << c.name;
        EXPECT_TRUE(log.contains("replaceText")) << c.name;
    }
}

TEST_F(UtilityTest, CalculateValueGroupsToTheRight) {
    const double nan = std::nan("");
    GameState::setVar("nativeGameWidth", 600);
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"10-2-3", 11},
        {"100/4/2", 50},
        {"2*3+4", 14},
        {"2+3*4", 20},
        {"300-289/2", 5.5},
        {"1024-24*2", 2000},
        {"600/2-100", 600.0 / (2 - 100)},
        {"-5", -5},
        {"3*-2", -6},
        {"10--5", 15},
        {"", 0},
        {"1e-3", nan},
        {"null+10", nan},
        {"{unset}+10", nan},
        {" 3 ", 3},
        {"0x1A", 26},
        {"{nativeGameWidth}/2", 300},
        {"1/0", INFINITY},
        {"0/0", nan},
        {"abc", nan},
    };
    for (const auto& c : cases) {
        double v = Utility::calculateValue(c.text);
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << c.text << " gave " << v;
        else
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST_F(UtilityTest, ShuffleUsesFloorOfRTimesI) {
    // n = 4: i = 3, 2, 1 with scripted r; j = floor(r * i).
    std::vector<int> list{0, 1, 2, 3};
    rt::Random::play().script({0.0, 0.99, 0.5});
    Utility::shuffleKnuth(list);
    // i=3,j=0: 3 1 2 0; i=2,j=1: 3 2 1 0; i=1,j=0: 2 3 1 0
    EXPECT_EQ(list, (std::vector<int>{2, 3, 1, 0}));
}

TEST_F(UtilityTest, ShuffleMovesEveryElement) {
    rt::Random::play().seed(7);
    for (int n : {2, 3, 5, 9}) {
        for (int round = 0; round < 20; ++round) {
            std::vector<int> list(n);
            std::iota(list.begin(), list.end(), 0);
            Utility::shuffleKnuth(list);
            for (int i = 0; i < n; ++i) EXPECT_NE(list[i], i) << "n=" << n;
        }
    }
    std::vector<int> empty, one{5};
    Utility::shuffleKnuth(empty);
    Utility::shuffleKnuth(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
