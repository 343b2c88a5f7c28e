// Picture files of every layout the two libraries can write, decoded through
// BitmapData::decode: pixels, transparency, the opaque mark, and failures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/PictureDecoder.h"

using namespace rt;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Write callback for libpng. The io pointer is the Bytes object handed to png_set_write_fn, which
// must therefore live until the write struct is destroyed.
void appendTo(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// Describes one PNG to write. An empty palette, an empty paletteAlpha or a false transparentColor
// means that the matching chunk is left out of the file.
struct PngLayout {
    int colorType;
    int depth;
    bool interlaced = false;
    std::vector<png_color> palette = {};
    std::vector<png_byte> paletteAlpha = {};  // tRNS of a paletted file
    bool transparentColor = false;            // tRNS of a grey or RGB file
    png_color_16 color = {};
};

// The file's samples for pixel (x, y), in the file's own channel order and
// depth (16-bit samples as two bytes, high first; sub-byte samples as one
// value each, packed here).
using Samples = std::function<std::vector<int>(int x, int y)>;

// Writes a PNG in memory. It asks samples() for the channel values of each pixel, packs them into
// rows at the file's depth and hands the finished rows to libpng.
Bytes pngFile(const PngLayout& l, int w, int h, const Samples& samples) {
    Bytes out;
    // With no error handlers given and no setjmp, a libpng error ends the program, so a layout
    // must be a valid pair of colour type and depth.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendTo, nullptr);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), l.depth, l.colorType,
                 l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency have to be set before png_write_info, which writes their chunks
    // ahead of the pixels.
    if (!l.palette.empty()) png_set_PLTE(png, info, l.palette.data(), int(l.palette.size()));
    if (!l.paletteAlpha.empty())
        png_set_tRNS(png, info, l.paletteAlpha.data(), int(l.paletteAlpha.size()), nullptr);
    if (l.transparentColor) {
        png_color_16 c = l.color;
        png_set_tRNS(png, info, nullptr, 0, &c);
    }
    png_write_info(png, info);
    // Whole rows are kept because png_write_image goes over them seven times for an interlaced
    // file.
    std::vector<Bytes> rows(static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        Bytes& row = rows[std::size_t(y)];
        // Reset for each row, since a PNG row starts on a byte boundary.
        int bits = 0, acc = 0;
        for (int x = 0; x < w; ++x)
            for (int s : samples(x, y)) {
                if (l.depth == 16) {
                    row.push_back(png_byte(s >> 8));
                    row.push_back(png_byte(s));
                } else if (l.depth == 8) {
                    row.push_back(png_byte(s));
                } else {
                    // Shifts each sample in from the right, so the first pixel ends up in the
                    // highest bits. In 2 bits, the samples 0, 1, 2, 3 give 00011011, or 0x1B.
                    acc = acc << l.depth | s;
                    bits += l.depth;
                    // Depths 1, 2 and 4 divide 8 evenly, so the count meets 8 exactly and never
                    // passes it.
                    if (bits == 8) {
                        row.push_back(png_byte(acc));
                        bits = acc = 0;
                    }
                }
            }
        // Fills the last byte with zeros on the right. A row of 37 pixels in 2 bits is 74 bits:
        // nine full bytes and 2 bits left, which move up by 6.
        if (bits) row.push_back(png_byte(acc << (8 - bits)));
    }
    std::vector<png_bytep> pointers;
    // Taken once the rows are complete, because adding to a row can move its data.
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A JPEG of the given input colour space from interleaved samples.
Bytes jpegFile(J_COLOR_SPACE space, int components, int w, int h, const Samples& samples) {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // Must come before jpeg_create_compress, which may already report an error. The standard
    // handler exits the program on a fatal one.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* mem = nullptr;
    unsigned long size = 0;
    // The library allocates this buffer and may replace it with a larger one, so mem and size are
    // final only after jpeg_finish_compress. The caller has to free it.
    jpeg_mem_dest(&c, &mem, &size);
    c.image_width = JDIMENSION(w);
    c.image_height = JDIMENSION(h);
    c.input_components = components;
    c.in_color_space = space;
    // Picks its defaults from the input colour space, so that is set first; the quality comes
    // after, as this call would overwrite it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 100, TRUE);
    jpeg_start_compress(&c, TRUE);
    Bytes row;
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (c.next_scanline < c.image_height) {
        row.clear();
        for (int x = 0; x < w; ++x)
            for (int s : samples(x, int(c.next_scanline))) row.push_back(std::uint8_t(s));
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&c, &p, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    Bytes out(mem, mem + size);
    std::free(mem);
    return out;
}

// Packs without masking, so each value must be 0 to 255; a larger one would spill into the channel
// above.
std::uint32_t argb(int a, int r, int g, int b) {
    return std::uint32_t(a) << 24 | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 |
           std::uint32_t(b);
}
std::uint32_t grey(int a, int v) { return argb(a, v, v, v); }

// Four distinct colours, so a wrong index shows up as a wrong pixel.
const std::vector<png_color> kPalette = {{200, 10, 30}, {5, 250, 90}, {0, 0, 0}, {9, 9, 9}};

}  // namespace

// Every layout a PNG can have comes out as premultiplied ARGB words equal to
// the straight colours its samples stand for; transparent where the file
// can say transparency, and marked opaque exactly when no pixel is less.
TEST(PictureDecoderTest, EveryPngLayoutDecodesToItsPremultipliedColours) {
    // An odd width leaves a part-filled last byte in the 2-bit and 4-bit rows. Both sizes are
    // small enough that x * 6 (at most 216) and y * 11 (at most 242) fit in a byte.
    const int w = 37, h = 23;
    auto v = [](int x, int y) { return (x * 7 + y * 13) & 255; };
    auto a = [](int x, int y) { return (x * 11 + y * 3) & 255; };
    // One layout, the samples to write and the colour expected for them. A 2-bit grey value is
    // scaled by 85, so 0 to 3 become 0, 85, 170 and 255.
    struct Case {
        const char* what;
        PngLayout layout;
        Samples samples;
        std::function<std::uint32_t(int x, int y)> straight;  // what the pixel stands for
        // These differ: transparent says that the format can carry transparency, opaque that no
        // pixel makes use of it.
        bool transparent, opaque;
    } cases[] = {
        {"grey",
         {PNG_COLOR_TYPE_GRAY, 8},
         [&](int x, int y) { return std::vector<int>{v(x, y)}; },
         [&](int x, int y) { return grey(255, v(x, y)); },
         false,
         true},
        {"grey in 2 bits",
         {PNG_COLOR_TYPE_GRAY, 2},
         [](int x, int y) { return std::vector<int>{(x + y) % 4}; },
         [](int x, int y) { return grey(255, (x + y) % 4 * 85); },
         false,
         true},
        {"grey and alpha",
         {PNG_COLOR_TYPE_GRAY_ALPHA, 8},
         [&](int x, int y) {
             return std::vector<int>{v(x, y), a(x, y)};
         },
         [&](int x, int y) { return grey(a(x, y), v(x, y)); },
         true,
         false},
        {"grey with a transparent value",
         {PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, true, {0, 0, 0, 0, 200}},
         [](int x, int y) { return std::vector<int>{(x + y) % 5 ? 90 : 200}; },
         [](int x, int y) { return (x + y) % 5 ? grey(255, 90) : 0u; },
         true,
         false},
        {"rgb with a transparent colour",
         {PNG_COLOR_TYPE_RGB, 8, false, {}, {}, true, {0, 1, 2, 3, 0}},
         [](int x, int y) {
             // Blue is 7 off the diagonal, so no other pixel can match the transparent colour 1,
             // 2, 3 by chance.
             return x == y ? std::vector<int>{1, 2, 3} : std::vector<int>{x, y, 7};
         },
         [](int x, int y) { return x == y ? 0u : argb(255, x, y, 7); },
         true,
         false},
        {"16-bit rgba",
         {PNG_COLOR_TYPE_RGB_ALPHA, 16},
         [&](int x, int y) {
             // Multiplying by 257 repeats the byte, so 0xAB becomes 0xABAB. Dropping the low byte
             // and scaling by 255/65535 then both give back 0xAB.
             return std::vector<int>{v(x, y) * 257, x * 257, y * 257, a(x, y) * 257};
         },
         [&](int x, int y) { return argb(a(x, y), v(x, y), x, y); },
         true,
         false},
        {"16-bit rgb",
         {PNG_COLOR_TYPE_RGB, 16},
         [&](int x, int y) {
             return std::vector<int>{x * 257, v(x, y) * 257, 0xFFFF};
         },
         [&](int x, int y) { return argb(255, x, v(x, y), 255); },
         false,
         true},
        {"palette",
         {PNG_COLOR_TYPE_PALETTE, 8, false, kPalette},
         [](int x, int y) { return std::vector<int>{(x + y) % 4}; },
         [](int x, int y) {
             const png_color& c = kPalette[std::size_t((x + y) % 4)];
             return argb(255, c.red, c.green, c.blue);
         },
         false,
         true},
        {"palette with alpha, the last entry left opaque",
         {PNG_COLOR_TYPE_PALETTE, 4, false, kPalette, {255, 128, 0}},
         [](int x, int y) { return std::vector<int>{(x * y) % 4}; },
         [](int x, int y) {
             // The file lists three alphas for four palette entries; PNG treats an entry without
             // one as opaque, hence the last 255.
             const int alphas[] = {255, 128, 0, 255};
             const png_color& c = kPalette[std::size_t((x * y) % 4)];
             return argb(alphas[(x * y) % 4], c.red, c.green, c.blue);
         },
         true,
         false},
        {"interlaced rgba",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
         [&](int x, int y) {
             return std::vector<int>{x * 6, y * 11, v(x, y), a(x, y)};
         },
         [&](int x, int y) { return argb(a(x, y), x * 6, y * 11, v(x, y)); },
         true,
         false},
        {"interlaced rgba, all opaque",
         {PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
         [&](int x, int y) {
             // Every alpha is 255, so the picture counts as transparent by format and still has to
             // be marked opaque.
             return std::vector<int>{x * 6, y * 11, v(x, y), 255};
         },
         [&](int x, int y) { return argb(255, x * 6, y * 11, v(x, y)); },
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = pngFile(c.layout, w, h, c.samples);
        auto got = BitmapData::decode(file.data(), file.size(), c.what);
        ASSERT_TRUE(got);
        ASSERT_EQ(got->width(), w);
        ASSERT_EQ(got->height(), h);
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The expected colours are written straight, while the decoded rows are
                // premultiplied, so they are converted before comparing.
                const std::uint32_t want = BitmapData::premultiply(c.straight(x, y));
                // Counts every wrong pixel but prints the first three, so that a broken layout
                // does not flood the output.
                if (got->row(y)[x] != want && ++wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << got->row(y)[x]
                                  << " instead of " << want;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(got->transparent(), c.transparent);
        EXPECT_EQ(got->decodedOpaque(), c.opaque);
    }
}

// Grey and CMYK JPEGs come out as opaque colour words like any other.
TEST(PictureDecoderTest, GreyAndCmykJpegsDecodeToOpaqueColours) {
    const int w = 24, h = 17;
    {
        SCOPED_TRACE("grey");
        // The largest sample is 23 * 10 + 16 = 246, which still fits in a byte.
        const Bytes file = jpegFile(JCS_GRAYSCALE, 1, w, h,
                                    [](int x, int y) { return std::vector<int>{x * 10 + y}; });
        // The same pixels as the library's plain decode, through SDL_image.
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
        ASSERT_TRUE(s);
        // Converted so that both sides hold 32-bit ARGB words. Its rows are found through pitch,
        // which can be larger than the width times four.
        SDL_Surface* plain = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        auto got = BitmapData::decode(file.data(), file.size(), "grey.jpg");
        ASSERT_TRUE(got);
        // An exact match is fair although JPEG loses detail, as both sides decode the same file.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(got->row(y)[x],
                          0xFF000000 |
                              reinterpret_cast<const std::uint32_t*>(
                                  static_cast<std::uint8_t*>(plain->pixels) + y * plain->pitch)[x])
                    << x << "," << y;
        SDL_FreeSurface(plain);
        SDL_FreeSurface(s);
        EXPECT_FALSE(got->transparent());
        EXPECT_TRUE(got->decodedOpaque());
    }
    {
        SCOPED_TRACE("cmyk");
        // Stored inverted, as with the Adobe marker the library writes:
        // no cyan, full magenta and yellow, no black is red; the right
        // half adds half the black.
        const Bytes file = jpegFile(JCS_CMYK, 4, w, h, [](int x, int) {
            return std::vector<int>{255, 0, 0, x < 12 ? 255 : 128};
        });
        auto got = BitmapData::decode(file.data(), file.size(), "cmyk.jpg");
        ASSERT_TRUE(got);
        EXPECT_TRUE(got->decodedOpaque());
        // Compares channel by channel with a tolerance of 3, because JPEG does not keep the
        // samples exactly. The channels become ints first, so that a negative difference does not
        // wrap around.
        auto near = [](std::uint32_t p, std::uint32_t want) {
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = int((p >> shift) & 0xFF) - int((want >> shift) & 0xFF);
                if (d < -3 || d > 3) return false;
            }
            return true;
        };
        // Columns 3 and 20 lie in other 8-pixel blocks than the edge at column 12, so the blur
        // around that edge does not reach them.
        EXPECT_PRED2(near, got->row(8)[3], 0xFFFF0000u);
        // A stored black of 128 out of 255 scales full red to 128, or 0x80.
        EXPECT_PRED2(near, got->row(8)[20], 0xFF800000u);
    }
}

// Damaged or cut files give no picture and a logged line naming it and why.
TEST(PictureDecoderTest, DamagedFilesAreRefusedWithTheReason) {
    const int w = 64, h = 48;
    Bytes png = pngFile({PNG_COLOR_TYPE_RGB_ALPHA, 8}, w, h, [](int x, int y) {
        return std::vector<int>{x * 4, y * 5, (x ^ y) & 255, 200};
    });
    Bytes jpeg = jpegFile(JCS_RGB, 3, w, h, [](int x, int y) {
        return std::vector<int>{x * 4, y * 5, (x ^ y) & 255};
    });
    Bytes badCrc = png;
    // A PNG ends with a 12-byte end chunk, and the 4 bytes before it are the checksum of the last
    // data chunk, so 20 from the end is still inside the data.
    badCrc[badCrc.size() - 20] ^= 0x55;  // inside the last data chunk
    // Starts behind the two-byte start marker and stops at FF DA, the start of the scan. Cutting
    // there leaves complete headers with no picture data.
    std::size_t scan = 2;
    while (scan + 1 < jpeg.size() && !(jpeg[scan] == 0xFF && jpeg[scan + 1] == 0xDA)) ++scan;
    // The 33 bytes of the "no-data.png" case are the 8-byte signature and the 25-byte header
    // chunk: length, type, 13 bytes of data and checksum.
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"cut.png", Bytes(png.begin(), png.begin() + std::ptrdiff_t(png.size() / 2))},
        {"checksum.png", badCrc},
        {"no-data.png", Bytes(png.begin(), png.begin() + 33)},  // the header chunk alone
        {"cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(jpeg.size() / 2))},
        {"no-scan.jpg", Bytes(jpeg.begin(), jpeg.begin() + std::ptrdiff_t(scan))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::uint32_t dw = 0, dh = 0;
        // The headers are intact in every case, so the size can still be read and the refusal has
        // to come from the decoding itself.
        ASSERT_TRUE(BitmapData::declaredSize(c.bytes.data(), c.bytes.size(), dw, dh));
        LogCapture log;
        EXPECT_EQ(BitmapData::decode(c.bytes.data(), c.bytes.size(), c.what), nullptr);
        // Exactly one line, so a library warning logged on its own would fail here as well.
        ASSERT_EQ(log.lines().size(), 1u);
        const std::string prefix = std::string("cannot decode ") + c.what + ": ";
        EXPECT_NE(log.lines()[0].find(prefix), std::string::npos) << log.lines()[0];
        EXPECT_GT(log.lines()[0].size(), log.lines()[0].find(prefix) + prefix.size())
            << "a reason is given";
    }
    // The whole files decode, so the faults above are what is refused.
    EXPECT_TRUE(BitmapData::decode(png.data(), png.size(), "whole.png"));
    EXPECT_TRUE(BitmapData::decode(jpeg.data(), jpeg.size(), "whole.jpg"));
}

// The row step on its own: premultiplied as the one-pixel conversion does,
// over blocks that are wholly opaque, partly so, clear and a short tail.
TEST(PictureDecoderTest, RowPremultiplyMatchesThePixelConversion) {
    std::vector<std::uint32_t> row;
    // The step has small bytes: at i = 15 it gives 0x0F2D4B, so no channel carries into the next.
    for (int i = 0; i < 16; ++i) row.push_back(0xFF000000 | std::uint32_t(i * 0x010305));
    // Eight pixels with differing alphas, among them 1 and 254, the neighbours of the clear and
    // opaque extremes.
    for (std::uint32_t a : {0u, 1u, 127u, 128u, 254u, 255u, 64u, 200u})
        row.push_back(a << 24 | 0xFF8001);
    for (int i = 0; i < 8; ++i) row.push_back(0);
    for (int i = 0; i < 8; ++i) row.push_back(0x00FFFFFF);  // clear, colour left in
    for (int i = 0; i < 5; ++i) row.push_back(0xFF102030);
    // Worked out from the untouched row, since premultiplyRow changes its pixels in place.
    std::vector<std::uint32_t> want;
    for (std::uint32_t p : row) want.push_back(BitmapData::premultiply(p));
    std::vector<std::uint32_t> got = row;
    // The result tells whether the row is opaque: 0xFF if each pixel is, and less otherwise. Here
    // clear pixels bring it down to 0.
    EXPECT_EQ(PictureDecoder::premultiplyRow(got.data(), got.size()), 0u);
    EXPECT_EQ(got, want);
    // 21 pixels are two blocks of eight and a tail of five. Opaque colours must come out
    // unchanged.
    std::vector<std::uint32_t> opaque(21, 0xFF445566);
    EXPECT_EQ(PictureDecoder::premultiplyRow(opaque.data(), opaque.size()), 0xFFu);
    EXPECT_EQ(opaque, std::vector<std::uint32_t>(21, 0xFF445566));
    // Of 19 pixels, the last three are the tail. The one translucent pixel sits there, so a result
    // gathered from the full blocks alone would wrongly be 0xFF.
    std::vector<std::uint32_t> tailOnly(19, 0xFF445566);
    tailOnly.back() = 0x80FFFFFF;
    EXPECT_EQ(PictureDecoder::premultiplyRow(tailOnly.data(), tailOnly.size()), 0x80u);
    EXPECT_EQ(tailOnly.back(), BitmapData::premultiply(0x80FFFFFF));
}
