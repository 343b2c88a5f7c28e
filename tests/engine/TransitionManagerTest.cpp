/*
 * Plays the registered screen transitions on a stage driven by a manual clock and checks their
 * pictures, timing and completion handlers. The play helper names a transition and hands the old
 * and new pictures to the manager; each frameAt then sets the clock and turns the loop once, which
 * updates whatever is running. A frame later than the duration completes it, hides the manager and
 * removes its children. TearDown also requires that frames redrawn in part equalled whole redraws.
 * The easing and page-bend tests check pure calculations and need no stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "../runtime/support/RenderCheck.h"
#include "engine/TransitionManager.h"
#include "engine/transitions/core/TransitionBase.h"
#include "engine/transitions/pageTurn/PageBend.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/core/Random.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Stage.h"
#include "runtime/render/RenderBackend.h"
#include "runtime/render/Renderer.h"

namespace {

using engine::PageBend;
using engine::TransitionBase;
using engine::TransitionManager;
using engine::Transitions;

constexpr int W = 600, H = 1024;

// Opaque and stage-sized, so it serves as a full screen picture and no alpha disturbs exact colour
// comparisons.
std::shared_ptr<rt::BitmapData> solid(std::uint32_t argb) {
    return rt::BitmapData::create(W, H, false, argb);
}

// Each column its own colour, so misplaced columns show.
std::shared_ptr<rt::BitmapData> columns() {
    auto b = rt::BitmapData::create(W, H, false, 0xFF000000);
    // The column number sits in bits 4 and up: x = 599 gives 0x2570, well below 0x800000, so the
    // two parts never overlap and all 600 colours differ.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) b->setPixel32(x, y, 0xFF800000 | std::uint32_t(x << 4));
    return b;
}

// Left half one colour, right half another.
std::shared_ptr<rt::BitmapData> halves(std::uint32_t left, std::uint32_t right, bool vertical) {
    // With vertical set, the first colour is the top half and the second fills rows 512 to 1023;
    // otherwise the split is at column 300.
    auto b = solid(left);
    if (vertical)
        b->fillRect({0, H / 2.0, double(W), H / 2.0}, right);
    else
        b->fillRect({W / 2.0, 0, W / 2.0, double(H)}, right);
    return b;
}

class TransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_shared<rt::ManualClock>();
        // The loop gets the manual clock before the stage and manager exist, so everything built
        // below runs on test time.
        rt::Loop::reset(clock_);
        // A fixed seed makes transitions that use random numbers repeat exactly from run to run.
        rt::Random::seedAll(3);
        stage_ = rt::Stage::create(W, H);
        rt::Stage::setInstance(stage_);
        manager_ = std::make_shared<TransitionManager>(0, 0, W, H);
        stage_->addChild(manager_);
    }
    void TearDown() override {
        // Checked once for the whole test, since each frameAt feeds the same renderCheck_.
        EXPECT_EQ(renderCheck_.failures(), 0)
            << "frames drawn by parts differed from whole redraws";
        // The instance is global; clearing it keeps this test's stage from being seen by the next
        // one.
        rt::Stage::setInstance(nullptr);
    }

    // One frame at the given time since the start.
    void frameAt(double ms) {
        clock_->set(ms);
        rt::Loop::instance().turn();
        renderCheck_.frame(*stage_);
    }
    // Draws the whole stage into a new bitmap, as opposed to reading a transition's own layer.
    // Uncovered areas come out opaque black.
    std::shared_ptr<rt::BitmapData> renderStage() {
        auto frame = rt::BitmapData::create(W, H, false, 0xFF000000);
        rt::Renderer::renderStage(*stage_, *frame);
        return frame;
    }
    void play(const std::string& name, std::shared_ptr<rt::BitmapData> from,
              std::shared_ptr<rt::BitmapData> to) {
        manager_->currentTransition = name;
        manager_->doTransition(std::move(from), std::move(to));
    }
    // A fresh loop at time 0 and the transition started: its duration in ms.
    int startAtZero(const std::string& name, std::shared_ptr<rt::BitmapData> from,
                    std::shared_ptr<rt::BitmapData> to) {
        rt::Loop::reset(clock_);
        clock_->set(0);
        play(name, std::move(from), std::move(to));
        // The manager returns a more general type, so the cast relies on the running transition
        // deriving from TransitionBase, and on play having actually started one.
        return static_cast<TransitionBase&>(*manager_->runningTransition()).duration();
    }

    std::shared_ptr<rt::ManualClock> clock_;
    std::shared_ptr<rt::Stage> stage_;
    std::shared_ptr<TransitionManager> manager_;
    rttest::RenderCheck renderCheck_;
};

// Both curves are two mirrored halves. At 0.25 the cubic gives 4 * 0.25^3 = 0.0625 and the
// quadratic 2 * 0.25^2 = 0.125; at 0.75 they give one minus those values. Other tests depend on
// these numbers for their expected colours.
TEST(TransitionEasing, CurvesMeetAtTheEndsAndTheMiddle) {
    struct Case {
        double t, cubic, quad;
    } cases[] = {
        {0, 0, 0}, {0.25, 0.0625, 0.125}, {0.5, 0.5, 0.5}, {0.75, 0.9375, 0.875}, {1, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TransitionBase::cubicInterpolate(c.t), c.cubic) << c.t;
        EXPECT_DOUBLE_EQ(TransitionBase::quadInterpolate(c.t), c.quad) << c.t;
    }
}

// The order matters as well as the content, because names() is what other tests iterate over.
// Registration must also have given each transition its manager, which it needs to report
// completion.
TEST_F(TransitionTest, RegistryHoldsTheSevenInOrderWithTheirNames) {
    const auto& names = manager_->transitions().names();
    const std::vector<std::pair<std::string, std::string>> want = {
        {"crossFade", "Cross-Fade"},
        {"fadeToBlack", "Fade-thru-Black"},
        {"slideLeftSplit", "Slide-Left (Split)"},
        {"flipPlane", "3d View Flip (Vertical)"},
        {"pageTurn", "3d Page Turn (Horizontal)"},
        {"pageTurnV", "3d Page Turn (Vertical)"},
        {"ripple", "Ripple"},
    };
    // A hard stop, as the loop below indexes names by the expected list's length.
    ASSERT_EQ(names.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(names[i], want[i].first);
        auto t = manager_->transitions().get(names[i]);
        EXPECT_EQ(t->name(), want[i].second);
        EXPECT_EQ(static_cast<TransitionBase&>(*t).transitionManager(), manager_.get());
    }
}

// Where the time counts, it is multiplied: crossFade 0.5 * 1000 = 500, ripple 1 * 4000 = 4000 and
// 0.0004 * 4000 = 1.6, cut to 1. The page turns stay at 1700 for both 3 and 0.2. A name that is
// not registered plays the cross-fade with the requested time.
TEST_F(TransitionTest, DurationsFollowTransitionTimeOrAreFixed) {
    struct Case {
        const char* name;
        double transitionTime;
        int durationMs;
        const char* playing;  // display name of what plays
    } cases[] = {
        {"crossFade", 0.5, 500, "Cross-Fade"},
        {"splitSlide", 1, 1000, "Cross-Fade"},  // the default names nothing registered
        {"noSuchThing", 0.75, 750, "Cross-Fade"},
        {"fadeToBlack", 1, 1000, "Fade-thru-Black"},
        {"slideLeftSplit", 0.5, 2000, "Slide-Left (Split)"},
        {"flipPlane", 1.5, 1500, "3d View Flip (Vertical)"},
        {"pageTurn", 3, 1700, "3d Page Turn (Horizontal)"},
        {"pageTurnV", 0.2, 1700, "3d Page Turn (Vertical)"},
        {"ripple", 1, 4000, "Ripple"},
        {"ripple", 0.0004, 1, "Ripple"},  // the fraction of the product is dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.transitionTime));
        rt::Loop::reset(clock_);
        clock_->set(0);
        manager_->transitionTime = c.transitionTime;
        play(c.name, solid(0xFFFF0000), solid(0xFF0000FF));
        ASSERT_TRUE(manager_->isRunning());
        EXPECT_EQ(manager_->runningTransition()->name(), c.playing);
        EXPECT_EQ(static_cast<TransitionBase&>(*manager_->runningTransition()).duration(),
                  c.durationMs);
        frameAt(c.durationMs);  // t = 1 still draws
        EXPECT_TRUE(manager_->isRunning());
        // Completion needs the elapsed time to exceed the duration, so one millisecond more ends
        // the run. The manager then has to be hidden and empty, or the last picture would cover
        // the screen.
        frameAt(c.durationMs + 1);
        EXPECT_FALSE(manager_->isRunning());
        EXPECT_FALSE(manager_->visible());
        EXPECT_EQ(manager_->numChildren(), 0);
    }
}

// Uses only transitions whose duration follows transitionTime. A negative time, not-a-number and a
// value too large for an int must all act like zero: with a positive duration, the frame at 0
// would draw the start and leave the transition running.
TEST_F(TransitionTest, ZeroOrBadTimeCompletesAtTheFirstUpdate) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double time : {0.0, -1.0, nan, 1e300}) {
        for (const char* name : {"crossFade", "fadeToBlack", "flipPlane", "ripple"}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(time));
            rt::Loop::reset(clock_);
            clock_->set(0);
            int completed = 0;
            auto h = std::make_shared<std::function<void(const rt::Event*)>>(
                [&](const rt::Event*) { ++completed; });
            manager_->addCompleteHandler(h);
            manager_->transitionTime = time;
            play(name, solid(0xFFFF0000), solid(0xFF0000FF));
            frameAt(0);
            EXPECT_EQ(completed, 1);
            EXPECT_FALSE(manager_->isRunning());
            EXPECT_EQ(manager_->numChildren(), 0);
            // The handler captures the local counter by reference and the manager outlives this
            // pass, so it has to go before the counter does.
            manager_->removeCompleteHandler(h);
        }
    }
}

TEST_F(TransitionTest, CrossFadeAtHalfShowsOldAtHalfAlphaAndFadeThroughBlackIsBlack) {
    manager_->transitionTime = 1;
    play("crossFade", solid(0xFFFF0000), solid(0xFF0000FF));
    frameAt(500);
    // The transition paints into one bitmap, the manager's first child. The pointer is kept, so
    // the same layer can be read again at the end of the run.
    auto layer = std::static_pointer_cast<rt::Bitmap>(manager_->getChildAt(0));
    std::uint32_t p = layer->bitmapData()->getPixel32(300, 500);
    EXPECT_NEAR(int((p >> 16) & 0xFF), 128, 1);  // old red at alpha 0.5
    EXPECT_NEAR(int(p & 0xFF), 127, 1);          // over the new blue
    EXPECT_EQ(p >> 24, 0xFFu);
    frameAt(1000);
    EXPECT_EQ(layer->bitmapData()->getPixel32(300, 500), 0xFF0000FFu);
    // Ends the cross-fade; a request made while it still ran would be ignored.
    frameAt(1001);

    play("fadeToBlack", solid(0xFFFF0000), solid(0xFF0000FF));
    // The second run began while the clock stood at 1001, so its times are counted from there.
    frameAt(1001 + 250);
    auto black = std::static_pointer_cast<rt::Bitmap>(manager_->getChildAt(0));
    // cubic(0.25) = 0.0625: the old screen at alpha 0.875 over black.
    EXPECT_NEAR(int((black->bitmapData()->getPixel32(10, 10) >> 16) & 0xFF), 223, 1);
    frameAt(1001 + 500);
    // Half way the curve is at 0.5, where the old screen has faded out completely and the new one
    // has not begun to appear.
    EXPECT_EQ(black->bitmapData()->getPixel32(10, 10), 0xFF000000u);
    frameAt(1001 + 1000);
    EXPECT_EQ(black->bitmapData()->getPixel32(10, 10), 0xFF0000FFu);
}

TEST_F(TransitionTest, SplitSlideEndsOnTheNewScreenWithATwoColumnGap) {
    auto oldP = solid(0xFF00FF00);
    // Every column differs, so a half that lands one pixel off fails; a solid picture would hide
    // it.
    auto newP = columns();
    play("slideLeftSplit", oldP, newP);
    frameAt(0);
    auto layer = std::static_pointer_cast<rt::Bitmap>(manager_->getChildAt(0));
    const rt::BitmapData& first = *layer->bitmapData();
    // At the start the old screen fills columns 0 to 297 and 301 to 598, which leaves 298 and 599
    // as the extra column of each window and 299 and 300 as the gap.
    for (int x : {0, 297, 301, 598}) EXPECT_EQ(first.getPixel32(x, 7), 0xFF00FF00u) << x;
    // Each window is one column wider than its old half: the new one's edge peeks in.
    EXPECT_EQ(first.getPixel32(298, 7), newP->getPixel32(0, 7));
    EXPECT_EQ(first.getPixel32(599, 7), newP->getPixel32(301, 7));
    for (int x : {299, 300}) EXPECT_EQ(first.getPixel32(x, 7), 0xFF000000u) << x;
    frameAt(2000);
    const rt::BitmapData& last = *layer->bitmapData();
    for (int x = 0; x < W; ++x) {
        // Outside the gap, each column of the new picture must land at its own x. The two gap
        // columns stay black until the manager hides itself.
        std::uint32_t want = (x == 299 || x == 300) ? 0xFF000000u : newP->getPixel32(x, 9);
        ASSERT_EQ(last.getPixel32(x, 9), want) << "column " << x;
    }
    frameAt(2001);
    EXPECT_FALSE(manager_->visible());
    EXPECT_EQ(manager_->numChildren(), 0);
}

// Each target is split along the direction of movement, top and bottom for the vertical ones, so
// that swapped or mirrored halves would be noticed. The test leaves transitionTime alone, so
// flipPlane's 1000 ms rests on the value a new manager starts with.
TEST_F(TransitionTest, FlipAndPageTurnsLandOnTheNewScreen) {
    struct Case {
        const char* name;
        std::shared_ptr<rt::BitmapData> to;
        int endMs;
    } cases[] = {
        {"flipPlane", halves(0xFF00FF00, 0xFF0000FF, true), 1000},
        {"pageTurn", halves(0xFF00FF00, 0xFF0000FF, false), 1700},
        {"pageTurnV", halves(0xFF00FF00, 0xFF0000FF, true), 1700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Loop::reset(clock_);
        clock_->set(0);
        play(c.name, solid(0xFFFF0000), c.to);
        frameAt(c.endMs / 4);
        // Taken from the rendered stage, so the check covers what the viewer would see, including
        // any perspective applied to the display objects.
        auto early = renderStage();
        frameAt(c.endMs);
        auto last = renderStage();
        // Well inside each half, away from the edges the perspective may touch.
        for (auto [x, y] :
             {std::pair{150, 256}, std::pair{450, 256}, std::pair{150, 768}, std::pair{450, 768}}) {
            EXPECT_EQ(last->getPixel32(x, y), c.to->getPixel32(x, y)) << x << "," << y;
        }
        // A quarter of the way the old screen still shows somewhere.
        EXPECT_FALSE(early->getColorBoundsRect(0xFFFFFFFF, 0xFFFF0000, true).isEmpty());
        frameAt(c.endMs + 1);
        EXPECT_FALSE(manager_->isRunning());
    }
}

// The angles of the five strips are relative, each adding to the bends before it, while the rules
// tested here concern the running sums. Turns are given in degrees and results in radians.
TEST(TransitionPageBend, FactorAndAnglesAcrossTheTurn) {
    const double k = PageBend::DEG_TO_RAD;
    EXPECT_DOUBLE_EQ(PageBend::factor(30), 1.25);
    EXPECT_DOUBLE_EQ(PageBend::factor(65), 1.25);
    EXPECT_DOUBLE_EQ(PageBend::factor(140), 0.88);

    auto flat = PageBend::angles(0);
    for (double a : flat) EXPECT_EQ(a, 0);

    // Below 140 the absolute bends grow by the factor, strip by strip.
    auto mid = PageBend::angles(100);
    const double f = PageBend::factor(100);
    double absolute = 0, expected = -100 * k;
    // The sums should be -100, -100f, -100f^2 and so on in degrees, with f the factor for this
    // turn.
    for (int i = 0; i < 5; ++i) {
        absolute += mid[std::size_t(i)];
        EXPECT_NEAR(absolute, expected, 1e-12) << i;
        expected *= f;
    }
    // Turned over: the first strip at a half turn, the others flat against it.
    auto over = PageBend::angles(180);
    EXPECT_NEAR(over[0], -180 * k, 1e-12);
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(over[std::size_t(i)], 0, 1e-12);
    // Between 140 and 180 every absolute bend moves towards the half turn.
    auto late = PageBend::angles(160), early = PageBend::angles(140);
    double sumLate = 0, sumEarly = 0;
    for (int i = 0; i < 5; ++i) {
        sumLate += late[std::size_t(i)];
        sumEarly += early[std::size_t(i)];
        // A loose bound of 160 * 0.88 * 0.5 = 70.4 degrees, which each strip's absolute bend has
        // to pass in the negative direction.
        EXPECT_LT(sumLate, -160 * k * 0.88 * 0.5);
    }
    // After the last strip, the bend at 160 is nearer to a full -180 degrees than the one at 140.
    EXPECT_LT(std::fabs(sumLate + 180 * k), std::fabs(sumEarly + 180 * k));
    // Out-of-range turns are held to 0 .. 180.
    EXPECT_EQ(PageBend::angles(-5), flat);
    EXPECT_EQ(PageBend::angles(400), over);
}

// The same handler may be added twice and then runs twice, in the order of adding. Handlers stay
// registered after a completion, and complete() may be called with nothing running. Without an
// event they receive null, which is how "a" and "A!" are told apart.
TEST_F(TransitionTest, CompleteHandlersRunInOrderOncePerEntry) {
    std::string calls;
    auto a = std::make_shared<std::function<void(const rt::Event*)>>(
        [&](const rt::Event* e) { calls += e ? "A!" : "a"; });
    auto b = std::make_shared<std::function<void(const rt::Event*)>>(
        [&](const rt::Event*) { calls += "b"; });
    manager_->addCompleteHandler(a);
    manager_->addCompleteHandler(b);
    manager_->addCompleteHandler(a);
    manager_->complete();
    EXPECT_EQ(calls, "aba");
    calls.clear();
    // Takes out one entry, the earliest: "aba" becomes "ba", not "b".
    manager_->removeCompleteHandler(a);
    manager_->complete();
    EXPECT_EQ(calls, "ba");
    calls.clear();
    rt::Event ev("custom");
    manager_->complete(&ev);
    EXPECT_EQ(calls, "bA!");
}

TEST_F(TransitionTest, RequestWhileOneRunsIsIgnored) {
    manager_->transitionTime = 1;
    play("crossFade", solid(0xFFFF0000), solid(0xFF0000FF));
    frameAt(600);
    rt::LogCapture log;
    // The running transition and its old picture are remembered, because a refused request must
    // not replace either of them even though it names another transition and other pictures.
    auto first = manager_->runningTransition();
    auto firstOld = manager_->bitmap1;
    play("fadeToBlack", solid(0xFF00FF00), solid(0xFF00FF00));
    EXPECT_TRUE(log.contains("ignored"));
    EXPECT_EQ(manager_->runningTransition(), first);
    EXPECT_EQ(manager_->bitmap1, firstOld);
    EXPECT_EQ(manager_->numChildren(), 1);
    // Had the request at 600 restarted the run, a 1000 ms transition would still be playing here.
    frameAt(1001);  // ends on the first run's clock
    EXPECT_FALSE(manager_->isRunning());
}

// The manager must already be idle when it calls the handlers; otherwise the nested request would
// be refused as overlapping. Clean-up of the first run must not hide the second or remove its
// children either.
TEST_F(TransitionTest, CompleteHandlerMayStartTheNextTransitionAtOnce) {
    for (const std::string& name : manager_->transitions().names()) {
        SCOPED_TRACE(name);
        rt::Loop::reset(clock_);
        clock_->set(0);
        manager_->transitionTime = 0.1;
        int runs = 0;
        auto again = std::make_shared<std::function<void(const rt::Event*)>>([&](const rt::Event*) {
            // Only the first completion starts another run, so the second one ends the chain and
            // the count stops at 2.
            if (++runs == 1) play(name, solid(0xFF0000FF), solid(0xFFFF0000));
        });
        manager_->addCompleteHandler(again);
        play(name, solid(0xFFFF0000), solid(0xFF0000FF));
        // Later than any duration here, as the longest is the fixed 2000 ms of slideLeftSplit;
        // ripple takes only 0.1 * 4000 = 400.
        frameAt(5000);  // ends the first; its handler starts the second
        ASSERT_TRUE(manager_->isRunning());
        EXPECT_TRUE(manager_->visible());
        EXPECT_GT(manager_->numChildren(), 0);
        // The second run counts from 5000, so this frame is just 1 ms into it. Measured from 0, it
        // would end at once.
        frameAt(5001);  // the second draws its first frame
        EXPECT_TRUE(manager_->isRunning());
        frameAt(20000);
        EXPECT_FALSE(manager_->isRunning());
        EXPECT_EQ(runs, 2);
        EXPECT_EQ(manager_->numChildren(), 0);
        // The handler refers to locals of this pass, which are gone in the next one.
        manager_->removeCompleteHandler(again);
    }
}

TEST_F(TransitionTest, LaterRegistrationGetsTheManagerAndPlaysByName) {
    // Has no timed end of its own: it completes itself on its second update through the manager
    // that registration gave it.
    struct Counting : TransitionBase {
        Counting() : TransitionBase("Counting") {}
        int runs = 0, updates = 0;
        void run() override { ++runs; }
        void update() override {
            if (++updates == 2) transitionManager()->complete();
        }
    };
    auto mine = std::make_shared<Counting>();
    manager_->transitions().registerTransition("counting", mine);
    EXPECT_EQ(mine->transitionManager(), manager_.get());
    EXPECT_EQ(manager_->transitions().names().back(), "counting");
    play("counting", solid(0xFF000000), solid(0xFF000000));
    // run is called by doTransition itself, before any frame has turned.
    EXPECT_EQ(mine->runs, 1);
    frameAt(1);
    frameAt(2);
    // A finished transition must receive no more updates, so the third frame leaves the count at
    // 2.
    frameAt(3);
    EXPECT_EQ(mine->updates, 2);
    EXPECT_FALSE(manager_->isRunning());
}

TEST_F(TransitionTest, PicturesAreMadeAtStageSizeAndTheManagerScalesBack) {
    // Half the stage in each direction, so pictures are drawn at twice the manager's own scale and
    // shown at 0.5 to fit its area again.
    auto small = std::make_shared<TransitionManager>(0, 0, W / 2, H / 2);
    stage_->addChild(small);
    EXPECT_EQ(small->width(), W / 2);
    EXPECT_EQ(small->height(), H / 2);
    auto screen = std::make_shared<rt::Shape>();
    screen->graphics().beginFill(0x00FF00);
    screen->graphics().drawRect(10, 10, 10, 10);
    auto pic = small->drawBitmapClean(*screen);
    ASSERT_EQ(pic->width(), W);
    ASSERT_EQ(pic->height(), H);
    // The square from 10 to 20 becomes 20 to 40 in the picture: 20 and 39 are its first and last
    // pixels, 19 and 40 lie just outside and stay transparent.
    EXPECT_EQ(pic->getPixel32(19, 19) >> 24, 0u);
    EXPECT_EQ(pic->getPixel32(20, 20), 0xFF00FF00u);
    EXPECT_EQ(pic->getPixel32(39, 39), 0xFF00FF00u);
    EXPECT_EQ(pic->getPixel32(40, 40) >> 24, 0u);
    small->doTransition(pic, pic);
    EXPECT_TRUE(small->visible());
    EXPECT_DOUBLE_EQ(small->scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(small->scaleY(), 0.5);
    EXPECT_EQ(small->width(), W / 2);  // the stored size, not the scaled content
}

TEST_F(TransitionTest, NewPictureOfAnotherSizeIsFittedToTheOld) {
    // The 30 by 20 picture has to be enlarged to the old one's 600 by 1024, so that a transition
    // can work on two pictures of equal size.
    play("crossFade", solid(0xFFFF0000), rt::BitmapData::create(30, 20, false, 0xFF0000FF));
    ASSERT_TRUE(manager_->isRunning());
    EXPECT_EQ(manager_->bitmap2->width(), W);
    EXPECT_EQ(manager_->bitmap2->height(), H);
    EXPECT_EQ(manager_->bitmap2->getPixel32(W / 2, H / 2), 0xFF0000FFu);
    rt::LogCapture log;
    // Makes the manager idle first, so that the refusal below is due to the missing picture and
    // not to a transition still running.
    manager_->complete();
    play("crossFade", nullptr, solid(0xFF0000FF));
    EXPECT_FALSE(manager_->isRunning());
    EXPECT_TRUE(log.contains("two screen pictures"));
}

TEST_F(TransitionTest, RippleEndsOnTheNewScreenAndUsesOnlyTheEffectsStream) {
    rt::Random::seedAll(5);
    // Notes the first number of the play stream, then seeds again so that the stream is back at
    // its start. If the ripple drew from it, the last check of this test would read a later
    // number.
    const double firstPlay = rt::Random::play().next();
    rt::Random::seedAll(5);
    manager_->transitionTime = 0.25;  // 1000 ms
    auto to = columns();
    play("ripple", solid(0xFFFF0000), to);
    for (int ms = 0; ms <= 500; ms += 33) frameAt(ms);
    auto mid = std::static_pointer_cast<rt::Bitmap>(manager_->getChildAt(0))->bitmapData();
    // Unmoved, every row would be the same; the waves shift some pixels.
    int moved = 0;
    // Both source pictures have identical rows, so a pixel that differs from the one seven rows
    // below it must have been displaced.
    for (int y = 0; y + 7 < H; y += 7)
        for (int x = 0; x < W; x += 3) moved += mid->getPixel32(x, y) != mid->getPixel32(x, y + 7);
    EXPECT_GT(moved, 100);
    frameAt(1000);
    auto layer = std::static_pointer_cast<rt::Bitmap>(manager_->getChildAt(0));
    // Corners and centre are compared, since displacement left over at the end would show most
    // easily at the edges.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{299, 512}, std::pair{599, 1023}})
        EXPECT_EQ(layer->bitmapData()->getPixel32(x, y), to->getPixel32(x, y));
    frameAt(1001);
    EXPECT_FALSE(manager_->isRunning());
    EXPECT_EQ(rt::Random::play().next(), firstPlay);
}

// Two screens with stripes, a disc and a box, so every kind of motion shows.
std::pair<std::shared_ptr<rt::BitmapData>, std::shared_ptr<rt::BitmapData>> twoScreens() {
    auto oldP = rt::BitmapData::create(W, H, false, 0xFF203060);
    auto newP = rt::BitmapData::create(W, H, false, 0xFFE0C040);
    auto art = std::make_shared<rt::Shape>();
    auto& g = art->graphics();
    // Each stripe is half as high as the spacing, 1024 / 24 against 1024 / 12, so the background
    // shows between them. The second screen has upright stripes instead, so movement in either
    // direction changes pixels.
    for (int i = 0; i < 12; ++i) {
        g.beginFill(i % 2 ? 0x4070C0 : 0x80A0E0);
        g.drawRect(0, i * H / 12.0, W, H / 24.0);
    }
    g.beginFill(0xFFFFFF);
    g.drawCircle(200, 300, 120);
    oldP->draw(*art);
    auto art2 = std::make_shared<rt::Shape>();
    auto& g2 = art2->graphics();
    for (int i = 0; i < 8; ++i) {
        g2.beginFill(i % 2 ? 0xC04020 : 0x40A040);
        g2.drawRect(i * W / 8.0, 0, W / 16.0, H);
    }
    g2.beginFill(0x202020);
    g2.drawRect(350, 650, 180, 220);
    newP->draw(*art2);
    return {oldP, newP};
}

// Frames at t = 0.5 of every transition; with WM_TRANSITION_SHOTS set to a
// directory they are written there as PNG to be looked at.
TEST_F(TransitionTest, HalfWayFramesDifferFromBothScreens) {
    auto [oldP, newP] = twoScreens();
    const char* dir = std::getenv("WM_TRANSITION_SHOTS");
    manager_->transitionTime = 1;
    for (const auto& name : manager_->transitions().names()) {
        SCOPED_TRACE(name);
        const int total = startAtZero(name, oldP, newP);
        // Runs up to the middle in steps of 33 ms and then lands on it exactly: for 1000 ms the
        // loop's last frame is at 495 and the next at 500.
        for (int ms = 0; ms <= total / 2; ms += 33) frameAt(ms);
        frameAt(total / 2.0);
        auto frame = renderStage();
        int differOld = 0, differNew = 0;
        // Every fifth pixel each way gives 205 * 120 = 24600 samples, so the limit of 1000 asks
        // for about four percent to differ from each screen.
        for (int y = 0; y < H; y += 5)
            for (int x = 0; x < W; x += 5) {
                differOld += frame->getPixel32(x, y) != oldP->getPixel32(x, y);
                differNew += frame->getPixel32(x, y) != newP->getPixel32(x, y);
            }
        EXPECT_GT(differOld, 1000);
        EXPECT_GT(differNew, 1000);
        if (dir) rt::HeadlessBackend().screenshot(*stage_, std::string(dir) + "/" + name + ".png");
        // Ends this run, because the next name in the loop could not start while it was still
        // playing.
        frameAt(total + 1);
        EXPECT_FALSE(manager_->isRunning());
    }
}

// Each transition shown frame by frame the way a window shows it, only what
// changed redrawn, with a small picture moving over it: every frame equals
// a whole redraw; once it is over, a still frame redraws nothing and the
// moving picture alone redraws only around itself.
TEST_F(TransitionTest, EveryTransitionDrawnByPartsEqualsWholeRedraws) {
    auto [oldP, newP] = twoScreens();
    // A check of its own: frames here go through the lambda below and not frameAt, so the
    // fixture's check does not see them.
    rttest::RenderCheck check(true);
    auto marker = rt::Bitmap::create(rt::BitmapData::create(24, 24, true, 0xC0FF8000));
    // Added after the manager and therefore above it. Being partly transparent, it also shows
    // wrong pixels underneath.
    stage_->addChild(marker);
    manager_->transitionTime = 1;
    auto frame = [&](double ms) {
        clock_->set(ms);
        rt::Loop::instance().turn();
        check.frame(*stage_);
    };
    for (const auto& name : manager_->transitions().names()) {
        SCOPED_TRACE(name);
        const int total = startAtZero(name, oldP, newP);
        int ms = 0;
        // Goes on for up to 66 ms past the duration, so the frame that hides the manager is
        // compared too.
        for (; ms <= total + 66; ms += 33) {
            // The remainder by 576 keeps the 24 pixel wide marker within the 600 pixel stage.
            marker->setPosition(ms % (W - 24), 8 + ms % 7);
            frame(ms);
        }
        EXPECT_FALSE(manager_->isRunning());
        EXPECT_EQ(check.failures(), 0);
        // Time advances but the marker stays put, so any changed area reported here would come
        // from a transition that had not let go.
        frame(ms);
        EXPECT_TRUE(check.backend().changedRects().empty());
        marker->setX(marker->x() + 3);
        frame(ms + 33);
        ASSERT_EQ(check.backend().changedRects().size(), 1u);
        // Old and new places together cover 27 by 24 = 648 pixels, which leaves some margin below
        // 1024.
        EXPECT_LE(check.backend().changedRects()[0].area(), 32 * 32);
        EXPECT_EQ(check.failures(), 0);
    }
}

}  // namespace
