#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/ImageResize.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

using namespace rt;

namespace {

TEST(BitmapDataTest, PixelsRoundTripThroughPremultipliedStorage) {
    auto b = BitmapData::create(4, 4, true, 0);
    b->setPixel32(1, 1, 0x80FF0000);
    b->setPixel32(2, 2, 0xFF123456);
    b->setPixel32(9, 9, 0xFFFFFFFF);  // outside: ignored
    EXPECT_EQ(b->getPixel32(2, 2), 0xFF123456u);
    std::uint32_t half = b->getPixel32(1, 1);
    EXPECT_EQ(half >> 24, 0x80u);
    EXPECT_NEAR(double((half >> 16) & 0xFF), 255, 1);
    EXPECT_EQ(b->getPixel(2, 2), 0x123456u);
    EXPECT_EQ(b->getPixel32(-1, 0), 0u);
    auto opaque = BitmapData::create(2, 2, false, 0x00336699);
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF336699u);
}

TEST(BitmapDataTest, FillCopyAndColourBounds) {
    auto b = BitmapData::create(10, 10, true, 0);
    b->fillRect({2, 3, 4, 2}, 0xFF00FF00);
    EXPECT_EQ(b->opaqueBounds(), Rectangle(2, 3, 4, 2));
    EXPECT_EQ(b->getColorBoundsRect(0xFFFFFFFF, 0xFF00FF00, true), Rectangle(2, 3, 4, 2));
    auto dst = BitmapData::create(10, 10, true, 0xFF0000FF);
    auto half = BitmapData::create(2, 2, true, 0x80FF0000);
    dst->copyPixels(*half, half->rect(), {0, 0}, false);
    EXPECT_EQ(dst->getPixel32(0, 0) >> 24, 0x80u);  // replaced
    dst->copyPixels(*half, half->rect(), {5, 5}, true);
    std::uint32_t mixed = dst->getPixel32(5, 5);
    EXPECT_EQ(mixed >> 24, 0xFFu);  // merged over opaque blue
    EXPECT_NEAR(double((mixed >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(double(mixed & 0xFF), 127, 2);
    auto c = dst->clone();
    c->setPixel32(5, 5, 0);
    EXPECT_EQ(dst->getPixel32(5, 5), mixed);
    b->colorTransform(b->rect(), ColorTransform(1, 1, 1, 0.5));
    EXPECT_EQ(b->getPixel32(3, 3) >> 24, 0x80u);
}

TEST(BitmapDataTest, PngRoundTripAndBadBytes) {
    auto b = BitmapData::create(3, 2, true, 0);
    b->setPixel32(0, 0, 0xFFFF0000);
    b->setPixel32(2, 1, 0x400000FF);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(b->encodePng(png));
    auto back = BitmapData::decode(png.data(), png.size(), "test.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(back->getPixel32(2, 1) >> 24, 0x40u);
    LogCapture log;
    std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(BitmapData::decode(junk, sizeof junk, "junk.png"), nullptr);
    EXPECT_TRUE(log.contains("junk.png"));
}

TEST(BitmapDataTest, DrawRendersASubtreeIgnoringItsOwnTransform) {
    Loop::reset(std::make_shared<ManualClock>());
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(500, 500);  // ignored by draw
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, 4, 4);
    s->setPosition(2, 2);
    holder->addChild(s);
    auto b = BitmapData::create(10, 10, true, 0);
    b->draw(*holder);
    EXPECT_EQ(b->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(1, 1), 0u);
    EXPECT_EQ(b->opaqueBounds(), Rectangle(2, 2, 4, 4));
    auto c = BitmapData::create(10, 10, true, 0);
    c->draw(*holder, Matrix(1, 0, 0, 1, 3, 0));
    EXPECT_EQ(c->opaqueBounds(), Rectangle(5, 2, 4, 4));
}

TEST(BitmapDataTest, ChangedPixelsRedrawTheirBitmap) {
    auto data = BitmapData::create(2, 2, true, 0xFFFF0000);
    auto view = Bitmap::create(data);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(view);
    std::uint64_t before = holder->changeStamp();
    EXPECT_FALSE(view->syncVersion());
    data->setPixel32(0, 0, 0xFF00FF00);
    EXPECT_TRUE(view->syncVersion());
    EXPECT_NE(holder->changeStamp(), before);
}

TEST(BitmapDataTest, ResizeStyles) {
    auto src = BitmapData::create(200, 100, true, 0xFF0000FF);
    struct Case {
        const char* style;
        int w, h, outW, outH;
        Rectangle opaque;
    };
    const Case cases[] = {
        {ResizeStyle::CONSTRAIN_PROPORTIONS, 50, 50, 50, 25, {0, 0, 50, 25}},
        {ResizeStyle::CENTER, 50, 50, 50, 50, {0, 12, 50, 25}},
        {ResizeStyle::CROP, 50, 50, 50, 50, {0, 0, 50, 50}},
        {ResizeStyle::STRETCH, 30, 60, 30, 60, {0, 0, 30, 60}},
    };
    for (auto& c : cases) {
        auto out = ImageResize::resize(*src, c.w, c.h, c.style);
        EXPECT_EQ(out->width(), c.outW) << c.style;
        EXPECT_EQ(out->height(), c.outH) << c.style;
        EXPECT_EQ(out->opaqueBounds(), c.opaque) << c.style;
        EXPECT_EQ(out->getPixel32(c.outW / 2, c.outH / 2), 0xFF0000FFu) << c.style;
    }
}

}  // namespace
