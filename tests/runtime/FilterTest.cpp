/*
 * Draws a small stage into a bitmap and checks chosen pixels to pin down what filters, masks,
 * colour transforms and a turn about the Y axis do to the picture. The fixture places a red 10 by
 * 10 square at (20, 20) on white, so it covers pixels 20 to 29 both ways and the expected
 * positions follow from that. Most tests change a display object, render again and compare; the
 * saturation test applies its filter straight to a bitmap, and the layer test counts rebuilds of
 * the cached result.
 */
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BlurFilter.h"
#include "runtime/render/ColorMatrixFilter.h"
#include "runtime/render/DropShadowFilter.h"
#include "runtime/render/GlowFilter.h"
#include "runtime/render/RenderBackend.h"
#include "runtime/render/Renderer.h"

using namespace rt;

namespace {

class FilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::reset(std::make_shared<ManualClock>());
        stage = Stage::create(100, 100);
        stage->setColor(0xFFFFFF);
        square = std::make_shared<Sprite>();
        square->graphics().beginFill(0xFF0000);
        square->graphics().drawRect(0, 0, 10, 10);
        square->setPosition(20, 20);
        stage->addChild(square);
    }
    // A new frame per call keeps pixels of an earlier render out of the comparison.
    std::shared_ptr<BitmapData> render() {
        auto frame = BitmapData::create(100, 100, false, 0);
        Renderer::renderStage(*stage, *frame);
        return frame;
    }
    StagePtr stage;
    SpritePtr square;
};

TEST_F(FilterTest, DropShadowIsOffsetAlongItsAngleInItsColour) {
    struct Case {
        double angle;
        int x, y;  // a point in the shadow only
    };
    // Angles are in degrees, with 0 to the right and 90 downwards. At distance 4 and angle 0 the
    // shadow covers x 24 to 33, so x 32 lies in the shadow but beyond the square, which ends at
    // 29.
    for (Case c : {Case{0, 32, 25}, Case{90, 25, 32}, Case{180, 17, 25}}) {
        square->setFilters({std::make_shared<DropShadowFilter>(4, c.angle, 0x0000FF, 1, 0, 0, 1, 1)});
        auto f = render();
        EXPECT_EQ(f->getPixel32(c.x, c.y), 0xFF0000FFu) << c.angle;
        EXPECT_EQ(f->getPixel32(25, 25), 0xFFFF0000u) << c.angle;  // the object stays on top
        // Moves the probe 4 pixels further out along the shift: x goes from 32 to 36, past the
        // shadow's last column at 33, and from 17 to 13 on the left, where the shadow begins at
        // 16.
        EXPECT_EQ(f->getPixel32(c.x + (c.x > 25 ? 4 : c.x < 25 ? -4 : 0), c.y + (c.y > 25 ? 4 : 0)), 0xFFFFFFFFu);
    }
    // Half alpha shadow, knockout and inner variants.
    square->setFilters({std::make_shared<DropShadowFilter>(4, 0, 0x000000, 0.5, 0, 0, 1, 1)});
    // Black at half alpha over white leaves about 127 of 255; the margin allows for rounding.
    EXPECT_NEAR(double(render()->getPixel(32, 25) & 0xFF), 127, 2);
    square->setFilters({std::make_shared<DropShadowFilter>(4, 0, 0x0000FF, 1, 0, 0, 1, 1, false, true)});
    auto k = render();
    // The shifted shadow covers this point as well, so white means that the knockout clears both
    // the square and the shadow beneath it.
    EXPECT_EQ(k->getPixel32(25, 25), 0xFFFFFFFFu);  // the object is knocked out
    EXPECT_EQ(k->getPixel32(32, 25), 0xFF0000FFu);
    square->setFilters({std::make_shared<DropShadowFilter>(3, 0, 0x0000FF, 1, 0, 0, 1, 1, true)});
    auto in = render();
    // A shift of 3 leaves columns 20 to 22 in shadow. Column 28 keeps the square's red, and 33
    // stays white because an inner shadow paints nothing outside the object.
    EXPECT_EQ(in->getPixel32(21, 25), 0xFF0000FFu);  // inner shadow along the left edge
    EXPECT_EQ(in->getPixel32(28, 25), 0xFFFF0000u);
    EXPECT_EQ(in->getPixel32(33, 25), 0xFFFFFFFFu);
}

TEST_F(FilterTest, GlowSurroundsAndBlurSpreads) {
    square->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1, 6, 6, 2, 1)});
    auto g = render();
    std::uint32_t left = g->getPixel32(18, 25), right = g->getPixel32(31, 25);
    // On plain white both channels would be equal, so a strictly greater green proves that the
    // glow reached this pixel.
    EXPECT_GT((left >> 8) & 0xFF, (left >> 16) & 0xFF);  // green wins outside
    // Columns 18 and 31 both lie two pixels from the square's edge, so an even glow gives them the
    // same colour.
    EXPECT_EQ(left, right);
    EXPECT_EQ(g->getPixel32(25, 25), 0xFFFF0000u);
    EXPECT_EQ(g->getPixel32(5, 5), 0xFFFFFFFFu);
    square->setFilters({std::make_shared<BlurFilter>(8, 8, 2)});
    auto b = render();
    EXPECT_NE(b->getPixel32(18, 25), 0xFFFFFFFFu);
    EXPECT_NE(b->getPixel32(20, 20), 0xFFFF0000u);
}

TEST_F(FilterTest, SaturationZeroGivesGrey) {
    auto pic = BitmapData::create(2, 1, true, 0);
    pic->setPixel32(0, 0, 0xFFFF0000);
    pic->setPixel32(1, 0, 0xFF20C040);
    int ox = 0, oy = 0;
    auto grey = ColorMatrixFilter::saturation(0)->apply(*pic, ox, oy);
    for (int x = 0; x < 2; ++x) {
        std::uint32_t p = grey->getPixel32(x, 0);
        // Comparing the channels with each other proves grey without fixing the weights used to
        // mix them.
        EXPECT_EQ((p >> 16) & 0xFF, (p >> 8) & 0xFF);
        EXPECT_EQ((p >> 8) & 0xFF, p & 0xFF);
        EXPECT_EQ(p >> 24, 0xFFu);
    }
    auto same = ColorMatrixFilter::saturation(1)->apply(*pic, ox, oy);
    EXPECT_EQ(same->getPixel32(1, 0), 0xFF20C040u);
    ColorMatrixFilter f;
    // Setting the value by name on a default filter must give the same result as the saturation()
    // factory.
    f.setValue("saturation", 0);
    EXPECT_EQ(f.apply(*pic, ox, oy)->getPixel32(0, 0), grey->getPixel32(0, 0));
}

TEST_F(FilterTest, FilteredLayerIsRebuiltOnlyWhenTheSubtreeChanges) {
    square->setFilters({std::make_shared<GlowFilter>(0x00FF00, 1, 4, 4, 2, 1)});
    // The counters are static and may hold rebuilds from earlier renders, so they are cleared just
    // before the first one counted here.
    Renderer::resetCounters();
    render();
    render();
    EXPECT_EQ(Renderer::layerRebuilds(), 1);
    square->setX(30);  // a whole-pixel move reuses the layer
    auto moved = render();
    EXPECT_EQ(Renderer::layerRebuilds(), 1);
    EXPECT_EQ(moved->getPixel32(35, 25), 0xFFFF0000u);
    EXPECT_EQ(moved->getPixel32(25, 25), 0xFFFFFFFFu);
    square->setAlpha(0.5);  // alpha is applied when the layer is drawn
    render();
    EXPECT_EQ(Renderer::layerRebuilds(), 1);
    // Drawing changes the content of the layer itself, unlike a move or a new alpha, so the cached
    // copy can no longer be used.
    square->graphics().drawRect(10, 0, 5, 5);
    render();
    EXPECT_EQ(Renderer::layerRebuilds(), 2);
}

TEST_F(FilterTest, MaskClipsAndTintColours) {
    auto m = std::make_shared<Shape>();
    m->graphics().beginFill(0);
    // Covers columns 20 to 24, the left half of the square. Its black fill must not show: the
    // point at 22 stays red.
    m->graphics().drawRect(20, 20, 5, 10);
    stage->addChild(m);
    square->setMask(m);
    auto f = render();
    EXPECT_EQ(f->getPixel32(22, 25), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel32(27, 25), 0xFFFFFFFFu);  // masked away
    square->setMask(nullptr);
    square->setColorTransform(ColorTransform::tint(0xFFFFFF, 1));
    EXPECT_EQ(render()->getPixel32(27, 25), 0xFFFFFFFFu);
    // A full white tint cannot be told from the stage, so blue is what proves that the square is
    // drawn here and that the mask is gone.
    square->setColorTransform(ColorTransform::tint(0x0000FF, 1));
    EXPECT_EQ(render()->getPixel32(27, 25), 0xFF0000FFu);
}

TEST_F(FilterTest, PlaneTurnedHalfwayShowsNarrowerWithPerspective) {
    auto pic = BitmapData::create(40, 40, true, 0xFF00FF00);
    auto plane = std::make_shared<Sprite>();
    auto bmp = Bitmap::create(pic);
    // Centres the picture on the sprite's origin, so it turns about its own middle. With the
    // sprite at 50 the flat picture starts at 50 - 20 = 30.
    bmp->setPosition(-20, -20);
    plane->addChild(bmp);
    plane->setPosition(50, 50);
    stage->removeChild(square);
    stage->addChild(plane);
    auto flat = render();
    EXPECT_EQ(flat->getColorBoundsRect(0xFFFFFFFF, 0xFF00FF00), Rectangle(30, 30, 40, 40));
    plane->setRotationY(60);
    auto turned = render();
    Rectangle r = turned->getColorBoundsRect(0xFFFFFFFF, 0xFF00FF00);
    // The cosine of 60 degrees is 0.5, so 40 shrinks to about 20; perspective shifts the two edges
    // unequally, hence the margin.
    EXPECT_NEAR(r.width, 20, 2);   // cos 60 of the width
    EXPECT_GT(r.height, 40);       // the near edge grows in perspective
    plane->setRotationY(180);      // seen from behind: mirrored, same size
    EXPECT_NEAR(render()->getColorBoundsRect(0xFFFFFFFF, 0xFF00FF00).width, 40, 1);
}

}  // namespace
