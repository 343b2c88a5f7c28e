/*
 * Checks how HostMethodTable::bind adapts ordinary member functions to calls made by name with a
 * list of script values. Target's methods store a text form of their arguments in seen, or return
 * a value or throw, so a test can compare what arrived with what was passed. The tests cover
 * argument conversion, argument counts and results, and when the target object is looked up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "host/vtgamewrapper/HostMethodTable.h"
#include "runtime/core/Log.h"

namespace host {
namespace {

// Records what each bound member function was handed.
struct Target {
    std::string seen;
    void texts(const std::string& a, const std::string& b) { seen = "[" + a + "][" + b + "]"; }
    void number(double d) { seen = std::isnan(d) ? "NaN" : rt::numberToText(d); }
    void whole(std::int32_t i) { seen = std::to_string(i); }
    void flag(bool b) { seen = b ? "true" : "false"; }
    // None and callbacks get their own words before toText() is tried, so the test can tell a
    // value handed over intact from one turned into text.
    void value(rt::Value v) {
        seen = v.isNone() ? "none" : v.isCallback() ? "callback" : v.toText();
    }
    std::int32_t sum(std::int32_t a, std::int32_t b, std::int32_t c) const { return a + b + c; }
    std::optional<std::string> maybe(const std::string& s) {
        return s.empty() ? std::nullopt : std::optional<std::string>(s);
    }
    bool fails() { throw std::runtime_error("broken"); }
};

// Trailing values given to bind stand in for left-out parameters: texts called with just "a" sees
// "default" as its second argument. An argument passed as none is not left out, so it is converted
// instead.
TEST(HostMethodBindingTest, ArgumentsAreConvertedByTheParameterTypes) {
    Target t;
    HostMethodTable table;
    auto self = [&t] { return &t; };
    table.bind("texts", self, &Target::texts, "default");
    table.bind("number", self, &Target::number);
    table.bind("whole", self, &Target::whole);
    table.bind("flag", self, &Target::flag, false);
    table.bind("value", self, &Target::value);
    rt::Value callback(rt::Callback([](const rt::ValueList&) { return rt::Value(); }));
    struct Case {
        const char* name;
        rt::ValueList args;
        const char* seen;
    } cases[] = {
        {"texts", {rt::Value(), "b"}, "[][b]"},  // none becomes ""
        {"texts", {3.5, true}, "[3.5][true]"},
        {"texts", {"a"}, "[a][default]"},  // a left-out parameter takes its default
        {"number", {"12.5"}, "12.5"},
        {"number", {rt::Value()}, "0"},
        {"whole", {3.9}, "3"},
        {"whole", {-2.5}, "-2"},
        {"whole", {4294967297.0}, "1"},  // wraps as a 32-bit integer
        {"flag", {1}, "true"},
        {"flag", {}, "false"},
        {"flag", {""}, "false"},
        {"value", {callback}, "callback"},  // handed over unchanged
        {"value", {rt::Value()}, "none"},
    };
    for (const auto& c : cases) {
        // Neighbouring cases can expect the same text, as the two that end in "false" do. Without
        // this reset, a call that never reached the target would pass on the previous case's
        // result.
        t.seen = "(not called)";
        EXPECT_TRUE(table.call(c.name, c.args).isNone());
        EXPECT_EQ(t.seen, c.seen) << c.name << " with " << c.args.size();
    }
}

TEST(HostMethodBindingTest, CountsComeFromTheSignatureAndResultsBecomeValues) {
    Target t;
    HostMethodTable table;
    auto self = [&t] { return &t; };
    // One default for three parameters makes the accepted count 2 to 3. With {1, 2} the third is
    // 10, giving 13; one or four arguments are refused with none and a log line.
    table.bind("sum", self, &Target::sum, 10);
    table.bind("maybe", self, &Target::maybe);
    table.bind("fails", self, &Target::fails);
    rt::LogCapture capture;
    EXPECT_EQ(table.call("sum", {1, 2, 3}), rt::Value(6));
    EXPECT_EQ(table.call("sum", {1, 2}), rt::Value(13));
    EXPECT_TRUE(table.call("sum", {1}).isNone());
    EXPECT_TRUE(table.call("sum", {1, 2, 3, 4}).isNone());
    EXPECT_TRUE(capture.contains("host method sum: 1 arguments given; it takes 2 to 3"));
    // An optional that holds a value becomes that value, and an empty optional becomes none. An
    // exception also ends as none, but leaves its message in the log.
    EXPECT_EQ(table.call("maybe", {"x"}), rt::Value("x"));
    EXPECT_TRUE(table.call("maybe", {""}).isNone());
    EXPECT_TRUE(table.call("fails", {}).isNone());
    EXPECT_TRUE(capture.contains("host method fails failed: broken"));
}

TEST(HostMethodBindingTest, TheTargetIsAskedForAtEachCall) {
    Target first, second;
    Target* current = &first;
    HostMethodTable table;
    // The getter captures current by reference and runs at call time, so moving the pointer
    // redirects the next call without binding again. first still holds "1" afterwards, which shows
    // the second call did not touch it.
    table.bind(
        "whole", [&current] { return current; }, &Target::whole);
    table.call("whole", {1});
    current = &second;
    table.call("whole", {2});
    EXPECT_EQ(first.seen, "1");
    EXPECT_EQ(second.seen, "2");
}

}  // namespace
}  // namespace host
