/*
 * Checks tweens against a clock that moves only when a test sets it. A test creates tweens on a
 * sprite or its filters, calls at() to set the time and run one loop turn, and reads the
 * properties back. Most use linear easing, so the expected value is the start plus the elapsed
 * share of the distance. The set of running tweens is shared by the whole program, which is why it
 * is emptied before and after each test.
 */
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/core/Scope.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/ColorMatrixFilter.h"
#include "runtime/render/GlowFilter.h"
#include "runtime/tween/Tween.h"

using namespace rt;

namespace {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<ManualClock>();
        Loop::reset(clock);
        Tween::cancelAll();
        obj = std::make_shared<Sprite>();
    }
    void TearDown() override { Tween::cancelAll(); }
    // Moves the clock to an exact time and runs one loop turn there.
    void at(double ms) {
        // Times are absolute. Repeating one runs another turn without any time passing.
        clock->set(ms);
        Loop::instance().turn();
    }
    static TweenOptions linear(double delay = 0) {
        TweenOptions o;
        o.ease = Ease::linear;
        o.delay = delay;
        return o;
    }
    std::shared_ptr<ManualClock> clock;
    SpritePtr obj;
};

TEST_F(TweenTest, ValuesFollowTheClock) {
    Tween::to(obj, 1000, {{"x", 100}, {"alpha", 0}}, linear());
    at(0);
    EXPECT_DOUBLE_EQ(obj->x(), 0);
    at(250);
    EXPECT_DOUBLE_EQ(obj->x(), 25);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.75);
    at(1200);
    EXPECT_DOUBLE_EQ(obj->x(), 100);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, EasingsStartAndEndInPlace) {
    for (EaseFn f : {Ease::quadIn, Ease::quadOut, Ease::quadInOut, Ease::cubicIn, Ease::cubicOut, Ease::cubicInOut,
                     Ease::expoIn, Ease::expoOut, Ease::expoInOut, Ease::bounceIn, Ease::bounceOut,
                     Ease::bounceInOut}) {
        // The tolerance leaves room for exponential curves: 2 to the power -10 is about 0.00098,
        // not 0.
        EXPECT_NEAR(f(0), 0, 1e-3);
        EXPECT_NEAR(f(1), 1, 1e-3);
    }
    EXPECT_DOUBLE_EQ(Ease::quadIn(0.5), 0.25);
    EXPECT_DOUBLE_EQ(Ease::cubicOut(0.5), 0.875);
    EXPECT_GT(Ease::expoOut(0.1), 0.4);
    EXPECT_EQ(Ease::byName("bounceOut"), Ease::bounceOut);
}

TEST_F(TweenTest, DelayThenCompletionOnce) {
    int done = 0;
    auto o = linear(200);
    o.onComplete = [&] { ++done; };
    at(0);
    obj->setX(10);
    Tween::to(obj, 100, {{"x", 20}}, o);
    at(100);
    // So the run goes from 15 to 20, not from 10, and halfway through, at 250, x is 17.5.
    obj->setX(15);  // the start value is taken when the delay ends
    at(200);
    EXPECT_DOUBLE_EQ(obj->x(), 15);
    at(250);
    EXPECT_DOUBLE_EQ(obj->x(), 17.5);
    at(300);
    // One more turn after the end shows that completion is not reported twice.
    at(400);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(obj->x(), 20);
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheOld) {
    int oldDone = 0;
    auto o = linear();
    o.onComplete = [&] { ++oldDone; };
    Tween::to(obj, 1000, {{"x", 100}, {"y", 100}}, o);
    at(0);
    at(500);
    // Takes over x alone, at 50, and needs 500 to bring it to 0. At 750 x is therefore 25, while
    // y, still with the first tween, is at 75.
    auto fresh = Tween::to(obj, 500, {{"x", 0}}, linear());
    at(500);
    at(750);
    EXPECT_DOUBLE_EQ(obj->x(), 25);  // from 50 towards 0
    EXPECT_DOUBLE_EQ(obj->y(), 75);  // y still with the first tween
    at(1000);
    EXPECT_DOUBLE_EQ(obj->x(), 0);
    EXPECT_DOUBLE_EQ(obj->y(), 100);
    EXPECT_EQ(oldDone, 1);  // it finished its remaining property
    auto only = Tween::to(obj, 1000, {{"alpha", 0}}, linear());
    at(1100);
    Tween::to(obj, 100, {{"alpha", 1}}, linear());
    at(1100);
    EXPECT_FALSE(only->active());  // nothing left to drive: gone without completing
}

TEST_F(TweenTest, ChainCancelAndScopeRevocation) {
    std::vector<std::string> order;
    auto a = linear(), b = linear(100);
    a.onComplete = [&] { order.push_back("a"); };
    b.onComplete = [&] { order.push_back("b"); };
    auto first = Tween::to(obj, 100, {{"alpha", 0.2}}, a);
    // Both tweens drive alpha, yet the chained one does not displace the first: alpha still
    // reaches 0.2 at 100. Its delay of 100 counts from there, so it runs from 200 to 300 and
    // passes 0.6 at 250.
    first->then(Tween::to(obj, 100, {{"alpha", 1}}, b));
    at(0);
    at(100);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.2);
    at(150);
    EXPECT_DOUBLE_EQ(obj->alpha(), 0.2);  // the second waits for its delay
    at(250);
    EXPECT_NEAR(obj->alpha(), 0.6, 1e-9);
    at(300);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));

    auto c = Tween::to(obj, 100, {{"x", 50}}, linear());
    c->cancel();
    at(500);
    EXPECT_DOUBLE_EQ(obj->x(), 0);

    ScopeId module = Scope::create();
    {
        // The tween belongs to the scope current when it is created; the guard is gone before the
        // first turn runs.
        ScopeGuard g(module);
        Tween::to(obj, 1000, {{"y", 100}}, linear());
    }
    at(600);
    at(700);
    double y = obj->y();
    Loop::instance().revokeScope(module);
    // The tween lasts 1000 and would still be moving y now, so an unchanged value shows that
    // revoking the scope stopped it.
    at(900);
    EXPECT_DOUBLE_EQ(obj->y(), y);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenTest, FiltersColourAndDeadTargets) {
    auto sat = ColorMatrixFilter::saturation(0);
    auto glow = std::make_shared<GlowFilter>(0xFFFFFF, 1, 0, 0, 2);
    obj->setFilters({sat, glow});
    Tween::filterTo(obj, sat, 1000, {{"saturation", 1}}, linear());
    Tween::filterTo(obj, glow, 500, {{"blurX", 5}, {"blurY", 5}}, linear());
    // A full white tint has multiplier 0 and offset 255, so halfway the offset is 127.5.
    Tween::colorTo(obj, ColorTransform::tint(0xFFFFFF, 1), 500, linear());
    at(0);
    at(250);
    EXPECT_NEAR(sat->saturationValue(), 0.25, 1e-9);
    EXPECT_NEAR(glow->blurX, 2.5, 1e-9);
    EXPECT_NEAR(obj->colorTransform().redOffset, 127.5, 1e-9);
    at(500);
    EXPECT_DOUBLE_EQ(obj->colorTransform().redMultiplier, 0);

    auto gone = std::make_shared<Sprite>();
    Tween::to(gone, 1000, {{"x", 10}}, linear());
    // Drops the test's only owning pointer while the tween is still pending, so the tween must not
    // keep the sprite alive.
    gone.reset();
    at(600);  // a tween whose object went ends quietly
    at(700);
    // The glow and colour tweens ended at 500; the saturation one runs until 1000.
    EXPECT_EQ(Tween::activeCount(), 1);  // only the saturation
}

}  // namespace
