/*
 * Compares pictures that are decoded on first use with the same bytes decoded at once.
 * BitmapData::deferred reads the header and keeps the encoded bytes; the first access to the
 * pixels decodes them, a write gives the picture pixels of its own, and between frames
 * PictureSource may take idle pixels back. The helpers at the top build PNG and JPEG files in
 * memory for this. The tests check when a decode happens, that its result agrees with the eager
 * picture, and that it does not look like a change to the stage. Budget, idle time and loop are
 * shared by the process, so the fixture restores them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/PictureSource.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BlurFilter.h"
#include "runtime/render/RenderBackend.h"

using namespace rt;

namespace {

using Bytes = std::vector<std::uint8_t>;
using SharedBytes = std::shared_ptr<const Bytes>;

// A picture with something in every pixel: colours and alpha vary, so a
// wrong or missing pixel shows. `seed` makes pictures of different bytes.
BitmapDataPtr pattern(int w, int h, int seed = 0, bool translucent = true) {
    auto b = BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Alpha runs from 0x40 to 0xFF and is never zero, so no pixel looks like the
            // transparent black of a failed decode. At x = 1, y = 2 and seed 0 it is 0x40 + 11 =
            // 0x4B.
            std::uint32_t a =
                translucent ? 0x40 + std::uint32_t(x * 5 + y * 3 + seed) % 0xC0 : 0xFF;
            b->setPixel32(x, y,
                          a << 24 | std::uint32_t(x * 9 + seed) % 256 << 16 |
                              std::uint32_t(y * 7) % 256 << 8 | std::uint32_t(x * y + seed) % 256);
        }
    return b;
}

// Goes through the runtime's own encoder. The bytes are shared and constant because a deferred
// picture goes on holding them after this returns.
SharedBytes pngOf(const BitmapData& b) {
    Bytes out;
    EXPECT_TRUE(b.encodePng(out));
    return std::make_shared<const Bytes>(std::move(out));
}

SharedBytes jpegOf(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // Rows are found by the surface's pitch, which may be larger than four bytes times the width.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                0xFF000000 | Uint32(x * 20) << 16 | Uint32(y * 20) << 8 | 0x40;
    // 64 KiB is the room for the encoded file. SDL writes into this fixed memory and does not grow
    // it, so much larger pictures need a larger buffer.
    Bytes out(1 << 16);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), int(out.size()));
    // The 0 keeps the stream open after saving, because the next step asks its position for the
    // number of bytes written. It is closed by hand after that.
    IMG_SaveJPG_RW(s, rw, 0, 90);
    out.resize(std::size_t(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return std::make_shared<const Bytes>(std::move(out));
}

// A PNG of a given colour type, written here so that every type can be had:
// stored (uncompressed) image data, one filter byte per row.
struct PngKind {
    // The type code from the PNG header: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
    std::uint8_t colourType;
    // Adds a tRNS chunk, which gives transparency to the types that have no alpha channel. The PNG
    // standard does not allow it for types 4 and 6.
    bool trns;
};
SharedBytes pngOfKind(PngKind kind, int w, int h) {
    // The CRC-32 that PNG puts after each chunk, worked out bit by bit: it starts from all ones,
    // uses the reflected polynomial and is inverted at the end. A decoder may reject a chunk whose
    // sum is wrong.
    auto crc = [](const std::uint8_t* p, std::size_t n) {
        std::uint32_t c = 0xFFFFFFFF;
        for (std::size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k) c = c & 1 ? (c >> 1) ^ 0xEDB88320 : c >> 1;
        }
        return ~c;
    };
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG stores its numbers with the highest byte first, whatever the machine's own order.
    auto put32 = [](Bytes& b, std::uint32_t v) {
        for (int i = 3; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    // The length counts the data alone, while the CRC covers the type and the data, which is why
    // the two are joined in body first.
    auto chunk = [&](const char* type, const Bytes& data) {
        put32(out, std::uint32_t(data.size()));
        Bytes body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        out.insert(out.end(), body.begin(), body.end());
        put32(out, crc(body.data(), body.size()));
    };
    Bytes ihdr;
    put32(ihdr, std::uint32_t(w));
    put32(ihdr, std::uint32_t(h));
    // Eight bits per channel, then the colour type, then compression, filter method and
    // interlacing, all 0.
    ihdr.insert(ihdr.end(), {8, kind.colourType, 0, 0, 0});
    chunk("IHDR", ihdr);
    // Bytes per pixel, indexed by colour type. Types 1 and 5 do not exist in PNG and hold 0 to
    // keep the index direct.
    const int channels[] = {1, 0, 3, 1, 2, 0, 4};
    // Four entries, matching the indexes written below, which are taken modulo 4. The palette has
    // to come before the image data.
    if (kind.colourType == 3) chunk("PLTE", {200, 10, 30, 5, 250, 90, 0, 0, 0, 9, 9, 9});
    // For a palette the chunk lists one alpha per entry, and the fourth entry, not listed, is
    // opaque. For grey it is a single level of two bytes, and for RGB three of them, naming the
    // colour that is transparent.
    if (kind.trns)
        chunk("tRNS", kind.colourType == 3   ? Bytes{255, 128, 0}
                      : kind.colourType == 0 ? Bytes{0, 0}
                                             : Bytes{0, 0, 0, 0, 0, 0});
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        // The filter byte of the row; 0 means the bytes follow as they are.
        raw.push_back(0);
        for (int x = 0; x < w * channels[kind.colourType]; ++x)
            raw.push_back(kind.colourType == 3 ? std::uint8_t((x + y) % 4)
                                               : std::uint8_t(x * 17 + y));
    }
    // zlib: stored blocks, then the Adler-32 of the raw bytes.
    Bytes z = {0x78, 0x01};
    // A stored block holds at most 65535 bytes, so longer data is split. The test for at == 0 lets
    // empty data produce one empty final block, and the break below then ends the loop, since at
    // would not move.
    for (std::size_t at = 0; at < raw.size() || at == 0;) {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        // The lowest bit marks the last block. A stored block's type is 0, so the other bits stay
        // clear.
        z.push_back(at + n == raw.size() ? 1 : 0);
        // The length and its complement, lowest byte first: a block of 5 bytes starts with 05 00
        // FA FF.
        z.insert(z.end(),
                 {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(~n), std::uint8_t(~n >> 8)});
        z.insert(z.end(), raw.begin() + std::ptrdiff_t(at), raw.begin() + std::ptrdiff_t(at + n));
        at += n;
        if (n == 0) break;
    }
    // Two running sums modulo 65521 over the uncompressed bytes. The second goes in the upper half
    // of the result, and the whole is written highest byte first, unlike the block lengths.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    put32(z, b << 16 | a);
    chunk("IDAT", z);
    chunk("IEND", {});
    return std::make_shared<const Bytes>(std::move(out));
}

// Reads every pixel through getPixel32, row by row. On a deferred picture this decodes it, so
// checks that nothing is decoded yet have to come before a call to this.
std::vector<std::uint32_t> straight(const BitmapData& b) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) out.push_back(b.getPixel32(x, y));
    return out;
}

// Each test starts with a fresh loop on a manual clock and the store's
// default limits, and leaves them so.
class DeferredPictureTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::reset(std::make_shared<ManualClock>()); }
    void TearDown() override {
        PictureSource::setBudget(PictureSource::kDefaultBudget);
        PictureSource::setIdleTurns(PictureSource::kDefaultIdleTurns);
        Loop::reset();
    }
};

// Every kind of access to the pixels, run on a deferred picture and on the
// same bytes decoded at once: the results agree, the deferred one is decoded
// by it, and only writes take it off its source.
TEST_F(DeferredPictureTest, EveryPixelAccessDecodesFirstAndGivesWhatADecodeGives) {
    const auto bytes = pngOf(*pattern(23, 17));
    // The other side of the two-picture operations. Its size and seed differ, so taking pixels
    // from the wrong picture shows in the result.
    const auto other = pattern(9, 8, 5);
    struct Case {
        const char* what;
        // Performs one kind of access and returns a number drawn from its result, which must be
        // equal for both pictures. The cases for reading use std::as_const, because pixels() and
        // row() on a non-const picture count as writes even if nothing is stored.
        std::function<std::uint64_t(BitmapData&)> access;
        bool writes;
    } cases[] = {
        {"pixels, read", [](BitmapData& b) { return std::as_const(b).pixels()[40]; }, false},
        {"row, read", [](BitmapData& b) { return std::as_const(b).row(3)[4]; }, false},
        {"getPixel", [](BitmapData& b) { return b.getPixel(5, 6); }, false},
        {"getPixel32", [](BitmapData& b) { return b.getPixel32(7, 2); }, false},
        {"getColorBoundsRect",
         [](BitmapData& b) {
             return std::uint64_t(b.getColorBoundsRect(0xFF000000, 0xFF000000).width);
         },
         false},
        {"decodedOpaque", [](BitmapData& b) { return std::uint64_t(b.decodedOpaque()); }, false},
        {"encodePng",
         [](BitmapData& b) {
             Bytes png;
             // Success and file size are added into one number, so a failure or a different
             // encoding both show.
             return std::uint64_t(b.encodePng(png)) + png.size();
         },
         false},
        {"clone", [](BitmapData& b) { return std::uint64_t(b.clone()->getPixel32(3, 3)); }, false},
        {"copyPixels, as source",
         [&](BitmapData& b) {
             auto to = BitmapData::create(10, 10, true, 0);
             to->copyPixels(b, {2, 2, 8, 8}, {1, 1}, true);
             return std::uint64_t(to->getPixel32(4, 4));
         },
         false},
        {"draw, as source",
         [](BitmapData& b) {
             auto to = BitmapData::create(30, 30, true, 0xFF000000);
             to->draw(b, Matrix(1.5, 0, 0, 1.5, 2, 2), nullptr, nullptr, true);
             return std::uint64_t(to->getPixel32(12, 9));
         },
         false},
        {"assign, as source",
         [](BitmapData& b) {
             auto to = BitmapData::create(1, 1);
             to->assign(b);
             return std::uint64_t(to->getPixel32(6, 6));
         },
         false},
        {"applyFilter, as source",
         [](BitmapData& b) {
             auto to = BitmapData::create(23, 17, true, 0);
             to->applyFilter(b, b.rect(), {0, 0}, BlurFilter(4, 4, 1));
             return std::uint64_t(to->getPixel32(10, 10));
         },
         false},
        {"shown by a bitmap drawn into another",
         [](BitmapData& b) {
             // Reaches the pixels by way of the display list: the bitmap sits in a sprite, and it
             // is the sprite that is drawn.
             auto holder = std::make_shared<Sprite>();
             holder->addChild(Bitmap::create(b.shared_from_this()));
             auto to = BitmapData::create(23, 17, true, 0);
             to->draw(*holder);
             return std::uint64_t(to->getPixel32(11, 5));
         },
         false},
        {"pixels, written", [](BitmapData& b) { return std::uint64_t(b.pixels()[3] = 0x80402010); },
         true},
        {"row, written", [](BitmapData& b) { return std::uint64_t(b.row(2)[1] = 0); }, true},
        {"setPixel", [](BitmapData& b) { return b.setPixel(1, 1, 0x123456), b.getPixel32(1, 1); },
         true},
        {"setPixel32",
         [](BitmapData& b) { return b.setPixel32(2, 1, 0x80FF0000), b.getPixel32(2, 2); }, true},
        {"fillRect",
         [](BitmapData& b) {
             // The pixel read back at (9, 9) lies outside the filled rectangle, so it is right
             // only if the picture was decoded before the fill.
             return b.fillRect({1, 1, 4, 4}, 0xFF00FF00), b.getPixel32(9, 9);
         },
         true},
        {"copyPixels, as destination",
         [&](BitmapData& b) {
             b.copyPixels(*other, other->rect(), {3, 3}, true);
             return std::uint64_t(b.getPixel32(5, 5));
         },
         true},
        {"copyPixels, within itself",
         [](BitmapData& b) {
             // Source and destination are the same picture and overlap from (4, 4) to (9, 9), so
             // the copy must not read pixels it has already replaced.
             b.copyPixels(b, {0, 0, 10, 10}, {4, 4});
             return std::uint64_t(b.getPixel32(8, 8));
         },
         true},
        {"draw, as destination",
         [&](BitmapData& b) {
             b.draw(*other, Matrix(1, 0, 0, 1, 4, 4));
             return std::uint64_t(b.getPixel32(6, 6));
         },
         true},
        {"assign, as destination",
         [&](BitmapData& b) {
             b.assign(*other);
             // Assigning takes over the size as well. The width goes in the upper half of the
             // number so that a stale 23 instead of 9 is noticed.
             return std::uint64_t(b.width()) << 32 | b.getPixel32(2, 2);
         },
         true},
        {"colorTransform",
         [](BitmapData& b) {
             b.colorTransform(b.rect(), ColorTransform(0.5, 1, 1, 0.5));
             return std::uint64_t(b.getPixel32(4, 4));
         },
         true},
        {"applyFilter, as destination",
         [&](BitmapData& b) {
             b.applyFilter(*other, other->rect(), {2, 2}, BlurFilter(2, 2, 1));
             return std::uint64_t(b.getPixel32(5, 5));
         },
         true},
        {"multiplyAlpha", [](BitmapData& b) { return b.multiplyAlpha(0.5), b.getPixel32(3, 4); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto eager = BitmapData::decode(bytes->data(), bytes->size(), "eager");
        auto lazy = BitmapData::deferred(bytes, "lazy");
        ASSERT_TRUE(eager && lazy);
        // Makes sure that the access below is what decodes the picture. Equal bytes share a
        // decode, so a picture still alive from an earlier round would spoil this.
        ASSERT_FALSE(lazy->isDecoded());
        EXPECT_EQ(c.access(*lazy), c.access(*eager));
        EXPECT_TRUE(lazy->isDecoded());
        // After a write the pixels no longer match the encoded bytes and could not be decoded
        // again, so the picture has to leave its source. After a read it stays on it.
        EXPECT_EQ(lazy->isDeferred(), !c.writes);
        EXPECT_EQ(lazy->width(), eager->width());
        // Compares every pixel, not just the sampled one, so damage elsewhere in the picture shows
        // too.
        EXPECT_EQ(straight(*lazy), straight(*eager));
    }
}

// Size and transparency come from the header: asking for them decodes
// nothing, for every colour type; a deferred picture is transparent
// whenever the decoded one is (more often only where a file could hold a
// transparent colour that the decoder skips).
TEST_F(DeferredPictureTest, SizeAndTransparencyComeFromTheHeaderWithoutDecoding) {
    struct Case {
        const char* what;
        SharedBytes bytes;
        int w, h;
        int transparent;  // 1, 0, or -1: at least what the decoder says
    } cases[] = {
        {"png with alpha", pngOf(*pattern(13, 7)), 13, 7, 1},
        {"png, rgb", pngOfKind({2, false}, 11, 5), 11, 5, 0},
        {"png, rgb with a transparent colour", pngOfKind({2, true}, 11, 5), 11, 5, 1},
        {"png, palette", pngOfKind({3, false}, 6, 9), 6, 9, 1},
        {"png, palette with alpha", pngOfKind({3, true}, 6, 9), 6, 9, 1},
        {"png, grey", pngOfKind({0, false}, 4, 4), 4, 4, -1},
        {"png, grey with a transparent level", pngOfKind({0, true}, 4, 4), 4, 4, 1},
        {"png, grey and alpha", pngOfKind({4, false}, 3, 8), 3, 8, 1},
        {"png, rgba", pngOfKind({6, false}, 3, 8), 3, 8, 1},
        {"jpeg", jpegOf(16, 12), 16, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto eager = BitmapData::decode(c.bytes->data(), c.bytes->size(), c.what);
        ASSERT_TRUE(eager) << "the test's own file does not decode";
        auto lazy = BitmapData::deferred(c.bytes, c.what);
        ASSERT_TRUE(lazy);
        EXPECT_EQ(lazy->width(), c.w);
        EXPECT_EQ(lazy->height(), c.h);
        EXPECT_EQ(lazy->rect(), Rectangle(0, 0, c.w, c.h));
        // For plain grey the exact answer is left open, and just the one-way check below applies.
        if (c.transparent >= 0) {
            EXPECT_EQ(lazy->transparent(), c.transparent == 1);
        }
        // The promise runs one way. Calling an opaque picture transparent costs some blending, but
        // the reverse would let drawing skip what lies behind it.
        if (eager->transparent()) {
            EXPECT_TRUE(lazy->transparent());
        }
        Rectangle area;
        // Asking what has changed since the present version must be answered without the pixels as
        // well.
        EXPECT_TRUE(lazy->changedSince(lazy->version(), area));
        EXPECT_FALSE(lazy->isDecoded());
        // Comes last because it decodes the picture, which the check just above must still find
        // undecoded.
        EXPECT_EQ(straight(*lazy), straight(*eager));
    }
}

// Refused as a decode refuses: with the error naming the picture, and
// without a bitmap.
TEST_F(DeferredPictureTest, UnreadableHeadersAreRefusedAtOnce) {
    // Eight bytes of signature, four of length and four of type come first, so byte 16 is the top
    // byte of the width. Setting it to 0x7F turns a width of 1 into 2130706433. The header's CRC
    // is left as it was, yet the error expected is the one about size.
    auto wide = std::make_shared<Bytes>(*pngOf(*BitmapData::create(1, 1)));
    (*wide)[16] = 0x7F;  // a width of about two thousand million
    struct Case {
        const char* what;
        SharedBytes bytes;
        const char* error;
    } cases[] = {
        {"nothing", nullptr, "no data"},
        {"empty", std::make_shared<const Bytes>(), "no data"},
        {"gif", std::make_shared<const Bytes>(Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}),
         "not a PNG or JPEG picture"},
        {"too wide", wide, "beyond 8192 on a side"},
        {"empty png", pngOfKind({2, false}, 0, 3), "an empty picture"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        EXPECT_EQ(BitmapData::deferred(c.bytes, std::string("images/") + c.what + ".png in 2.pack"),
                  nullptr);
        // Exactly one line, starting with the name as it was passed in.
        EXPECT_EQ(log.count(std::string("cannot decode images/") + c.what + ".png in 2.pack: "), 1);
        EXPECT_TRUE(log.contains(c.error));
    }
}

// Bytes whose header reads but whose data does not decode: the picture
// keeps its size, shows transparent pixels, and says so once.
TEST_F(DeferredPictureTest, AFailedDecodeLogsOnceAndShowsTransparentPixels) {
    Bytes broken = *pngOf(*pattern(20, 10));
    // Bytes 0 to 32 are the signature and the header chunk, so the size still reads. The last 12
    // are the closing IEND chunk. What is altered lies between the two, so the failure comes from
    // the image data.
    for (std::size_t i = 40; i < broken.size() - 12; ++i) broken[i] ^= 0x5A;
    auto bytes = std::make_shared<const Bytes>(std::move(broken));
    LogCapture log;
    auto picture = BitmapData::deferred(bytes, "images/scenes/2/Bell.png in 2.pack");
    ASSERT_TRUE(picture);
    EXPECT_EQ(log.lines().size(), 0u) << "nothing is decoded yet";
    EXPECT_EQ(picture->getPixel32(5, 5), 0u);
    // 20 by 10 gives the 200 zeros.
    EXPECT_EQ(straight(*picture), std::vector<std::uint32_t>(200, 0));
    // With no budget and no idle time, a normal picture that is not in use would lose its pixels
    // at the next trim. This one has to keep its blank ones, or each later use would try the
    // decode again and log again.
    PictureSource::setBudget(0);
    PictureSource::setIdleTurns(0);
    // Two trim periods, so at least one trim falls within them wherever the turn counter stands.
    Loop::instance().runFrames(int(PictureSource::kTrimEvery) * 2);
    EXPECT_TRUE(picture->isDecoded()) << "nothing to gain from decoding it again";
    // With false the rectangle covers the pixels that do not match, here those whose alpha is
    // other than 0. There are none.
    EXPECT_EQ(picture->getColorBoundsRect(0xFF000000, 0, false), Rectangle());
    // Equal bytes under another name share the failed result too, so the count of log lines stays
    // at one and the second name is not logged.
    auto twin = BitmapData::deferred(bytes, "images/scenes/2/Bell copy.png in 2.pack");
    EXPECT_EQ(twin->getPixel32(1, 1), 0u);
    EXPECT_EQ(log.count("cannot decode images/scenes/2/Bell.png in 2.pack"), 1);
    EXPECT_EQ(log.count("cannot decode"), 1);
    EXPECT_EQ(picture->width(), 20);
    EXPECT_EQ(picture->height(), 10);
}

// Pictures of equal bytes, separately held, are decoded once; a write into
// either, by any path, changes only that one.
TEST_F(DeferredPictureTest, EqualBytesShareOneDecodeAndEachWriteCopiesFirst) {
    const auto original = pngOf(*pattern(32, 32, 3));
    // Each entry changes pixels by a different route, and each has to separate the picture from
    // the shared pixels before it stores anything.
    std::vector<std::function<void(BitmapData&)>> writes = {
        [](BitmapData& b) { b.setPixel32(4, 4, 0xFF00FF00); },
        [](BitmapData& b) {
            b.fillRect({0, 0, 8, 8}, 0);
        },
        [](BitmapData& b) { b.pixels()[100] = 0; },
        [](BitmapData& b) { b.row(5)[5] = 0xFFFFFFFF; },
        [](BitmapData& b) { b.multiplyAlpha(0.25); },
        [](BitmapData& b) { b.draw(*BitmapData::create(4, 4, false, 0xFF0000FF)); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i)
        for (bool first : {true, false}) {
            // The write goes once into the picture that started the decode and once into its twin,
            // since neither may own the shared pixels.
            SCOPED_TRACE("write " + std::to_string(i) +
                         (first ? " into the first" : " into the second"));
            // The total is for the whole process, so what this pair adds is measured as a
            // difference.
            const std::size_t before = PictureSource::decodedBytes();
            // Two separate copies of the bytes: sharing has to go by their content, as the
            // pointers differ.
            auto a = BitmapData::deferred(std::make_shared<const Bytes>(*original), "a.png");
            auto b = BitmapData::deferred(std::make_shared<const Bytes>(*original), "b.png");
            ASSERT_NE(a, b);
            a->decodeNow();
            EXPECT_TRUE(b->isDecoded()) << "decoded with its twin";
            // 32 * 32 * 4 = 4096 bytes, counted once for the two pictures.
            EXPECT_EQ(PictureSource::decodedBytes() - before, 32u * 32u * 4u);
            // Taken before the write, as the state that the twin must still show afterwards.
            const auto want = straight(*a);
            BitmapData& written = first ? *a : *b;
            BitmapData& twin = first ? *b : *a;
            const auto twinVersion = twin.version();
            writes[i](written);
            EXPECT_NE(straight(written), want);
            EXPECT_EQ(straight(twin), want);
            // A version that moved would make the twin look changed and be redrawn for nothing.
            EXPECT_EQ(twin.version(), twinVersion);
            EXPECT_TRUE(twin.isDeferred());
            EXPECT_FALSE(written.isDeferred());
        }
    // One byte apart: two decodes.
    Bytes changed = *original;
    // A single flipped bit near the end of the file. Size and header stay the same, so a
    // comparison by those alone would wrongly join the two.
    changed[changed.size() - 20] ^= 1;
    auto a = BitmapData::deferred(original, "a.png");
    auto b = BitmapData::deferred(std::make_shared<const Bytes>(changed), "b.png");
    a->decodeNow();
    EXPECT_FALSE(b->isDecoded());
    // Copies of a picture share its pixels until written, like twins.
    auto copy = a->clone();
    copy->setPixel32(0, 0, 0);
    // The original has alpha 0x43 at this corner, so a zero here would mean the write to the copy
    // had reached it.
    EXPECT_NE(a->getPixel32(0, 0), 0u);
}

// Drawn on a stage, deferred pictures give every pixel a decode at load
// would; their first decode is no change to redraw for, and the frames
// drawn by parts stay those of a whole redraw.
TEST_F(DeferredPictureTest, DrawnLazilyTheStageIsTheSameAsDecodedAtLoad) {
    // The first and last share their size and differ in alpha alone, so blended and opaque drawing
    // are both covered.
    const SharedBytes files[] = {pngOf(*pattern(60, 40, 1)), pngOf(*pattern(31, 57, 2)),
                                 jpegOf(48, 48), pngOf(*pattern(60, 40, 1, false))};
    // Builds the same scene twice, differing only in how the pictures are made. Those with an even
    // index go into the filtered layer, the odd ones straight onto the stage.
    auto stageOf = [&](bool lazy) {
        auto stage = Stage::create(120, 100);
        auto layer = std::make_shared<Sprite>();
        layer->setFilters({std::make_shared<BlurFilter>(2, 2, 1)});  // a cached layer
        stage->addChild(layer);
        int i = 0;
        for (const auto& bytes : files) {
            auto data = lazy ? BitmapData::deferred(bytes, "p")
                             : BitmapData::decode(bytes->data(), bytes->size(), "p");
            auto shown = Bitmap::create(data, i % 2 == 1);
            // Offsets this small make the pictures overlap, so the order of drawing and the
            // transparency affect the result.
            shown->setX(10 * i);
            shown->setY(7 * i);
            if (i == 1) shown->setRotation(20);
            (i % 2 ? *stage : static_cast<DisplayObjectContainer&>(*layer)).addChild(shown);
            ++i;
        }
        return stage;
    };
    auto eagerStage = stageOf(false), lazyStage = stageOf(true);
    HeadlessBackend eager, lazy;
    // Makes the backend compare the frames it draws by parts with a full redraw; the number of
    // mismatches is read at the end.
    lazy.setCheck(true);
    eager.present(*eagerStage);
    lazy.present(*lazyStage);
    ASSERT_TRUE(eager.frame() && lazy.frame());
    EXPECT_EQ(straight(*lazy.frame()), straight(*eager.frame()));
    // The first present has decoded the pictures. If that counted as a change, these frames would
    // have areas to redraw although nothing on the stage moved.
    for (int frame = 0; frame < 3; ++frame) {
        Loop::instance().runFrames(1);
        lazy.present(*lazyStage);
        EXPECT_TRUE(lazy.changedRects().empty()) << "frame " << frame;
    }
    EXPECT_EQ(lazy.checkFailures(), 0);
    // A picture decoded while it is shown, before the first frame, is no change either.
    auto data = BitmapData::deferred(files[0], "p");
    auto shown = Bitmap::create(data);
    data->decodeNow();
    // The bitmap noted the version when it was created. Decoding does not raise it, so there is
    // nothing to catch up with.
    EXPECT_FALSE(shown->syncVersion());
}

// Between frames, beyond the budget, the least recently used pictures give
// their pixels back; they decode to the same pixels when next used and
// their versions never move. Pictures written to, used lately, or shown on
// the stage keep theirs.
TEST_F(DeferredPictureTest, IdlePicturesBeyondTheBudgetGiveTheirPixelsBack) {
    const int idle = 60, every = int(PictureSource::kTrimEvery);
    // The budget is looked at once in kTrimEvery turns. The waits below count on an idle period
    // being a whole number of those, so that a trim falls on its last turn.
    ASSERT_EQ(idle % every, 0);
    std::vector<BitmapDataPtr> p;
    // Different seeds give different bytes, so no two of the five share a decode and each has its
    // own use and age.
    for (int i = 0; i < 5; ++i)
        p.push_back(BitmapData::deferred(pngOf(*pattern(40, 30, 10 + i)), "p" + std::to_string(i)));
    // 4800 bytes for each decoded picture.
    const std::size_t one = 40 * 30 * 4;
    // Room for two pictures on top of whatever the process has decoded already.
    PictureSource::setBudget(PictureSource::decodedBytes() + 2 * one);
    PictureSource::setIdleTurns(idle);
    std::vector<std::uint64_t> versions;
    // Noted before anything is decoded, so the comparison at the end covers the decode, the
    // release and the second decode.
    for (auto& b : p) versions.push_back(b->version());
    auto stage = Stage::create(40, 30);
    stage->addChild(Bitmap::create(p[4]));
    HeadlessBackend backend;
    // Runs frame by frame with the loop's turn first. Reading p[1] each time keeps it recently
    // used, while p[4] is held by being on the stage.
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Loop::instance().runFrames(1);
            (void)p[1]->getPixel32(1, 1);  // read every frame
            backend.present(*stage);       // p[4] shown, drawn once
        }
    };
    // The comma decodes first and then copies the pixels, to be compared after they have been
    // given back and decoded again.
    const auto first0 = (p[0]->decodeNow(), straight(*p[0]));
    p[1]->decodeNow();
    // Aligned to the looks at the budget.
    frames(every - int(PictureSource::turn() % every));
    // p[0] now goes unused for a full idle period. With p[1] and p[4] that makes three decoded
    // pictures, 14400 bytes against the 9600 allowed, so something has to go.
    frames(idle);
    // Decoded just before the trim, so it is too fresh to be taken although the budget is
    // exceeded.
    p[2]->decodeNow();
    p[3]->setPixel32(0, 0, 0xFF000000);  // written: its own pixels, never given back
    frames(every);
    EXPECT_FALSE(p[0]->isDecoded()) << "the least recently used goes first";
    EXPECT_TRUE(p[2]->isDecoded()) << "used lately";
    // Now p[2] has been idle long enough, and with p[1] and p[4] the budget is still exceeded.
    // Those two stay because they are in use.
    frames(idle);
    EXPECT_FALSE(p[2]->isDecoded());
    EXPECT_TRUE(p[1]->isDecoded());
    EXPECT_TRUE(p[3]->isDecoded());
    EXPECT_TRUE(p[4]->isDecoded()) << "shown on the stage";
    // Reading the pixels decodes p[0] once more from the bytes it has kept.
    EXPECT_EQ(straight(*p[0]), first0) << "decoded again, the same";
    for (std::size_t i = 0; i < p.size(); ++i)
        if (i != 3) {
            EXPECT_EQ(p[i]->version(), versions[i]) << i;
        }
    // Giving pixels back and decoding them again must not lead to any redraw on the stage.
    EXPECT_TRUE(backend.changedRects().empty());
    // Within the budget nothing is given back, however long unused.
    PictureSource::setBudget(PictureSource::decodedBytes() + 10 * one);
    p[2]->decodeNow();
    // Three idle periods, so age alone would be reason enough to take them. With the larger budget
    // it must not be.
    frames(3 * idle);
    EXPECT_TRUE(p[0]->isDecoded());
    EXPECT_TRUE(p[2]->isDecoded());
}

}  // namespace
