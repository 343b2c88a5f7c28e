#include "runtime/display/PictureDecoder.h"

#include <png.h>
#include <stdio.h>  // jpeglib.h needs FILE declared first
#include <sys/mman.h>
#include <unistd.h>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// Both libraries report errors by longjmp. Each step that can fail runs in a
// function of its own whose frame holds no object with a destructor; the
// libraries' state lives in the caller's frame and is released there.

namespace rt {
namespace {

constexpr bool kLittleEndian = __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__;
constexpr std::size_t kMessage = 200;
// A progressive JPEG's scans each pass over the whole picture; a file can
// declare thousands of tiny ones.
constexpr int kMaxJpegScans = 1000;

void copyMessage(char (&to)[kMessage], const char* text) {
    std::snprintf(to, kMessage, "%s", text ? text : "unknown error");
}

// A new buffer's pages are faulted in one at a time as the rows first
// touch them; asking for all of them at once costs far less. Memory that is
// already there is left as it is; a kernel without the call changes nothing.
void prefault(std::uint32_t* px, std::size_t pixels) {
    constexpr std::size_t kWorthIt = 64 * 1024;
    const std::size_t bytes = pixels * 4;
    if (bytes < kWorthIt) return;
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto from = (std::uintptr_t(px) + page - 1) & ~(page - 1);
    const auto to = (std::uintptr_t(px) + bytes) & ~(page - 1);
#ifdef MADV_POPULATE_WRITE
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)from;
    (void)to;
#endif
}

// --- PNG ---

struct PngState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0, pos = 0;
    char message[kMessage] = {};
    int width = 0, height = 0, passes = 1;
    bool alpha = false;

    ~PngState() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

void pngError(png_structp png, png_const_charp text) {
    auto* s = static_cast<PngState*>(png_get_error_ptr(png));
    copyMessage(s->message, text);
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

void pngRead(png_structp png, png_bytep out, png_size_t n) {
    auto* s = static_cast<PngState*>(png_get_io_ptr(png));
    if (n > s->size - s->pos) png_error(png, "the data ends before the picture does");
    std::memcpy(out, s->bytes + s->pos, n);
    s->pos += n;
}

// The header, and the transforms that make every kind of PNG come out as
// 8-bit straight ARGB32 words.
bool pngStart(PngState& s) {
    s.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &s, pngError, pngWarning);
    if (!s.png) {
        copyMessage(s.message, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(s.png))) return false;
    s.info = png_create_info_struct(s.png);
    if (!s.info) png_error(s.png, "out of memory");
    png_set_read_fn(s.png, &s, pngRead);
#ifdef PNG_IGNORE_ADLER32
    // The chunks' own checksums already cover the compressed data.
    png_set_option(s.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    png_read_info(s.png, s.info);
    const int type = png_get_color_type(s.png, s.info);
    const int depth = png_get_bit_depth(s.png, s.info);
    s.alpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(s.png);
    if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(s.png);
    if (png_get_valid(s.png, s.info, PNG_INFO_tRNS)) {
        png_set_tRNS_to_alpha(s.png);
        s.alpha = true;
    }
    if (depth == 16) png_set_strip_16(s.png);
    if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(s.png);
    if (kLittleEndian)
        png_set_bgr(s.png);  // B, G, R, A in memory: 0xAARRGGBB as a word
    else
        png_set_swap_alpha(s.png);
    if (!s.alpha) png_set_filler(s.png, 0xFF, kLittleEndian ? PNG_FILLER_AFTER : PNG_FILLER_BEFORE);
    s.passes = png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    s.width = int(png_get_image_width(s.png, s.info));
    s.height = int(png_get_image_height(s.png, s.info));
    if (png_get_rowbytes(s.png, s.info) != std::size_t(s.width) * 4)
        png_error(s.png, "unexpected row layout");
    return true;
}

// Each row premultiplied as soon as it is final, while it is in cache; an
// interlaced picture's rows are final only after the last pass.
bool pngRows(PngState& s, std::uint32_t* px, std::uint32_t& alphaAnd) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    const std::size_t w = std::size_t(s.width);
    const bool rowByRow = s.passes == 1;
    std::uint32_t all = 0xFF;
    for (int pass = 0; pass < s.passes; ++pass)
        for (int y = 0; y < s.height; ++y) {
            std::uint32_t* row = px + std::size_t(y) * w;
            png_read_row(s.png, reinterpret_cast<png_bytep>(row), nullptr);
            if (rowByRow && s.alpha) all &= PictureDecoder::premultiplyRow(row, w);
        }
    if (!rowByRow && s.alpha)
        for (int y = 0; y < s.height; ++y)
            all &= PictureDecoder::premultiplyRow(px + std::size_t(y) * w, w);
    alphaAnd = all;
    return true;
}

PictureDecoder::Result decodePng(const void* bytes, std::size_t size,
                                 PictureDecoder::Target& target) {
    PictureDecoder::Result r;
    PngState s;
    s.bytes = static_cast<const std::uint8_t*>(bytes);
    s.size = size;
    if (!pngStart(s)) {
        r.error = s.message;
        return r;
    }
    std::uint32_t* px = target.allocate(s.width, s.height, s.alpha);
    if (!px) {
        r.error = "its size is refused";
        return r;
    }
    prefault(px, std::size_t(s.width) * std::size_t(s.height));
    std::uint32_t alphaAnd = 0xFF;
    if (!pngRows(s, px, alphaAnd)) {
        r.error = s.message;
        return r;
    }
    r.ok = true;
    r.opaque = alphaAnd == 0xFF;
    return r;
}

// --- JPEG ---

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[kMessage];
    bool truncated;
};

struct JpegState {
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    jpeg_progress_mgr progress{};
    bool created = false;
    int width = 0, height = 0;
    bool cmyk = false;

    ~JpegState() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

void jpegError(j_common_ptr cinfo) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    copyMessage(e->message, text);
    std::longjmp(e->jump, 1);
}

// Warnings are not printed; the data running out is kept as an error (the
// library would fill the rest of the picture with grey).
void jpegMessage(j_common_ptr cinfo, int level) {
    auto* e = reinterpret_cast<JpegError*>(cinfo->err);
    if (level >= 0 || e->mgr.msg_code != JWRN_JPEG_EOF || e->truncated) return;
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    copyMessage(e->message, text);
    e->truncated = true;
}

void jpegProgress(j_common_ptr cinfo) {
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > kMaxJpegScans) {
        auto* e = reinterpret_cast<JpegError*>(cinfo->err);
        copyMessage(e->message, "too many scans");
        std::longjmp(e->jump, 1);
    }
}

bool jpegStart(JpegState& s, const void* bytes, std::size_t size) {
    s.cinfo.err = jpeg_std_error(&s.err.mgr);
    s.err.mgr.error_exit = jpegError;
    s.err.mgr.emit_message = jpegMessage;
    if (setjmp(s.err.jump)) return false;
    jpeg_create_decompress(&s.cinfo);
    s.created = true;
    s.progress.progress_monitor = jpegProgress;
    s.cinfo.progress = &s.progress;
    jpeg_mem_src(&s.cinfo, static_cast<const unsigned char*>(bytes),
                 static_cast<unsigned long>(size));
    jpeg_read_header(&s.cinfo, TRUE);
    s.cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
    // The library writes our word layout itself, alpha set to opaque.
    s.cinfo.out_color_space = s.cmyk ? JCS_CMYK : kLittleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_start_decompress(&s.cinfo);
    if (s.cinfo.output_components != 4) ERREXIT(&s.cinfo, JERR_CONVERSION_NOTIMPL);
    s.width = int(s.cinfo.output_width);
    s.height = int(s.cinfo.output_height);
    return true;
}

// C, M, Y, K bytes to an opaque word, in place. Files with an Adobe marker
// store the inks inverted, as nearly all CMYK JPEGs do.
void cmykToArgb(std::uint32_t* row, std::size_t n, bool inverted) {
    auto* b = reinterpret_cast<std::uint8_t*>(row);
    for (std::size_t x = 0; x < n; ++x, b += 4) {
        std::uint32_t c = b[0], m = b[1], y = b[2], k = b[3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        row[x] =
            0xFF000000 | (c * k + 127) / 255 << 16 | (m * k + 127) / 255 << 8 | (y * k + 127) / 255;
    }
}

bool jpegRows(JpegState& s, std::uint32_t* px) {
    if (setjmp(s.err.jump)) return false;
    const std::size_t w = std::size_t(s.width);
    const bool inverted = s.cinfo.saw_Adobe_marker;
    constexpr int kBatch = 16;
    JSAMPROW rows[kBatch];
    while (s.cinfo.output_scanline < s.cinfo.output_height) {
        const JDIMENSION first = s.cinfo.output_scanline;
        const int n = int(std::min<JDIMENSION>(kBatch, s.cinfo.output_height - first));
        for (int i = 0; i < n; ++i)
            rows[i] = reinterpret_cast<JSAMPROW>(px + (std::size_t(first) + i) * w);
        const JDIMENSION got = jpeg_read_scanlines(&s.cinfo, rows, JDIMENSION(n));
        if (got == 0) ERREXIT(&s.cinfo, JERR_INPUT_EMPTY);
        if (s.cmyk)
            for (JDIMENSION i = 0; i < got; ++i)
                cmykToArgb(px + (std::size_t(first) + i) * w, w, inverted);
        if (s.err.truncated) return false;
    }
    return true;
}

PictureDecoder::Result decodeJpeg(const void* bytes, std::size_t size,
                                  PictureDecoder::Target& target) {
    PictureDecoder::Result r;
    JpegState s;
    if (!jpegStart(s, bytes, size)) {
        r.error = s.err.message;
        return r;
    }
    std::uint32_t* px = target.allocate(s.width, s.height, false);
    if (!px) {
        r.error = "its size is refused";
        return r;
    }
    prefault(px, std::size_t(s.width) * std::size_t(s.height));
    if (!jpegRows(s, px)) {
        r.error = s.err.message;
        return r;
    }
    r.ok = true;
    r.opaque = true;
    return r;
}

}  // namespace

namespace {

// Branch-free so that it vectorises: a channel times 255 divided by 255 is
// itself, times 0 is 0, so opaque and clear pixels need no case.
inline std::uint32_t premultiplied(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    std::uint32_t rb = (p & 0x00FF00FF) * a + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
    std::uint32_t g = ((p >> 8) & 0xFF) * a + 0x80;
    g = ((g + (g >> 8)) >> 8) & 0xFF;
    return a << 24 | g << 8 | rb;
}

}  // namespace

std::uint32_t PictureDecoder::premultiplyRow(std::uint32_t* row, std::size_t n) {
    std::uint32_t all = 0xFF;
    std::size_t x = 0;
    // Blocks that are wholly opaque (most of a scene) or wholly clear and
    // black (the surroundings of an item) are already premultiplied.
    constexpr std::size_t kBlock = 8;
    for (; x + kBlock <= n; x += kBlock) {
        std::uint32_t both = 0xFFFFFFFF, either = 0;
        for (std::size_t i = 0; i < kBlock; ++i) {
            both &= row[x + i];
            either |= row[x + i];
        }
        all &= both >> 24;
        if (both >= 0xFF000000 || either == 0) continue;
        for (std::size_t i = 0; i < kBlock; ++i) row[x + i] = premultiplied(row[x + i]);
    }
    for (; x < n; ++x) {
        all &= row[x] >> 24;
        row[x] = premultiplied(row[x]);
    }
    return all;
}

PictureDecoder::Result PictureDecoder::decode(const void* bytes, std::size_t size, Kind kind,
                                              Target& target) {
    return kind == Kind::Png ? decodePng(bytes, size, target) : decodeJpeg(bytes, size, target);
}

}  // namespace rt
