/*
 * Checks how action strings are cut into pieces, filled with variables, matched against signatures
 * and handed to handlers. The fixture registers recording handlers that write each call into one
 * list, and the cases compare that list with the result of doAction and with the captured log.
 * Later cases register their own handlers to probe order, changes made during a dispatch, and
 * exceptions. Handlers live in a static registry and capture test locals by reference, so they may
 * run only while the case that made them is active.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "EngineFixture.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "runtime/core/Log.h"

using engine::ActionManager;
using engine::ActionParam;
using engine::ActionSignature;
using engine::GameState;

namespace {

class ActionManagerTest : public enginetest::EngineFixture {
protected:
    // Records "name(arg|arg)" for every call of the recording handlers.
    std::vector<std::string> calls;
    // The handler writes arguments in their text form after conversion, so a number given as 0x10
    // is recorded as 16 and a non-number as NaN.
    void record(const std::string& name, ActionSignature sig) {
        ActionManager::registerAction(name, std::move(sig), [this, name](const rt::ValueList& a) {
            std::string s = name + "(";
            // The bar goes before each argument but the first. An empty argument still shows, as
            // "one()" for "one,".
            for (std::size_t i = 0; i < a.size(); ++i) s += (i ? "|" : "") + a[i].toText();
            calls.push_back(s + ")");
        });
    }
    void SetUp() override {
        EngineFixture::SetUp();
        record("zero", {});
        record("one", {{ActionParam::text()}});
        record("two", {{ActionParam::text(), ActionParam::text()}});
        record("opt", {{ActionParam::text(), ActionParam::optionalText("undefined")}});
        // The trailing true opens the end of the list: one argument is required and further ones
        // are accepted.
        record("rest", {{ActionParam::text()}, true});
        record("num", {{ActionParam::number()}});
        record("flag", {{ActionParam::flag()}});
    }
};

// Each row holds an action string, the calls it must produce and the result of doAction. A wrong
// argument count stops the string there, yet calls made by earlier pieces stand:
// "zero;two,a,b,c;zero" records one "zero()" and returns false. An unknown name only skips its own
// piece.
TEST_F(ActionManagerTest, Grammar) {
    // The two values carry the separators themselves. They show that the string is cut at ";"
    // before variables are filled in, and at "," afterwards.
    GameState::setVar("semi", "one,a;b");
    GameState::setVar("comma", "x,y");
    GameState::setVar("actionName", "two");
    struct Case {
        const char* actions;
        std::vector<std::string> calls;
        bool ok;
    } cases[] = {
        {"zero;one,a", {"zero()", "one(a)"}, true},
        {"zero;;zero", {"zero()", "zero()"}, true},  // the empty piece is unhandled
        {"one, blank", {"one( blank)"}, true},       // nothing is trimmed
        {"one,", {"one()"}, true},
        {"{semi}", {"one(a;b)"}, true},  // ";" inside a value stays in the piece
        {"one,{comma}", {}, false},      // "," inside a value adds an argument
        {"two,{comma}", {"two(x|y)"}, true},
        {"rest,{comma}", {"rest(x|y)"}, true},
        {"{actionName},p,q", {"two(p|q)"}, true},  // the name itself from a variable
        {"opt,a", {"opt(a|undefined)"}, true},
        {"opt,a,b", {"opt(a|b)"}, true},
        {"rest,a,b,c,d", {"rest(a|b|c|d)"}, true},
        {"num,0x10;num,;num,zz", {"num(16)", "num(0)", "num(NaN)"}, true},
        {"flag,false;flag,", {"flag(true)", "flag(false)"}, true},
        {"one;zero", {}, false},          // too few: the whole string ends
        {"zero,extra;one,a", {}, false},  // too many without an open end
        {"zero;two,a,b,c;zero", {"zero()"}, false},
        {"nobody;zero", {"zero()"}, true},
        {"", {}, true},
    };
    for (const auto& c : cases) {
        // The recorders append to one shared list, so it is emptied for each row.
        calls.clear();
        rt::LogCapture log;
        EXPECT_EQ(ActionManager::doAction(c.actions), c.ok) << c.actions;
        EXPECT_EQ(calls, c.calls) << c.actions;
    }
}

TEST_F(ActionManagerTest, UnhandledNamesAreTraced) {
    rt::LogCapture log;
    ActionManager::doAction("nobody,1;;zero");
    EXPECT_TRUE(log.contains("Unhandled action: nobody"));
    EXPECT_EQ(log.count("Unhandled action:"), 2);  // "nobody" and the empty piece
    EXPECT_FALSE(log.contains("Unhandled action: zero"));
}

TEST_F(ActionManagerTest, PiecesSeeVariablesLeftByEarlierPieces) {
    GameState::init();
    // The second piece must be filled in only after the first has run; filling in the whole string
    // at the start would miss the new value.
    ActionManager::doAction("setVar,target,hello;one,{target}");
    EXPECT_EQ(calls, std::vector<std::string>{"one(hello)"});
}

TEST_F(ActionManagerTest, HandlersRunInRegistrationOrderAndTwiceWhenRegisteredTwice) {
    std::vector<int> order;
    auto first = [&](const rt::ValueList&) { order.push_back(1); };
    ActionManager::registerAction("shared", {}, first);
    ActionManager::registerAction("shared", [&] { order.push_back(2); });
    // The same callable again makes a second entry, not a replacement, hence 1, 2, 1.
    ActionManager::registerAction("shared", {}, first);
    ActionManager::doAction("shared");
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
}

TEST_F(ActionManagerTest, RegistrationChangesDuringDispatch) {
    std::vector<std::string> seen;
    // Declared ahead of the handlers, which capture them by reference: the ids are known only
    // after registration, but are read when the handlers run.
    engine::ActionHandlerId second = 0, self = 0;
    ActionManager::registerAction("evt", [&] {
        seen.push_back("a");
        ActionManager::unregister("evt", second);  // removed now: not called
        // A handler added during a dispatch waits for the next one, so "late" is missing from the
        // first result.
        ActionManager::registerAction("evt", [&] { seen.push_back("late"); });
    });
    second = ActionManager::registerAction("evt", [&] { seen.push_back("b"); });
    self = ActionManager::registerAction("once", [&] {
        seen.push_back("once");
        // A handler may remove itself while running; the second "once" of the string below then
        // finds nobody and adds nothing.
        ActionManager::unregister("once", self);
    });
    ActionManager::doAction("evt;once;once");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "once"}));
    seen.clear();
    // Now "a" and the first "late" run. This pass also removes an id that is already gone, without
    // effect, and adds another "late" that again has to wait.
    ActionManager::doAction("evt");
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "late"}));
    EXPECT_FALSE(ActionManager::hasHandler("once"));
    ActionManager::unregister("none", 12345);  // nothing happens
}

TEST_F(ActionManagerTest, ThrowingHandlerEndsTheStringAndIsLogged) {
    std::vector<std::string> seen;
    ActionManager::registerAction("boom", [&] {
        seen.push_back("boom");
        throw std::runtime_error("broken handler");
    });
    // Shares the name with the throwing handler but comes after it, so it must not run.
    ActionManager::registerAction("boom", [&] { seen.push_back("after"); });
    ActionManager::registerAction("nested", [&] {
        // Turns the result of the inner doAction into a recorded word, which shows that the
        // exception stops at the inner call and comes back as false.
        seen.push_back(ActionManager::doAction("boom") ? "nested ok" : "nested failed");
    });
    rt::LogCapture log;
    EXPECT_FALSE(ActionManager::doAction("boom;zero"));
    EXPECT_TRUE(log.contains("broken handler"));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ActionManager::doAction("nested;zero"));  // the inner string ended, not the outer
    // The first "boom" comes from the direct call; the second and "nested failed" come from the
    // nested one. "after" appears nowhere.
    EXPECT_EQ(seen, (std::vector<std::string>{"boom", "boom", "nested failed"}));
    EXPECT_EQ(calls, std::vector<std::string>{"zero()"});
}

}  // namespace
