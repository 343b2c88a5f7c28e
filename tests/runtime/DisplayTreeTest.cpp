/*
 * Exercises the display list from the stage down: parenting, event dispatch, geometry, hit testing
 * and movie clip frames. Tests build small trees of sprites under a stage, then trigger work by
 * dispatching an event, tapping the stage or running frames on the loop. Several of them change
 * the tree from inside a listener, which pins down how long an object lives and which listeners
 * still run. The loop is shared state, so it is reset before a stage is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

class DisplayTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::reset(std::make_shared<ManualClock>());
        stage = Stage::create(600, 1024);
    }
    // The rectangle is drawn from the local origin and the sprite is then moved, so x and y affect
    // only its position. For example, box(100, 100, 10, 10) covers 10 to 110 on both axes of its
    // parent.
    static SpritePtr box(double w, double h, double x = 0, double y = 0) {
        auto s = std::make_shared<Sprite>();
        s->graphics().beginFill(0xFF0000);
        s->graphics().drawRect(0, 0, w, h);
        s->graphics().endFill();
        s->setPosition(x, y);
        return s;
    }
    StagePtr stage;
};

TEST_F(DisplayTreeTest, AddChildReparentsAndRefusesCycles) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    a->addChild(c);
    b->addChild(c);
    // An object has one parent at a time, so adding c to b took it out of a.
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(c->parent(), b.get());
    LogCapture log;
    EXPECT_EQ(c->addChild(b), nullptr);  // b is c's parent
    EXPECT_EQ(b->addChild(b), nullptr);
    // b holds only c here, so index 5 is out of range. Each refused call returns null and logs a
    // line containing "addChild", which makes three.
    EXPECT_EQ(b->addChildAt(a, 5), nullptr);
    EXPECT_EQ(log.count("addChild"), 3);
    // Re-adding a child moves it to the top.
    b->addChild(a);
    // The children were c, a; adding c again makes them a, c, so its index is 1 and the count
    // stays at 2.
    b->addChild(c);
    EXPECT_EQ(b->getChildIndex(c), 1);
    b->setChildIndex(c, 0);
    EXPECT_EQ(b->getChildAt(0), c);
    c->setName("kid");
    EXPECT_EQ(b->getChildByName("kid"), c);
    EXPECT_TRUE(b->contains(c));
    b->removeChildren();
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(c->parent(), nullptr);
}

TEST_F(DisplayTreeTest, StageEventsReachTheWholeSubtree) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>();
    a->addChild(b);
    std::vector<std::string> seen;
    for (auto& [o, n] : {std::pair{a, "a"}, std::pair{b, "b"}}) {
        std::string name = n;
        o->addEventListener(EventType::ADDED_TO_STAGE, [&seen, name](Event&) { seen.push_back("+" + name); });
        o->addEventListener(EventType::REMOVED_FROM_STAGE, [&seen, name](Event&) { seen.push_back("-" + name); });
    }
    int added = 0;
    // Listening starts after b was added to a, so the only ADDED event to arrive is the one for a.
    // Its descendant b gets ADDED_TO_STAGE but no ADDED of its own.
    stage->addEventListener(EventType::ADDED, [&](Event& e) {
        ++added;
        EXPECT_EQ(e.target, a.get());
    });
    stage->addChild(a);
    EXPECT_EQ(added, 1);  // ADDED bubbles from the new child
    stage->removeChild(a);
    // Parents are told before their children, both on the way in and on the way out.
    EXPECT_EQ(seen, (std::vector<std::string>{"+a", "+b", "-a", "-b"}));
    EXPECT_EQ(b->stage(), nullptr);
}

TEST_F(DisplayTreeTest, DispatchRunsCaptureTargetBubbleWithPriorities) {
    auto a = std::make_shared<Sprite>(), b = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    stage->addChild(a);
    a->addChild(b);
    b->addChild(c);
    std::vector<std::string> order;
    // Each entry is the listener's label plus the phase number: 1 for capture, 2 for target, 3 for
    // bubble.
    auto rec = [&order](std::string s) { return [&order, s](Event& e) { order.push_back(s + std::to_string(int(e.eventPhase))); }; };
    stage->addEventListener("ping", rec("stage"), true);
    a->addEventListener("ping", rec("a"), true);
    b->addEventListener("ping", rec("b"), false);
    a->addEventListener("ping", rec("a"), false);
    c->addEventListener("ping", rec("c-low"), false, 0);
    c->addEventListener("ping", rec("c-high"), false, 5);
    c->addEventListener("ping", rec("c-capture"), true);  // not called at the target
    stage->addEventListener("ping", rec("stage"), false);
    c->dispatchEvent(Event("ping", true));
    // Capture goes down from the stage, and b adds nothing there because it has no capture
    // listener. At the target, priority 5 runs before priority 0, then bubbling climbs back up.
    EXPECT_EQ(order, (std::vector<std::string>{"stage1", "a1", "c-high2", "c-low2", "b3", "a3", "stage3"}));

    order.clear();
    // Priority 10 puts this ahead of the recorder on b. Stopping propagation still lets b's
    // remaining listeners run, so b3 is recorded while a3 and stage3 are not.
    b->addEventListener("ping", [](Event& e) { e.stopPropagation(); }, false, 10);
    c->dispatchEvent(Event("ping", true));
    EXPECT_EQ(order, (std::vector<std::string>{"stage1", "a1", "c-high2", "c-low2", "b3"}));

    order.clear();
    // An event that does not bubble still passes through the capture phase.
    c->dispatchEvent(Event("ping", false));  // no bubbling
    EXPECT_EQ(order, (std::vector<std::string>{"stage1", "a1", "c-high2", "c-low2"}));
}

TEST_F(DisplayTreeTest, ChainIsFixedWhenDispatchStarts) {
    auto a = std::make_shared<Sprite>(), c = std::make_shared<Sprite>();
    stage->addChild(a);
    a->addChild(c);
    int stageSaw = 0, second = 0;
    // Captured by reference, because the id is only known after the first listener has been
    // registered.
    ListenerId later = 0;
    c->addEventListener("ping", [&](Event&) {
        a->removeChild(c);                   // leaves the tree during its own dispatch
        c->removeEventListener(later);       // a removed listener is not called
    });
    later = c->addEventListener("ping", [&](Event&) { ++second; });
    stage->addEventListener("ping", [&](Event&) { ++stageSaw; });
    c->dispatchEvent(Event("ping", true));
    // The path c, a, stage was settled before c left the tree, so the stage still hears the event.
    EXPECT_EQ(stageSaw, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(DisplayTreeTest, ObjectDroppedInItsOwnClickHandlerLivesUntilDispatchEnds) {
    auto screen = box(100, 100, 10, 10);
    stage->addChild(screen);
    std::weak_ptr<Sprite> weak = screen;
    bool ranToEnd = false;
    // The handler must capture screen by reference. A copied pointer would be held by the sprite's
    // own listener and keep the sprite alive.
    screen->addEventListener(EventType::CLICK, [&](Event& e) {
        stage->removeChild(screen);
        screen.reset();  // the last owner lets go inside the handler
        auto* self = static_cast<DisplayObject*>(e.currentTarget);
        self->setName("still here");  // must be alive
        ranToEnd = true;
    });
    int bubbledToStage = 0;
    stage->addEventListener(EventType::CLICK, [&](Event&) { ++bubbledToStage; });
    // The box spans 10 to 110, so a tap at 50, 50 lands on it.
    stage->tap(50, 50);
    EXPECT_TRUE(ranToEnd);
    EXPECT_EQ(bubbledToStage, 1);
    EXPECT_TRUE(weak.expired());  // released once the outermost dispatch returned
}

TEST_F(DisplayTreeTest, BoundsAndHitsFollowScaleAndRotation) {
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(100, 100);
    stage->addChild(parent);
    auto s = box(100, 50);
    parent->addChild(s);
    s->setScaleX(2);
    EXPECT_DOUBLE_EQ(s->width(), 200);
    s->setRotation(90);
    // Scaling comes first and makes the box 200 by 50. The quarter turn then sends a local point
    // (x, y) to (-y, 2x), so x runs from -50 to 0 and y from 0 to 200.
    Rectangle b = s->getBounds(parent.get());
    EXPECT_NEAR(b.x, -50, 1e-9);
    EXPECT_NEAR(b.y, 0, 1e-9);
    EXPECT_NEAR(b.width, 50, 1e-9);
    EXPECT_NEAR(b.height, 200, 1e-9);
    Rectangle g = s->getBounds(stage.get());
    EXPECT_NEAR(g.x, 50, 1e-9);
    EXPECT_NEAR(g.y, 100, 1e-9);
    // (10, 10) becomes (-10, 20) in the parent, and the parent's offset of 100, 100 makes it (90,
    // 120).
    Point p = s->localToGlobal({10, 10});  // local x runs down, y runs left
    EXPECT_NEAR(p.x, 90, 1e-9);
    EXPECT_NEAR(p.y, 120, 1e-9);
    Point back = s->globalToLocal(p);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 10, 1e-9);
    // On the stage the box covers x 50 to 100 and y 100 to 300, so y 250 is inside and 310 is
    // below it.
    EXPECT_TRUE(s->hitTestPoint(75, 250, true));
    EXPECT_FALSE(s->hitTestPoint(75, 310, true));
    // Setting the width changes the scale along it.
    s->setRotation(0);
    // The drawn width is 100, so asking for 50 replaces the scale of 2 with 0.5.
    s->setWidth(50);
    EXPECT_DOUBLE_EQ(s->scaleX(), 0.5);
}

TEST_F(DisplayTreeTest, ShapeFlagTestsTheDrawnShape) {
    auto c = std::make_shared<Shape>();
    c->graphics().beginFill(0x00FF00);
    c->graphics().drawCircle(50, 50, 50);
    c->graphics().endFill();
    stage->addChild(c);
    EXPECT_TRUE(c->hitTestPoint(5, 5, false));  // inside the bounding box
    // The point is 45 away from the centre on each axis, about 63.6 in all, which is beyond the
    // radius of 50.
    EXPECT_FALSE(c->hitTestPoint(5, 5, true));  // outside the circle
    EXPECT_TRUE(c->hitTestPoint(50, 50, true));
}

TEST_F(DisplayTreeTest, MovieClipShowsFramesAndAdvancesWhilePlaying) {
    auto clip = MovieClip::create();
    auto one = box(10, 10), two = box(20, 20);
    auto pic = BitmapData::create(5, 5, true, 0xFF0000FF);
    // Each frame gives its children, an optional picture and a label. The third has only a picture
    // and no label.
    clip->setFrames({{{one}, nullptr, "a"}, {{two}, nullptr, "b"}, {{}, pic, ""}});
    EXPECT_EQ(clip->totalFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_EQ(one->parent(), clip.get());
    clip->gotoAndStop("b");
    // Moving to another frame takes the old frame's children out of the clip.
    EXPECT_EQ(one->parent(), nullptr);
    EXPECT_EQ(two->parent(), clip.get());
    // Frames count from 1, so one step of the loop from here reaches the third and last.
    clip->gotoAndPlay(2);
    Loop::instance().runFrames(1);
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_EQ(clip->numChildren(), 1);  // the frame's picture
    // An unlabelled frame reports the nearest label before it.
    EXPECT_EQ(clip->currentLabel(), "b");
    Loop::instance().runFrames(1);
    EXPECT_EQ(clip->currentFrame(), 1);  // wraps
    clip->stop();
    Loop::instance().runFrames(3);
    EXPECT_EQ(clip->currentFrame(), 1);
}

}  // namespace

namespace {

// A frame listener takes its sprite off the stage and releases the last owning pointer while it is
// still running. The sprite must survive until the listener returns and be gone afterwards. Two
// frames are run to show that the listener fires only in the first.
TEST(DisplayFrameTest, FrameListenerMayDropItsOwnObject) {
    Loop::reset(std::make_shared<ManualClock>());
    auto stage = Stage::create(100, 100);
    auto s = std::make_shared<Sprite>();
    stage->addChild(s);
    std::weak_ptr<Sprite> weak = s;
    int frames = 0;
    s->addEventListener(EventType::ENTER_FRAME, [&](Event& e) {
        stage->removeChild(s);
        s.reset();
        static_cast<DisplayObject*>(e.currentTarget)->setAlpha(0.5);  // still alive here
        ++frames;
    });
    Loop::instance().runFrames(2);
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
