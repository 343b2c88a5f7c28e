/*
 * Checks the engine's text substitution, its right-grouping arithmetic and its shuffle.
 * Substitution cases store variables through GameState and then read them back by name in
 * replaceText, which calculateValue also does for names in braces. The arithmetic is held to fixed
 * results, to a small recursive evaluator fed with random texts, and to chains of 60,001 terms.
 * Shuffle and random-text cases seed or script rt::Random::play() first, so the same draws come
 * back on each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "EngineFixture.h"
#include "engine/GameState.h"
#include "engine/core/Utility.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"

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
    // The score name is left unset here. It reads as NaN, while another unset name, as in the
    // table above, reads as null.
    EXPECT_EQ(Utility::replaceText("{score}"), "NaN");
}

TEST_F(UtilityTest, ReplaceTextEndsOnSelfReference) {
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {{"loop", "{loop}"}, {"grow", "ab{grow}"}, {"ping", "{pong}"}};
    // Closes a two-step cycle with the "ping" row: {ping} gives {pong}, which gives {ping} again.
    // The "loop" row keeps its length on each pass, while "grow" gains two characters, so both a
    // stable and a growing text must come to an end.
    GameState::setVar("pong", "{ping}");
    for (const auto& c : cases) {
        GameState::setVar(c.name, c.value);
        // A fresh capture for each case, so a warning logged for one name cannot satisfy the check
        // for the next.
        rt::LogCapture log;
        std::string out = Utility::replaceText(std::string("{") + c.name + "}");
        EXPECT_LE(out.size(), Utility::MAX_REPLACE_LENGTH + 64) << c.name;
        EXPECT_TRUE(log.contains("replaceText")) << c.name;
    }
}

// The text is split at "/" first, then "*", "+" and "-", each at its leftmost place, so "/" binds
// loosest. 300-289/2 is (300-289)/2 = 5.5, and 10-2-3 is 10-(2-3) = 11. An empty operand counts as
// 0, which makes -5 work as 0-5; 1e-3 splits at the minus and leaves "1e", which is no number.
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
        // NaN compares unequal even to itself, so these rows need their own check.
        if (std::isnan(c.value))
            EXPECT_TRUE(std::isnan(v)) << c.text << " gave " << v;
        else
            EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST_F(UtilityTest, ReplaceTextBoundsOneLongValue) {
    // Ten characters over the limit: the placeholder stays in the output as written, and the
    // substitution made before it is kept.
    GameState::setVar("huge", std::string(Utility::MAX_REPLACE_LENGTH + 10, 'x'));
    GameState::setVar("small", "7");
    rt::LogCapture log;
    std::string out = Utility::replaceText("{small}:{huge}");
    EXPECT_EQ(out, "7:{huge}");
    EXPECT_TRUE(log.contains("huge")) << "the warning names the variable";
}

// The grouping rules written the plain way, for short texts only.
double referenceMath(const std::string& text) {
    // The first operator in this order that occurs anywhere decides the split. The left part no
    // longer holds that operator but the right part may, which gives the grouping to the right:
    // 100/4/2 becomes 100/(4/2) = 50.
    for (char op : {'/', '*', '+', '-'}) {
        auto at = text.find(op);
        if (at == std::string::npos) continue;
        double l = referenceMath(text.substr(0, at)), r = referenceMath(text.substr(at + 1));
        return op == '/' ? l / r : op == '*' ? l * r : op == '+' ? l + r : l - r;
    }
    return rt::parseNumber(text);
}

TEST_F(UtilityTest, ResolveMathStringMatchesTheGroupingRulesOnMixedTexts) {
    rt::Random::play().seed(11);
    // Empty, lone minus and non-numeric atoms produce doubled operators, missing operands and NaN
    // results along with ordinary sums.
    const char* atoms[] = {"", "0", "1", "2.5", " 7 ", "-", "0x10", "1e3", "abc", "3"};
    const char ops[] = {'/', '*', '+', '-'};
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        int terms = 1 + static_cast<int>(rt::Random::play().next() * 8);
        for (int t = 0; t < terms; ++t) {
            if (t > 0) text += ops[static_cast<int>(rt::Random::play().next() * 4) % 4];
            text += atoms[static_cast<int>(rt::Random::play().next() * 10) % 10];
        }
        double want = referenceMath(text), got = Utility::resolveMathString(text);
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(got)) << text;
        else
            EXPECT_EQ(got, want) << text;  // bit for bit, not merely close
    }
}

TEST_F(UtilityTest, ResolveMathStringTakesVeryLongTexts) {
    // 60,000 operators: once a recursion and a copy per operator.
    const int n = 60001;
    auto chain = [&](const char* term, char op) {
        std::string text;
        text.reserve(static_cast<std::size_t>(n) * 4);
        for (int i = 0; i < n; ++i) {
            if (i > 0) text += op;
            text += term;
        }
        return text;
    };
    EXPECT_EQ(Utility::resolveMathString(chain("1", '+')), n);
    EXPECT_EQ(Utility::resolveMathString(chain("1", '-')), 1);  // 1-(1-(1-...)), odd count
    EXPECT_EQ(Utility::resolveMathString(chain("2", '/')), 2);  // 2/(2/(2/...)), odd count
    // The "*" splits come before "+", so the last factor is 1+4 and the product is 5, not 1+4
    // added at the end.
    EXPECT_EQ(Utility::calculateValue(chain("1", '*') + "+4"), 5);
}

TEST_F(UtilityTest, ShuffleUsesFloorOfRTimesI) {
    // n = 4: i = 3, 2, 1 with scripted r; j = floor(r * i).
    std::vector<int> list{0, 1, 2, 3};
    rt::Random::play().script({0.0, 0.99, 0.5});
    Utility::shuffleKnuth(list);
    // i=3,j=0: 3 1 2 0; i=2,j=1: 3 2 1 0; i=1,j=0: 2 3 1 0
    EXPECT_EQ(list, (std::vector<int>{2, 3, 1, 0}));
}

// Since floor(r * i) is below i for r under 1, each swap takes a partner from a lower place. No
// element can then end where it began, for lists of two or more.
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
    // With fewer than two elements there is nothing to swap, and the list must come back as it
    // was.
    std::vector<int> empty, one{5};
    Utility::shuffleKnuth(empty);
    Utility::shuffleKnuth(one);
    EXPECT_EQ(one, std::vector<int>{5});
}

}  // namespace
