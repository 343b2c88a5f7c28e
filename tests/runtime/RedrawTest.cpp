/*
 * Checks which parts of a frame are redrawn after a change, and that the result has the same
 * pixels as a full redraw. The damage region is first tried alone on plain rectangles. The fixture
 * then builds a scene and presents it once as a baseline, and changes usually go through one
 * helper that presents, checks the failure count and returns the redrawn rectangles. Scene and
 * backend keep their state between changes, so a step depends on those before it in the same test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/GlowFilter.h"
#include "runtime/render/RenderBackend.h"
#include "runtime/text/TextField.h"

using namespace rt;

namespace {

// The box also takes in the gaps between rectangles, so it shows how far a redraw reached but not
// how much was drawn; areaOf answers that.
IntRect unionOf(const std::vector<IntRect>& rs) {
    IntRect u;
    for (auto& r : rs) u = u.united(r);
    return u;
}

// Overlapping rectangles count twice, so the sum is never below the area really covered and an
// upper limit on it holds for both.
long long areaOf(const std::vector<IntRect>& rs) {
    long long a = 0;
    for (auto& r : rs) a += r.area();
    return a;
}

TEST(DamageRegionTest, MergesNeighboursKeepsDistantApartAndFallsBackToTheWhole) {
    const IntRect frame{0, 0, 600, 1024};
    {
        DamageRegion d(frame);
        EXPECT_TRUE(d.rects().empty());
        d.add({10, 10, 20, 20});
        d.add({24, 10, 30, 20});      // 4 px away: one rectangle
        d.add({300, 500, 310, 510});  // far: a second one
        d.add({-50, -50, -10, -10});  // outside the frame: nothing
        auto r = d.rects();
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0], (IntRect{10, 10, 30, 20}));
        EXPECT_EQ(r[1], (IntRect{300, 500, 310, 510}));
    }
    {
        // Many scattered rectangles become a few that still hold them all.
        DamageRegion d(frame);
        std::vector<IntRect> in;
        // The remainders keep the 6 px squares inside the frame: x ends at 585 at most and y at
        // 1005. None is clipped, so the containment test below can ask for the square exactly as
        // added. For i = 5 the square is 105,55 to 111,61.
        for (int i = 0; i < 30; ++i)
            in.push_back(
                {(i * 137) % 580, (i * 211) % 1000, (i * 137) % 580 + 6, (i * 211) % 1000 + 6});
        for (auto& r : in) d.add(r);
        auto out = d.rects();
        EXPECT_LE(out.size(), DamageRegion::kMaxRects);
        for (auto& r : in) {
            bool held = false;
            // A square counts as held when one single output rectangle contains it; being covered
            // piecewise by several does not pass.
            for (auto& o : out) held = held || o.intersect(r) == r;
            EXPECT_TRUE(held) << r.x0 << "," << r.y0;
        }
    }
    {
        DamageRegion d(frame);
        // 360000 of the frame's 614400 pixels, against a half of 307200.
        d.add({0, 0, 600, 600});  // more than half the frame
        EXPECT_EQ(d.rects(), std::vector<IntRect>{frame});
    }
}

// A scene of the usual kinds of nodes, drawn by parts through a headless
// backend that compares every frame with a whole redraw.
class RedrawTest : public ::testing::Test {
public:
    void SetUp() override {
        Loop::reset(std::make_shared<ManualClock>());
        stage = Stage::create(200, 300);
        stage->setColor(0x202020);
        auto back = BitmapData::create(200, 300, false, 0xFF406080);
        // Every third pixel gets a colour made from its position, so a part copied from the wrong
        // place is likely to differ from the whole redraw. At 3,6 the value is 3006, giving
        // 0xFF000BBE; the largest, 198297, stays below the alpha byte.
        for (int y = 0; y < 300; y += 3)
            for (int x = 0; x < 200; x += 3)
                back->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 1000 + y));
        stage->addChild(Bitmap::create(back));
        group = std::make_shared<Sprite>();
        group->setPosition(20, 20);
        stage->addChild(group);
        item = Bitmap::create(BitmapData::create(20, 20, true, 0xC0FF0000), true);
        // The half pixel makes the edges fall inside pixels. With the group at 20 the picture
        // spans x 30.5 to 50.5, so its damage has to be rounded outwards to 30 and 51.
        item->setPosition(10.5, 10);
        group->addChild(item);
        other = Bitmap::create(BitmapData::create(16, 16, true, 0xFF00FF00));
        other->setPosition(60, 10);
        group->addChild(other);
        pad = Bitmap::create(BitmapData::create(80, 80, true, 0x40FFFFFF));
        pad->setPosition(100, 180);
        stage->addChild(pad);
        disc = std::make_shared<Shape>();
        disc->graphics().beginFill(0xFFFF00, 0.8);
        disc->graphics().drawCircle(0, 0, 12);
        disc->setPosition(150, 60);
        stage->addChild(disc);
        label = TextField::create();
        label->setDefaultTextFormat(TextFormat("Arial", 14, 0xFFFFFF));
        label->setSize(60, 20);
        label->setText("1:00");
        label->setPosition(10, 250);
        stage->addChild(label);
        clipped = std::make_shared<Sprite>();
        clipped->graphics().beginFill(0x00FFFF);
        clipped->graphics().drawRect(0, 0, 50, 50);
        clipped->setPosition(20, 120);
        cover = std::make_shared<Shape>();  // a mask outside the tree, in stage space
        cover->graphics().beginFill(0);
        cover->graphics().drawRect(20, 120, 25, 25);
        clipped->setMask(cover);
        stage->addChild(clipped);
        backend.setCheck(true);
        // The first present draws the whole frame. Doing it here leaves the tests with a recorded
        // frame, against which a later change can be redrawn in part.
        backend.present(*stage);
    }
    // Presents after `change`; the frame must equal a whole redraw.
    std::vector<IntRect> after(const std::function<void()>& change) {
        change();
        backend.present(*stage);
        // The failure count adds up over the backend's life, so zero here also vouches for the
        // frames presented earlier in the test.
        EXPECT_EQ(backend.checkFailures(), 0);
        return backend.changedRects();
    }

    StagePtr stage;
    SpritePtr group, clipped;
    BitmapPtr item, other, pad;
    ShapePtr disc, cover;
    std::shared_ptr<TextField> label;
    HeadlessBackend backend;
};

// The cases run in order on one scene and build on each other: "show" needs "hide", "unglow" needs
// "glow", and "add elsewhere" puts back the item that "remove" took out. Reordering them changes
// the expected rectangles.
TEST_F(RedrawTest, EachKindOfChangeRedrawsAroundItselfOnly) {
    const long long whole = 200 * 300;
    struct Case {
        const char* what;
        std::function<void(RedrawTest&)> change;
        // Worked out from the scene as the earlier cases left it. For "move" the item goes from x
        // 30.5..50.5 to 34.5..54.5, so pixels 30 to 55 must be redrawn. For "scale" its 20 px
        // become 26, from 34.5 to 60.5, hence 34 to 61.
        IntRect mustCover;  // what the change altered, in frame pixels
        long long maxArea;
    } cases[] = {
        {"move", [](RedrawTest& t) { t.item->setX(14.5); }, {30, 30, 55, 50}, 40 * 40},
        {"alpha", [](RedrawTest& t) { t.other->setAlpha(0.5); }, {80, 30, 96, 46}, 30 * 30},
        {"hide", [](RedrawTest& t) { t.other->setVisible(false); }, {80, 30, 96, 46}, 30 * 30},
        {"show", [](RedrawTest& t) { t.other->setVisible(true); }, {80, 30, 96, 46}, 30 * 30},
        {"rotate", [](RedrawTest& t) { t.disc->setRotation(30); }, {138, 48, 162, 72}, 40 * 40},
        {"scale", [](RedrawTest& t) { t.item->setScale(1.3); }, {34, 30, 61, 56}, 40 * 40},
        {"glow",
         [](RedrawTest& t) {
             // The glow reaches 3 px past the picture at 80..96, which gives the expected 77..99.
             // Removing it must redraw the same margin, or a halo would stay behind.
             t.other->setFilters({std::make_shared<GlowFilter>(0xFFFFFF, 1, 6, 6, 2)});
         },
         {77, 27, 99, 49},
         50 * 50},
        {"unglow", [](RedrawTest& t) { t.other->setFilters({}); }, {77, 27, 99, 49}, 50 * 50},
        {"pixels",
         [](RedrawTest& t) {
             t.pad->bitmapData()->fillRect({70, 70, 4, 4}, 0xFF0000FF);
         },
         {170, 250, 174, 254},
         12 * 12},
        {"text", [](RedrawTest& t) { t.label->setText("0:59"); }, {10, 250, 70, 270}, 70 * 30},
        {"drawing",
         [](RedrawTest& t) { t.disc->graphics().drawCircle(0, 0, 15); },
         {135, 45, 165, 75},
         50 * 50},
        {"mask", [](RedrawTest& t) { t.cover->setX(10); }, {40, 120, 55, 145}, 60 * 60},
        {"colour",
         [](RedrawTest& t) { t.pad->setColorTransform(ColorTransform::tint(0xFF0000, 0.5)); },
         {100, 180, 180, 260},
         90 * 90},
        {"on top",
         [](RedrawTest& t) { t.group->setChildIndex(t.item, 1); },
         {35, 30, 60, 56},
         90 * 40},
        {"remove", [](RedrawTest& t) { t.group->removeChild(t.item); }, {35, 30, 60, 56}, 40 * 40},
        {"add elsewhere",
         [](RedrawTest& t) { t.stage->addChild(t.item); },
         {15, 10, 40, 36},
         60 * 60},
        {"group moves", [](RedrawTest& t) { t.group->setY(24); }, {80, 30, 96, 50}, 90 * 40},
        // A turned, smoothed picture redrawn in part gives the pixels of the whole.
        {"turn",
         [](RedrawTest& t) {
             // The picture turns about its own top left corner, so it now reaches left of x = 100,
             // to about 79, and down to about 278.
             t.pad->setRotation(15);
             t.pad->setSmoothing(true);
         },
         {100, 180, 160, 260},
         120 * 120},
        {"dot on the turned picture",
         [](RedrawTest& t) {
             // No rectangle is given for a dot on a turned picture; the area limit and the pixel
             // comparison in after() judge this case.
             t.pad->bitmapData()->fillRect({20, 30, 3, 3}, 0xFFFFFFFF);
         },
         {},
         10 * 10},
        {"disc over its edge",
         [](RedrawTest& t) { t.disc->setPosition(100, 200); },
         {88, 188, 112, 212},
         90 * 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto rects = after([&] { c.change(*this); });
        ASSERT_FALSE(rects.empty());
        IntRect u = unionOf(rects);
        if (!c.mustCover.empty()) {
            EXPECT_EQ(u.intersect(c.mustCover), c.mustCover);
        }
        // The limit also proves that distant parts stay separate. The last case moves the disc
        // from 135..165, 45..75 to 85..115, 185..215: two boxes of 900 px each, while one box
        // around both would be 80 by 170, or 13600, far over the 4050 allowed.
        EXPECT_LE(areaOf(rects), c.maxArea);
        EXPECT_LT(areaOf(rects), whole);
        // Presented again with nothing changed: nothing is redrawn.
        EXPECT_TRUE(after([] {}).empty());
    }
}

TEST_F(RedrawTest, StageWidePlanesAndLooksRedrawTheWholeFrame) {
    const std::vector<IntRect> whole{{0, 0, 200, 300}};
    EXPECT_EQ(after([&] { disc->setRotationY(40); }), whole);  // a 3D plane
    EXPECT_EQ(after([&] { disc->setRotationY(50); }), whole);
    // Turning back to flat is whole as well, since the frame before it still shows the disc as a
    // plane.
    EXPECT_EQ(after([&] { disc->setRotationY(0); }), whole);
    EXPECT_EQ(after([&] { stage->setColor(0x000000); }), whole);
    // A change over most of the frame: one whole redraw rather than parts.
    EXPECT_EQ(after([&] {
                  // At 2.5 times its size the 80 px picture covers 200 by 200, two thirds of the
                  // frame.
                  pad->setPosition(0, 0);
                  pad->setScale(2.5);
              }),
              whole);
}

TEST_F(RedrawTest, TheFirstFrameAndANewSizeAreDrawnWhole) {
    HeadlessBackend fresh;
    fresh.setCheck(true);
    fresh.present(*stage);
    EXPECT_EQ(fresh.changedRects(), (std::vector<IntRect>{{0, 0, 200, 300}}));
    // The same stage drawn by the first backend again: its nodes were
    // recorded by another, so it cannot trust its parts.
    EXPECT_EQ(after([&] { item->setX(11); }), (std::vector<IntRect>{{0, 0, 200, 300}}));
    // In this mode the frame takes the size of the window, so the new window size alone forces a
    // whole redraw, with no node changed.
    stage->setScaleMode(ScaleMode::NO_SCALE);
    stage->setWindowSize(240, 320);
    EXPECT_EQ(after([] {}), (std::vector<IntRect>{{0, 0, 240, 320}}));
    EXPECT_EQ(fresh.checkFailures(), 0);
}

TEST_F(RedrawTest, ACheckFindsAFrameUnlikeAWholeRedraw) {
    // Pixels written behind the renderer's back are what the check is for.
    LogCapture log;
    backend.setCheck(true);
    item->setX(30);
    backend.present(*stage);
    // The exclusive or flips the colour bits and leaves alpha alone, so the pixel differs from
    // what was drawn whatever its colour was.
    backend.frame()->row(5)[5] ^= 0x00FFFFFF;
    // Without a change nothing would be redrawn. The disc is far from pixel 5,5, so redrawing
    // around it leaves the altered pixel in place for the comparison to find.
    disc->setX(151);
    backend.present(*stage);
    EXPECT_EQ(backend.checkFailures(), 1);
    EXPECT_TRUE(log.contains("render check failed"));
    // The frame is mended: the next one is clean.
    disc->setX(152);
    backend.present(*stage);
    EXPECT_EQ(backend.checkFailures(), 1);
}

}  // namespace
