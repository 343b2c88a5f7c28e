/*
 * Draws small scenes into bitmaps and compares single pixels with values worked out by hand. The
 * fixture holds a white 100 by 100 stage; its render helper draws that stage into a new bitmap on
 * each call, so a test can change the scene and render again. One test goes through the headless
 * backend instead, to see when a frame is left alone. The last skips the stage and compares the
 * canvas's smoothed scaling with the same integer arithmetic written out in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <span>

#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/RenderBackend.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/TextField.h"

using namespace rt;

namespace {

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Loop::reset(std::make_shared<ManualClock>());
        stage = Stage::create(100, 100);
        // White serves as the mark of an untouched pixel: the tests read 0xFFFFFFFF as nothing
        // drawn here, and work out blends against 255.
        stage->setColor(0xFFFFFF);
    }
    std::shared_ptr<BitmapData> render() {
        // The size is asked for on each call because it follows the stage's scale mode and window,
        // which a test may change between two renders.
        auto f = BitmapData::create(stage->frameWidth(), stage->frameHeight(), false, 0);
        Renderer::renderStage(*stage, *f);
        return f;
    }
    // The stage shares ownership of the shape, and a shape added later is drawn over the earlier
    // ones.
    ShapePtr shape() {
        auto s = std::make_shared<Shape>();
        stage->addChild(s);
        return s;
    }
    StagePtr stage;
};

TEST_F(RendererTest, FillsStrokesAndGradients) {
    auto s = shape();
    Graphics& g = s->graphics();
    // The gradient box is as wide as the rectangle, so colour follows x directly: pixel 1 is about
    // 1.5 percent along and has a red near 251, and pixel 50 is halfway with a red near 126.
    g.beginGradientFill("linear", {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, [] {
        Matrix m;
        m.createGradientBox(100, 10);
        return m;
    }());
    g.drawRect(0, 0, 100, 10);
    g.endFill();
    // A 3 px line centred on y = 50 covers 48.5 to 51.5. Row 50 is covered fully and shows the
    // pure colour, while row 53 is clear of any soft edge.
    g.lineStyle(3, 0x00FF00);
    g.moveTo(0, 50);
    g.lineTo(100, 50);
    g.lineStyle();
    g.beginFill(0x000000, 0.5);
    // The corners are arcs of radius 10 around 20,80 on the left. The centre of pixel 10,70 lies
    // about 13.4 from there, so it stays white.
    g.drawRoundRect(10, 70, 40, 20, 20);
    g.endFill();
    auto f = render();
    std::uint32_t left = f->getPixel32(1, 5), right = f->getPixel32(98, 5),
                  mid = f->getPixel32(50, 5);
    EXPECT_GT((left >> 16) & 0xFF, 240u);
    EXPECT_GT(right & 0xFF, 240u);
    EXPECT_NEAR(double((mid >> 16) & 0xFF), 128, 8);
    EXPECT_EQ(f->getPixel32(50, 50), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel32(50, 53), 0xFFFFFFFFu);
    EXPECT_NEAR(double(f->getPixel(30, 80) & 0xFF), 128, 2);  // half black over white
    EXPECT_EQ(f->getPixel32(10, 70), 0xFFFFFFFFu);            // the rounded corner is cut
}

TEST_F(RendererTest, NestedAlphaAndVisibilityMultiply) {
    auto outer = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
    inner->graphics().beginFill(0x000000);
    inner->graphics().drawRect(0, 0, 10, 10);
    outer->addChild(inner);
    stage->addChild(outer);
    outer->setAlpha(0.5);
    // The alphas multiply to 0.25, and black at a quarter over white leaves 255 * 0.75, about 191.
    inner->setAlpha(0.5);
    EXPECT_NEAR(double(render()->getPixel(5, 5) & 0xFF), 191, 2);  // a quarter black
    // The inner sprite is still visible by its own flag; hiding its parent is enough to keep it
    // from being drawn.
    outer->setVisible(false);
    EXPECT_EQ(render()->getPixel32(5, 5), 0xFFFFFFFFu);
}

TEST_F(RendererTest, BitmapFillAndTexturedTriangles) {
    auto tex = BitmapData::create(2, 2, true, 0);
    tex->setPixel32(0, 0, 0xFFFF0000);
    tex->setPixel32(1, 0, 0xFF00FF00);
    tex->setPixel32(0, 1, 0xFF0000FF);
    tex->setPixel32(1, 1, 0xFF000000);
    auto s = shape();
    // The matrix scales the picture by 10, so each texel becomes a 10 px block and the 20 px
    // rectangle holds exactly one copy of it.
    s->graphics().beginBitmapFill(tex, Matrix(10, 0, 0, 10, 0, 0), false);
    s->graphics().drawRect(0, 0, 20, 20);
    s->graphics().endFill();
    s->graphics().beginBitmapFill(tex);
    // Two triangles share the edge from 90,50 to 50,90 and form a 40 px square, with texture
    // coordinates 0 to 1 spread across it, so a texel is 20 px wide. The pixels read below lie in
    // both triangles: 55,55 in the first, 85,55 and 85,85 in the second.
    s->graphics().drawTriangles({50, 50, 90, 50, 50, 90, 90, 90}, {0, 1, 2, 1, 3, 2},
                                {0, 0, 1, 0, 0, 1, 1, 1});
    s->graphics().endFill();
    auto f = render();
    EXPECT_EQ(f->getPixel32(5, 5), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel32(15, 5), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel32(5, 15), 0xFF0000FFu);
    EXPECT_EQ(f->getPixel32(55, 55), 0xFFFF0000u);
    EXPECT_EQ(f->getPixel32(85, 55), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel32(85, 85), 0xFF000000u);
    EXPECT_EQ(f->getPixel32(95, 95), 0xFFFFFFFFu);
}

TEST_F(RendererTest, TextDrawsInItsColourAndUnchangedFramesAreNotRedrawn) {
    auto t = TextField::create();
    t->setDefaultTextFormat(TextFormat("Arial", 30, 0xFF0000, true));
    t->setAutoSize(TextFieldAutoSize::LEFT);
    t->setText("Wo");
    stage->addChild(t);
    auto f = render();
    // The box spans the pixels that are exactly opaque red; softened glyph edges have other values
    // and do not count.
    Rectangle red = f->getColorBoundsRect(0xFFFFFFFF, 0xFFFF0000);
    EXPECT_FALSE(red.isEmpty());
    EXPECT_GE(red.x, 2);
    EXPECT_LE(red.right(), t->width());

    HeadlessBackend backend;
    backend.present(*stage);
    auto first = backend.frame();
    // The marker is written into the backend's own frame, as reading it back through frame()
    // shows. It survives a present of an unchanged stage. The text field starts at 0,0, so
    // changing its text repaints the corner that holds the marker.
    first->setPixel32(0, 0, 0xFF123456);  // a marker that a redraw would paint over
    backend.present(*stage);
    EXPECT_EQ(backend.frame()->getPixel32(0, 0), 0xFF123456u);
    t->setText("Wa");
    backend.present(*stage);
    EXPECT_EQ(backend.frame()->getPixel32(0, 0), 0xFFFFFFFFu);
}

TEST_F(RendererTest, ScaledModesDrawAtAuthoredSizeNoScaleAtWindowSize) {
    auto s = shape();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(0, 0, 10, 10);
    // The scale is the smaller of 300/100 and 200/100, so the 100 px area is shown 200 px wide,
    // with 50 px left over on either side. The frame itself keeps the authored size; the matrix
    // only places it in the window.
    stage->setWindowSize(300, 200);
    EXPECT_EQ(stage->frameWidth(), 100);
    Rectangle shown = stage->frameToWindow().transformRect({0, 0, 100, 100});
    EXPECT_EQ(shown, Rectangle(50, 0, 200, 200));
    stage->setScaleMode(ScaleMode::NO_SCALE);
    stage->setAlign("TL");
    auto f = render();
    EXPECT_EQ(f->width(), 300);
    EXPECT_EQ(f->getPixel32(5, 5), 0xFFFF0000u);
    stage->setAlign("");
    EXPECT_EQ(render()->getPixel32(105, 55),
              0xFFFF0000u);  // centred: the authored area starts at 100, 50
}

// A smoothed picture scaled without turning: each channel is its four texels
// weighted by overlap in one rounding, scaled by the alpha multiplier, then
// laid over the destination. Every case is checked pixel for pixel against
// that arithmetic written out per channel.
TEST(CanvasSmoothScaleTest, EveryPixelIsTheWeightedTexelsLaidOverTheDestination) {
    // A fixed seed gives the same pixels on each run, so a reported mismatch can be reproduced.
    std::mt19937 rng(7);
    auto premultiplied = [&rng] {
        std::uint32_t a = rng() % 256;
        // About a quarter of the pixels are forced to fully opaque or fully clear, values that an
        // even choice among 256 would seldom give.
        if (rng() % 4 == 0) a = rng() % 2 ? 255 : 0;
        std::uint32_t p = a << 24;
        // No colour channel may exceed alpha in premultiplied form. The blend below relies on this
        // to stay within a byte.
        for (int sh : {0, 8, 16}) p |= (a ? rng() % (a + 1) : 0) << sh;
        return p;
    };
    auto src = BitmapData::create(5, 4, true, 0);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) src->pixels()[y * 5 + x] = premultiplied();
    // Divides c * f by 255 with rounding, without a division: 200 * 153 is 30600, plus 128 is
    // 30728, and the two shifts give 120.
    auto mul8 = [](std::uint32_t c, std::uint32_t f) {
        std::uint32_t t = c * f + 128;
        return (t + (t >> 8)) >> 8;
    };
    // The cases cover enlarging, shrinking, unequal scales, a flip on either axis and a very faint
    // draw. A negative scale extends back from its offset: -1.5 over 5 texels from 20.2 covers x
    // 12.7 to 20.2.
    struct Case {
        double sx, sy, tx, ty, alpha;
    } cases[] = {{1.75, 1.75, 3.3, 2.6, 1},    {0.75, 0.75, 10.5, 7.25, 1}, {2, 1.3, 0.1, 0.9, 0.6},
                 {-1.5, 1.5, 20.2, 4.4, 0.35}, {1.2, -2, 5.7, 19.1, 1},     {3.9, 3.1, 1, 1, 0.02}};
    for (const Case& k : cases) {
        auto dst = BitmapData::create(30, 24, true, 0);
        for (auto& p : std::span(dst->pixels(), 30 * 24)) p = premultiplied();
        // The draw changes the destination in place, so the old pixels are kept for working out
        // the expected blend.
        auto before = BitmapData::create(30, 24, true, 0);
        std::copy_n(dst->pixels(), 30 * 24, before->pixels());
        Canvas canvas(*dst);
        ColorTransform ct;
        ct.alphaMultiplier = k.alpha;
        Matrix m(k.sx, 0, 0, k.sy, k.tx, k.ty);
        canvas.drawImage(*src, src->rect(), m, ct, true);
        const std::uint32_t alpha = std::uint32_t(std::lround(k.alpha * 255));
        Matrix inv = m;
        ASSERT_TRUE(inv.invert());
        int differ = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 30; ++x) {
                std::uint32_t want = before->pixels()[y * 30 + x];
                // The centre of the pixel is taken back into the source. In the first case x = 5
                // gives u = (5.5 - 3.3) / 1.75, about 1.257.
                double u = inv.a * (x + 0.5) + inv.tx, v = inv.d * (y + 0.5) + inv.ty;
                // A pixel whose centre falls outside the picture must keep its old value, so the
                // picture's border is not softened.
                if (u >= 0 && u < 5 && v >= 0 && v < 4) {
                    // Texel centres lie at half positions, hence the shift by 0.5. For u = 1.257
                    // the left texel is 0 and wx is 193 of 256. Near the border the neighbour
                    // would be outside, and the clamps below repeat the edge texel.
                    double uu = u - 0.5, vv = v - 0.5, fu = std::floor(uu), fv = std::floor(vv);
                    std::uint32_t wx = std::uint32_t((uu - fu) * 256),
                                  wy = std::uint32_t((vv - fv) * 256);
                    int ax = std::clamp(int(fu), 0, 4), bx = std::clamp(int(fu) + 1, 0, 4);
                    int ay = std::clamp(int(fv), 0, 3), by = std::clamp(int(fv) + 1, 0, 3);
                    // Three weights are cut down to whole numbers and the last takes the rest, so
                    // the sum is exactly 256 and a flat area keeps its value. With wx = 157 and wy
                    // = 100 they are 60, 95, 38 and 63.
                    std::uint32_t w00 = ((256 - wx) * (256 - wy)) >> 8,
                                  w10 = (wx * (256 - wy)) >> 8, w01 = ((256 - wx) * wy) >> 8,
                                  w11 = 256 - w00 - w10 - w01;
                    const std::uint32_t* sp = src->pixels();
                    std::uint32_t ch[4], out = 0;
                    for (int c = 0; c < 4; ++c) {
                        auto at = [&](int px, int py) {
                            return (sp[py * 5 + px] >> (8 * c)) & 0xFF;
                        };
                        ch[c] = (at(ax, ay) * w00 + at(bx, ay) * w10 + at(ax, by) * w01 +
                                 at(bx, by) * w11) >>
                                8;
                        if (alpha < 255) ch[c] = mul8(ch[c], alpha);
                    }
                    // A second loop, because each channel needs the finished source alpha in
                    // ch[3]. The sum cannot pass 255: the source part is at most ch[3] and the
                    // destination part at most 255 - ch[3]. The result is gathered in out since
                    // want still holds the old pixel being read.
                    for (int c = 0; c < 4; ++c)
                        out |= (ch[c] + mul8((want >> (8 * c)) & 0xFF, 255 - ch[3])) << (8 * c);
                    want = out;
                }
                // The counter moves on each mismatch, but just the first three per case are
                // printed.
                if (dst->pixels()[y * 30 + x] != want && differ++ < 3)
                    ADD_FAILURE() << "scale " << k.sx << "," << k.sy << " at " << x << "," << y
                                  << ": " << std::hex << dst->pixels()[y * 30 + x] << " not "
                                  << want;
            }
        EXPECT_EQ(differ, 0) << "scale " << k.sx << "," << k.sy;
    }
}

}  // namespace
