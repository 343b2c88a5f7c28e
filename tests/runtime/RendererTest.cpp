#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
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
        stage->setColor(0xFFFFFF);
    }
    std::shared_ptr<BitmapData> render() {
        auto f = BitmapData::create(stage->frameWidth(), stage->frameHeight(), false, 0);
        Renderer::renderStage(*stage, *f);
        return f;
    }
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
    g.beginGradientFill("linear", {0xFF0000, 0x0000FF}, {1, 1}, {0, 255}, [] {
        Matrix m;
        m.createGradientBox(100, 10);
        return m;
    }());
    g.drawRect(0, 0, 100, 10);
    g.endFill();
    g.lineStyle(3, 0x00FF00);
    g.moveTo(0, 50);
    g.lineTo(100, 50);
    g.lineStyle();
    g.beginFill(0x000000, 0.5);
    g.drawRoundRect(10, 70, 40, 20, 20);
    g.endFill();
    auto f = render();
    std::uint32_t left = f->getPixel32(1, 5), right = f->getPixel32(98, 5), mid = f->getPixel32(50, 5);
    EXPECT_GT((left >> 16) & 0xFF, 240u);
    EXPECT_GT(right & 0xFF, 240u);
    EXPECT_NEAR(double((mid >> 16) & 0xFF), 128, 8);
    EXPECT_EQ(f->getPixel32(50, 50), 0xFF00FF00u);
    EXPECT_EQ(f->getPixel32(50, 53), 0xFFFFFFFFu);
    EXPECT_NEAR(double(f->getPixel(30, 80) & 0xFF), 128, 2);  // half black over white
    EXPECT_EQ(f->getPixel32(10, 70), 0xFFFFFFFFu);           // the rounded corner is cut
}

TEST_F(RendererTest, NestedAlphaAndVisibilityMultiply) {
    auto outer = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
    inner->graphics().beginFill(0x000000);
    inner->graphics().drawRect(0, 0, 10, 10);
    outer->addChild(inner);
    stage->addChild(outer);
    outer->setAlpha(0.5);
    inner->setAlpha(0.5);
    EXPECT_NEAR(double(render()->getPixel(5, 5) & 0xFF), 191, 2);  // a quarter black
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
    s->graphics().beginBitmapFill(tex, Matrix(10, 0, 0, 10, 0, 0), false);
    s->graphics().drawRect(0, 0, 20, 20);
    s->graphics().endFill();
    s->graphics().beginBitmapFill(tex);
    s->graphics().drawTriangles({50, 50, 90, 50, 50, 90, 90, 90}, {0, 1, 2, 1, 3, 2}, {0, 0, 1, 0, 0, 1, 1, 1});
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
    Rectangle red = f->getColorBoundsRect(0xFFFFFFFF, 0xFFFF0000);
    EXPECT_FALSE(red.isEmpty());
    EXPECT_GE(red.x, 2);
    EXPECT_LE(red.right(), t->width());

    HeadlessBackend backend;
    backend.present(*stage);
    auto first = backend.frame();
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
    EXPECT_EQ(render()->getPixel32(105, 55), 0xFFFF0000u);  // centred: the authored area starts at 100, 50
}

}  // namespace
