/*
 * Checks the pixel store behind bitmaps: reading and writing colours, filling, copying, PNG and
 * JPEG decoding, drawing display objects and resizing. Colours go in and out as 0xAARRGGBB with
 * plain alpha but are stored premultiplied, so translucent colours are compared with a small
 * tolerance. Helper functions build picture files in memory, some of them only headers that
 * declare a huge size. With these the tests show that decode() looks at the declared size first
 * and refuses a picture by returning null and logging its name.
 */
#include <SDL.h>
#include <SDL_image.h>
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
    // Red 255 at alpha 0x80 is stored as about 128 and divided by the alpha again on reading, so
    // rounding may cost one step.
    EXPECT_NEAR(double((half >> 16) & 0xFF), 255, 1);
    EXPECT_EQ(b->getPixel(2, 2), 0x123456u);
    // Reading outside the picture gives 0, just as writing there does nothing.
    EXPECT_EQ(b->getPixel32(-1, 0), 0u);
    auto opaque = BitmapData::create(2, 2, false, 0x00336699);
    // A bitmap without transparency ignores the alpha it is given: 00 is read back as FF.
    EXPECT_EQ(opaque->getPixel32(0, 0), 0xFF336699u);
}

TEST(BitmapDataTest, FillCopyAndColourBounds) {
    auto b = BitmapData::create(10, 10, true, 0);
    b->fillRect({2, 3, 4, 2}, 0xFF00FF00);
    EXPECT_EQ(b->opaqueBounds(), Rectangle(2, 3, 4, 2));
    // The mask selects the bits to compare, here all of them, and true asks for the area that
    // holds the colour.
    EXPECT_EQ(b->getColorBoundsRect(0xFFFFFFFF, 0xFF00FF00, true), Rectangle(2, 3, 4, 2));
    auto dst = BitmapData::create(10, 10, true, 0xFF0000FF);
    auto half = BitmapData::create(2, 2, true, 0x80FF0000);
    // The last argument decides between replacing, which brings the source's alpha along, and
    // merging over what is there.
    dst->copyPixels(*half, half->rect(), {0, 0}, false);
    EXPECT_EQ(dst->getPixel32(0, 0) >> 24, 0x80u);  // replaced
    dst->copyPixels(*half, half->rect(), {5, 5}, true);
    std::uint32_t mixed = dst->getPixel32(5, 5);
    EXPECT_EQ(mixed >> 24, 0xFFu);  // merged over opaque blue
    // Half red over opaque blue: red is 255 x 128/255 = 128, and blue keeps 255 x 127/255 = 127.
    EXPECT_NEAR(double((mixed >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(double(mixed & 0xFF), 127, 2);
    auto c = dst->clone();
    c->setPixel32(5, 5, 0);
    // The clone has pixels of its own, so clearing one there leaves the source as it was.
    EXPECT_EQ(dst->getPixel32(5, 5), mixed);
    b->colorTransform(b->rect(), ColorTransform(1, 1, 1, 0.5));
    // 255 x 0.5 is 127.5, which is rounded up to 0x80.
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

std::vector<std::uint8_t> encodedPng(int w, int h) {
    std::vector<std::uint8_t> out;
    BitmapData::create(w, h, true, 0xFF336699)->encodePng(out);
    return out;
}

std::vector<std::uint8_t> encodedJpeg(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFF336699);
    // The memory stream cannot grow its buffer, so room is made beforehand and cut to size
    // afterwards.
    std::vector<std::uint8_t> out(64 * 1024);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    // The 0 keeps the stream open after saving. Its position is then the number of bytes written,
    // and it has to be read before the stream is closed.
    IMG_SaveJPG_RW(s, rw, 0, 90);
    out.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

// A PNG whose header declares the size, its checksum right: a few bytes
// that would ask the decoder for width x height x 4.
std::vector<std::uint8_t> pngDeclaring(std::uint32_t w, std::uint32_t h) {
    auto out = encodedPng(1, 1);
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, highest byte first:
    // 100000 becomes 00 01 86 A0.
    for (int i = 0; i < 4; ++i) {
        out[16 + i] = std::uint8_t(w >> (24 - 8 * i));
        out[20 + i] = std::uint8_t(h >> (24 - 8 * i));
    }
    // The checksum is the CRC-32 of the chunk's type and data, bytes 12 to 28, and is stored right
    // behind them at 29. Left as it was, it would no longer match the new size, and the file could
    // be refused for that instead.
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= out[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    crc = ~crc;
    for (int i = 0; i < 4; ++i) out[29 + i] = std::uint8_t(crc >> (24 - 8 * i));
    return out;
}

// A JPEG cut after its frame header (comment segment first).
std::vector<std::uint8_t> jpegDeclaring(std::uint16_t w, std::uint16_t h) {
    // After the start marker comes a comment whose length of 4 includes its own two bytes, so a
    // reader has to step over it. The frame header that follows has length 11 and gives the height
    // before the width, highest byte first: 60000 is EA 60.
    return {0xFF,
            0xD8,
            0xFF,
            0xFE,
            0x00,
            0x04,
            'h',
            'i',
            0xFF,
            0xC0,
            0x00,
            0x0B,
            0x08,
            std::uint8_t(h >> 8),
            std::uint8_t(h),
            std::uint8_t(w >> 8),
            std::uint8_t(w),
            0x01,
            0x01,
            0x11,
            0x00};
}

// The size comes from the header, before any decoding; past the limit the
// picture is refused with its name and the size it declares.
TEST(BitmapDataTest, PicturesDeclaringASideBeyondTheLimitAreRefusedBeforeDecoding) {
    const int limit = BitmapData::kMaxDecodedSide;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::uint32_t w, h;
        bool decoded;
    } cases[] = {
        {"png at the limit", encodedPng(limit, 1), std::uint32_t(limit), 1, true},
        {"png one past it", encodedPng(limit + 1, 1), std::uint32_t(limit) + 1, 1, false},
        {"jpeg", encodedJpeg(40, 30), 40, 30, true},
        {"jpeg one past it", encodedJpeg(2, limit + 1), 2, std::uint32_t(limit) + 1, false},
        {"png declaring 100000 x 100000", pngDeclaring(100000, 100000), 100000, 100000, false},
        {"jpeg declaring 60000 x 60000", jpegDeclaring(60000, 60000), 60000, 60000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::uint32_t w = 0, h = 0;
        // Reading the size succeeds even for pictures that decode() refuses; the limit is not
        // applied here.
        ASSERT_TRUE(BitmapData::declaredSize(c.bytes.data(), c.bytes.size(), w, h));
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        LogCapture log;
        auto picture =
            BitmapData::decode(c.bytes.data(), c.bytes.size(), "images/big.png in 3.pack");
        EXPECT_EQ(picture != nullptr, c.decoded);
        if (picture) {
            EXPECT_EQ(std::uint32_t(picture->width()), c.w);
        } else {
            EXPECT_TRUE(
                log.contains("cannot decode images/big.png in 3.pack: its header declares " +
                             std::to_string(c.w) + " x " + std::to_string(c.h)));
        }
    }
    // Neither kind, or cut short: no size, and nothing decoded.
    const auto png = encodedPng(1, 1);
    // In order: nothing at all, a JPEG start with nothing behind it, a JPEG whose scan begins
    // before any frame header, a GIF, and a PNG cut at byte 20, where the width is complete but
    // the height is missing.
    const std::vector<std::vector<std::uint8_t>> unreadable = {
        {},
        {0xFF, 0xD8},
        {0xFF, 0xD8, 0xFF, 0xDA, 0, 2},
        {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0},
        std::vector<std::uint8_t>(png.begin(), png.begin() + 20)};
    // A JPEG's header in front of another format's text: decoded as the
    // JPEG it claims to be (and failing), never as the other format, whose
    // size was never checked.
    // (Its frame header, 257 x 257, claims more bytes than there are.)
    std::vector<std::uint8_t> posing = {0xFF, 0xD8, 0xFF, 0xC0, 0x29, 0x16,
                                        0x08, 0x01, 0x01, 0x01, 0x01};
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"9000\" height=\"2\"><rect width=\"9\" "
        "height=\"2\"/></svg>";
    // The picture's text follows the 11 bytes of JPEG header, whose declared 257 x 257 says
    // nothing about the 9000 in the text.
    posing.insert(posing.end(), svg.begin(), svg.end());
    {
        LogCapture log;
        EXPECT_EQ(BitmapData::decode(posing.data(), posing.size(), "posing.jpg"), nullptr);
        EXPECT_TRUE(log.contains("cannot decode posing.jpg"));
    }
    for (const auto& bytes : unreadable) {
        std::uint32_t w = 0, h = 0;
        EXPECT_FALSE(BitmapData::declaredSize(bytes.data(), bytes.size(), w, h)) << bytes.size();
        LogCapture log;
        EXPECT_EQ(BitmapData::decode(bytes.data(), bytes.size(), "x"), nullptr);
    }
}

TEST(BitmapDataTest, DrawRendersASubtreeIgnoringItsOwnTransform) {
    Loop::reset(std::make_shared<ManualClock>());
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(500, 500);  // ignored by draw
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0x00FF00);
    s->graphics().drawRect(0, 0, 4, 4);
    // A child's position does count, unlike that of the object being drawn: the 4 x 4 square
    // covers 2 to 5 on both axes, and pixel 1, 1 stays clear.
    s->setPosition(2, 2);
    holder->addChild(s);
    auto b = BitmapData::create(10, 10, true, 0);
    b->draw(*holder);
    EXPECT_EQ(b->getPixel32(3, 3), 0xFF00FF00u);
    EXPECT_EQ(b->getPixel32(1, 1), 0u);
    EXPECT_EQ(b->opaqueBounds(), Rectangle(2, 2, 4, 4));
    auto c = BitmapData::create(10, 10, true, 0);
    // The matrix moves the drawing 3 to the right, so the left edge goes from 2 to 5.
    c->draw(*holder, Matrix(1, 0, 0, 1, 3, 0));
    EXPECT_EQ(c->opaqueBounds(), Rectangle(5, 2, 4, 4));
}

TEST(BitmapDataTest, ChangedPixelsRedrawTheirBitmap) {
    auto data = BitmapData::create(2, 2, true, 0xFFFF0000);
    auto view = Bitmap::create(data);
    auto holder = std::make_shared<Sprite>();
    holder->addChild(view);
    // The stamp is taken from the parent, to show that a change of pixels reaches the objects
    // above the bitmap.
    std::uint64_t before = holder->changeStamp();
    EXPECT_FALSE(view->syncVersion());
    data->setPixel32(0, 0, 0xFF00FF00);
    // The pixels were changed through the data, not the view; the view finds out by comparing
    // versions here, and the parent's stamp is read after that.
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
    // The source is 200 x 100. CONSTRAIN_PROPORTIONS takes the smaller scale, 50/200, and gives 50
    // x 25. CENTER puts that same picture into the full 50 x 50 with (50 - 25) / 2 = 12 clear rows
    // above it. CROP takes the larger scale, 50/100, and cuts the 100 x 50 result to 50 wide.
    // STRETCH scales each side separately.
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
