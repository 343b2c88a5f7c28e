/*
 * Checks the display stage from the outside: how window points become stage points, which object a
 * pointer or key reaches, and what rolls, focus, activation and full-screen requests dispatch.
 * Each test starts with a fresh loop and a 600 by 1024 stage, most place filled rectangles on it,
 * and input is fed in through calls such as tap, pointer and keyDown. Listeners record into local
 * variables during those calls, so results are compared right afterwards without running a loop
 * turn.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop is shared through Loop::instance() and one test changes its frame rate, so each
        // test gets a new one before its stage is created.
        Loop::reset(std::make_shared<ManualClock>());
        stage = Stage::create(600, 1024);
    }
    // Draws from the sprite's own origin and then moves the sprite, so box(50, 50, 100, 100)
    // covers 50 to 150 on both axes.
    static SpritePtr box(double x, double y, double w, double h) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0x0000FF);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setPosition(x, y);
        return s;
    }
    StagePtr stage;
};

TEST_F(StageTest, ScaleModesMapWindowPointsToStagePoints) {
    struct Case {
        const char* mode;
        const char* align;
        int winW, winH;
        double wx, wy, sx, sy;
        int stageW;
    };
    // At 1200x1024 the two ratios are 2 and 1. showAll takes the smaller, leaving 300 pixels on
    // each side, so window x 300 is stage x 0. noBorder takes the larger: the content is 2048
    // high, 512 are cut off at the top, and window y 0 is stage y 512 / 2 = 256. noScale keeps
    // ratio 1 and reports the window's width; at 800x1224 an empty align puts 100 of the spare 200
    // pixels before the content, BR all 200.
    const Case cases[] = {
        {"exactFit", "", 1200, 1024, 600, 512, 300, 512, 600},
        {"showAll", "", 1200, 1024, 300, 0, 0, 0, 600},
        {"showAll", "", 1200, 1024, 900, 1024, 600, 1024, 600},
        {"showAll", "TL", 1200, 1024, 0, 0, 0, 0, 600},
        {"showAll", "", 300, 512, 150, 256, 300, 512, 600},
        {"noBorder", "", 1200, 1024, 0, 0, 0, 256, 600},
        {"noScale", "TL", 800, 800, 10, 10, 10, 10, 800},
        {"noScale", "", 800, 1224, 100, 100, 0, 0, 800},
        {"noScale", "BR", 800, 1224, 200, 200, 0, 0, 800},
    };
    for (const Case& c : cases) {
        // One stage serves all cases, so each sets mode, align and size again and inherits nothing
        // from the row before.
        stage->setScaleMode(c.mode);
        stage->setAlign(c.align);
        stage->setWindowSize(c.winW, c.winH);
        Point p = stage->windowToStage(c.wx, c.wy);
        EXPECT_NEAR(p.x, c.sx, 1e-9) << c.mode << " " << c.align << " " << c.winW << "x" << c.winH;
        EXPECT_NEAR(p.y, c.sy, 1e-9) << c.mode << " " << c.align << " " << c.winW << "x" << c.winH;
        EXPECT_EQ(stage->stageWidth(), c.stageW) << c.mode;
    }
}

TEST_F(StageTest, PointerGoesToTopmostEnabledObject) {
    auto below = box(0, 0, 100, 100), above = box(50, 50, 100, 100);
    stage->addChild(below);
    stage->addChild(above);
    std::vector<std::string> hits;
    below->addEventListener(EventType::CLICK, [&](Event&) { hits.push_back("below"); });
    above->addEventListener(EventType::CLICK, [&](Event&) { hits.push_back("above"); });
    stage->tap(75, 75);
    above->setMouseEnabled(false);  // its own drawing no longer takes the pointer
    stage->tap(75, 75);
    above->setMouseEnabled(true);
    above->setVisible(false);
    stage->tap(75, 75);
    // This point is inside the hidden object but outside the other, which ends at 100, so a third
    // "below" or a second "above" would show up here.
    stage->tap(140, 140);  // nothing but the stage there
    EXPECT_EQ(hits, (std::vector<std::string>{"above", "below", "below"}));
}

TEST_F(StageTest, MouseChildrenAndShapesPickTheInteractiveAncestor) {
    auto button = std::make_shared<Sprite>();
    auto art = std::make_shared<Shape>();
    art->graphics().beginFill(0xFF0000);
    art->graphics().drawRect(0, 0, 50, 50);
    button->addChild(art);
    auto inner = box(0, 0, 20, 20);
    button->addChild(inner);
    stage->addChild(button);
    // Only the shape covers (40, 40), since inner ends at 20. At (10, 10) both do, and inner,
    // added later, wins.
    EXPECT_EQ(stage->hitTarget(40, 40).get(), button.get());  // the shape's interactive parent
    EXPECT_EQ(stage->hitTarget(10, 10).get(), inner.get());
    button->setMouseChildren(false);
    EXPECT_EQ(stage->hitTarget(10, 10).get(), button.get());
    button->setMouseEnabled(false);  // with neither, the pointer passes through
    EXPECT_EQ(stage->hitTarget(10, 10).get(), stage.get());
}

TEST_F(StageTest, ClickNeedsPressAndReleaseOnTheSameObject) {
    auto a = box(0, 0, 50, 50), b = box(100, 0, 50, 50);
    stage->addChild(a);
    stage->addChild(b);
    int clicks = 0, ups = 0;
    a->addEventListener(EventType::CLICK, [&](Event&) { ++clicks; });
    b->addEventListener(EventType::CLICK, [&](Event&) { ++clicks; });
    // This object starts at x 100, so a release at stage x 120 is local x 20. Counting ups proves
    // that the checks inside the listener ran.
    b->addEventListener(EventType::MOUSE_UP, [&](Event& e) {
        ++ups;
        auto& m = static_cast<MouseEvent&>(e);
        EXPECT_DOUBLE_EQ(m.localX, 20);
        EXPECT_DOUBLE_EQ(m.stageX, 120);
    });
    stage->pointer(Stage::Pointer::Down, 10, 10);
    stage->pointer(Stage::Pointer::Up, 120, 10);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ups, 1);
}

TEST_F(StageTest, RollEventsFollowThePointer) {
    auto outer = box(0, 0, 200, 200), inner = box(10, 10, 50, 50);
    outer->addChild(inner);
    stage->addChild(outer);
    std::vector<std::string> log;
    for (auto& [o, n] : {std::pair{outer, "outer"}, std::pair{inner, "inner"}}) {
        // A structured binding cannot be captured by a lambda before C++20, hence the copy. The
        // raw pointer below keeps the listener from sharing ownership of the object it is attached
        // to.
        std::string name = n;
        auto* obj = o.get();
        o->addEventListener(EventType::ROLL_OVER, [&log, name](Event&) { log.push_back(name + ".rollOver"); });
        o->addEventListener(EventType::ROLL_OUT, [&log, name](Event&) { log.push_back(name + ".rollOut"); });
        o->addEventListener(EventType::MOUSE_OVER, [&log, name, obj](Event& e) {
            // Mouse-over bubbles, so outer also hears the one meant for inner; comparing both
            // pointers drops it.
            if (e.currentTarget == obj && e.target == obj) log.push_back(name + ".over");
        });
    }
    stage->pointer(Stage::Pointer::Move, 100, 100);
    // Entering a child does not leave its parent, so outer logs no rollOut here. Leaving both at
    // once rolls out the child first.
    stage->pointer(Stage::Pointer::Move, 20, 20);
    stage->pointer(Stage::Pointer::Move, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"outer.rollOver", "outer.over", "inner.rollOver", "inner.over",
                                             "inner.rollOut", "outer.rollOut"}));
}

TEST_F(StageTest, KeysGoToFocusOrStageAndActivationIsDispatched) {
    auto s = box(0, 0, 10, 10);
    stage->addChild(s);
    int onStage = 0, onSprite = 0, code = 0;
    stage->addEventListener(EventType::KEY_DOWN, [&](Event& e) {
        ++onStage;
        code = static_cast<KeyboardEvent&>(e).keyCode;
    });
    s->addEventListener(EventType::KEY_DOWN, [&](Event&) { ++onSprite; });
    stage->keyDown(Key::BACK);
    EXPECT_EQ(code, Key::BACK);
    stage->setFocus(s);
    stage->keyDown(Key::N);
    EXPECT_EQ(onSprite, 1);
    EXPECT_EQ(onStage, 2);  // bubbled up from the focus
    std::vector<std::string> life;
    stage->addEventListener(EventType::DEACTIVATE, [&](Event&) { life.push_back("off"); });
    stage->addEventListener(EventType::ACTIVATE, [&](Event&) { life.push_back("on"); });
    stage->setActive(false);
    // Setting the state already held dispatches nothing, so the two calls leave a single "off".
    stage->setActive(false);
    stage->setActive(true);
    EXPECT_EQ(life, (std::vector<std::string>{"off", "on"}));
}

TEST_F(StageTest, FrameRateAndFullScreenGoThroughTheStage) {
    stage->setFrameRate(24);
    EXPECT_DOUBLE_EQ(Loop::instance().frameRate(), 24);
    bool asked = false;
    int events = 0;
    // The hook receives true on entering full screen and false on leaving it, and the event is
    // dispatched both ways.
    stage->onDisplayStateRequest = [&](bool full) { asked = full; };
    stage->addEventListener(EventType::FULL_SCREEN, [&](Event&) { ++events; });
    stage->setDisplayState(DisplayState::FULL_SCREEN_INTERACTIVE);
    EXPECT_TRUE(asked);
    stage->setDisplayState(DisplayState::NORMAL);
    EXPECT_FALSE(asked);
    EXPECT_EQ(events, 2);
}

}  // namespace
