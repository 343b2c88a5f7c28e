/*
 * Holds a grid of premultiplied pixels and the ways to make, read, change and save it. Reads go
 * through buffer() and writes through writable(), which first decodes a deferred picture and
 * copies pixels that are still shared. Encoded pictures have their header checked, then are
 * decoded at once by decode() or on first use through a PictureSource. Pixel changes are reported
 * to changed(), whose version counter and short log let views redraw just the area concerned. Code
 * that writes through pixels() or row() must report it with touch().
 */
#include "runtime/display/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "runtime/core/Log.h"
#include "runtime/display/PictureDecoder.h"
#include "runtime/display/PictureSource.h"
#include "runtime/render/BitmapFilter.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Pixel.h"
#include "runtime/render/Renderer.h"

namespace rt {
namespace {

constexpr int kMaxSide = 16384;

// Negative sizes become 0 and large ones 16384, so a bitmap holds at most 16384 * 16384 =
// 268435456 pixels.
int safeSide(int v) { return std::clamp(v, 0, kMaxSide); }

}  // namespace

// Expects an area already clipped to the bitmap, with x1 and y1 exclusive. The log is a ring of 8:
// going from version 12 to 13 overwrites slot 5, which held version 5, and moves knownFrom_ to 5,
// so changes 6 to 13 remain.
void BitmapData::changed(int x0, int y0, int x1, int y1) {
    ++version_;
    changes_[version_ % kChanges] = {x0, y0, x1, y1};
    if (version_ - knownFrom_ > kChanges) knownFrom_ = version_ - kChanges;
}

void BitmapData::touch(const Rectangle& area) {
    IntRect box = IntRect::around(area).intersect({0, 0, w_, h_});
    // An area outside the bitmap can intersect to an inverted box; the max makes it empty, and
    // changedSince() skips it.
    changed(box.x0, box.y0, std::max(box.x0, box.x1), std::max(box.y0, box.y1));
}

bool BitmapData::changedSince(std::uint64_t since, Rectangle& area) const {
    area = {};
    if (since >= version_) return true;
    if (since < knownFrom_) return false;
    // Starts inverted so that the first real change sets the sides. Areas 2,3 to 5,6 and 10,1 to
    // 12,4 join into x 2, y 1, width 10, height 5. With only empty changes the area stays empty
    // and the answer is still true.
    int x0 = w_, y0 = h_, x1 = 0, y1 = 0;
    for (std::uint64_t v = since + 1; v <= version_; ++v) {
        const Change& c = changes_[v % kChanges];
        if (c.x1 <= c.x0 || c.y1 <= c.y0) continue;
        x0 = std::min(x0, c.x0);
        y0 = std::min(y0, c.y0);
        x1 = std::max(x1, c.x1);
        y1 = std::max(y1, c.y1);
    }
    if (x1 > x0 && y1 > y0) area = {double(x0), double(y0), double(x1 - x0), double(y1 - y0)};
    return true;
}

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : w_(safeSide(width)), h_(safeSide(height)), transparent_(transparent) {
    if (width > kMaxSide || height > kMaxSide)
        logError("BitmapData: size " + std::to_string(width) + "x" + std::to_string(height) +
                 " clamped to " + std::to_string(kMaxSide));
    if (!transparent_) fillColor |= 0xFF000000;
    px_ = std::make_shared<PixelBuffer>(std::size_t(w_) * h_, px::premul(fillColor));
}

BitmapData::BitmapData(Unfilled, int width, int height, bool transparent)
    : w_(safeSide(width)),
      h_(safeSide(height)),
      transparent_(transparent),
      px_(std::make_shared<PixelBuffer>(std::size_t(w_) * h_)) {}

// The size and transparency are read before source is moved away because source_ is declared after
// those members. px_ stays empty until the first read. The source is given this raw pointer, so
// the destructor and any path that drops source_ must detach it.
BitmapData::BitmapData(std::shared_ptr<PictureSource> source)
    : w_(source->width()),
      h_(source->height()),
      transparent_(source->transparent()),
      source_(std::move(source)) {
    source_->attach(this);
    decodedVersion_ = version_;
}

// The copy shares px_, which raises its use count, so whichever bitmap writes first gets its own
// pixels in writable(). A copy of a deferred picture registers with the source under its own
// address.
BitmapData::BitmapData(const BitmapData& other)
    : std::enable_shared_from_this<BitmapData>(),
      decodedOpaque_(other.decodedOpaque_),
      decodedVersion_(other.decodedVersion_),
      w_(other.w_),
      h_(other.h_),
      transparent_(other.transparent_),
      px_(other.px_),
      source_(other.source_),
      version_(other.version_),
      changes_(other.changes_),
      knownFrom_(other.knownFrom_) {
    if (source_) source_->attach(this);
}

BitmapData::~BitmapData() {
    if (source_) source_->detach(this);
}

std::shared_ptr<BitmapData> BitmapData::deferred(
    std::shared_ptr<const std::vector<std::uint8_t>> bytes, const std::string& what) {
    auto source = PictureSource::of(std::move(bytes), what);
    if (!source) return nullptr;
    return std::shared_ptr<BitmapData>(new BitmapData(std::move(source)));
}

bool BitmapData::isDecoded() const { return px_ || source_->decoded(); }

void BitmapData::noteUse() const {
    if (source_) source_->noteUse();
}

const PixelBuffer& BitmapData::sourcePixels() const {
    px_ = source_->pixels();
    return *px_;
}

void BitmapData::ownPixels() {
    if (source_) {
        // Moving source_ out ends the deferred state, and the local keeps the source alive until
        // detach() has run. opaque() is saved because decodedOpaque() can no longer ask the source
        // afterwards.
        std::shared_ptr<PictureSource> source = std::move(source_);
        px_ = source->pixels();
        decodedOpaque_ = source->opaque();
        source->detach(this);
    }
    // Shared with the source or with copies: this bitmap's own from now on.
    if (px_.use_count() != 1) px_ = std::make_shared<PixelBuffer>(*px_);
}

bool BitmapData::decodedOpaque() const {
    // Without a source, the saved flag counts only while version_ equals decodedVersion_. A bitmap
    // made blank has decodedVersion_ 0 while versions start at 1, so it answers false.
    if (!source_) return decodedOpaque_ && version_ == decodedVersion_;
    decodeNow();
    return source_->opaque();
}

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent,
                                               std::uint32_t fillColor) {
    return std::make_shared<BitmapData>(width, height, transparent, fillColor);
}

std::shared_ptr<BitmapData> BitmapData::fromStraightArgb(int w, int h, const std::uint32_t* src,
                                                         int stride) {
    // The loops use the clamped size but step by the caller's stride: with w and stride 20000, the
    // first 16384 pixels of each row are taken.
    auto bd = create(w, h, true, 0);
    for (int y = 0; y < bd->h_; ++y) {
        std::uint32_t* out = bd->row(y);
        for (int x = 0; x < bd->w_; ++x) out[x] = px::premul(src[std::size_t(y) * stride + x]);
    }
    return bd;
}

bool BitmapData::declaredSize(const void* bytes, std::size_t size, std::uint32_t& width,
                              std::uint32_t& height) {
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    auto be16 = [b](std::size_t i) { return std::uint32_t(b[i]) << 8 | b[i + 1]; };
    auto be32 = [&](std::size_t i) { return be16(i) << 16 | be16(i + 2); };
    static const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!b) return false;
    // The signature takes 8 bytes and the chunk length 4, so the chunk type is at 12, the width at
    // 16 and the height at 20, 24 bytes in all. Numbers are big-endian: 00 00 01 02 reads as 258.
    if (size >= 24 && std::memcmp(b, png, sizeof png) == 0) {
        if (std::memcmp(b + 12, "IHDR", 4) != 0) return false;
        width = be32(16);
        height = be32(20);
        return true;
    }
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8) return false;
    // JPEG: segment by segment up to the first frame header.
    std::size_t i = 2;
    while (i + 4 <= size) {
        if (b[i] != 0xFF) return false;
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length
            i += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // image data before any frame
        const std::uint32_t length = be16(i + 2);
        // The length counts its own two bytes, so less than 2 cannot be right. A segment at 2 with
        // length 16 puts the next marker at 2 + 2 + 16 = 20.
        if (length < 2) return false;
        // C4, C8 and CC lie in the frame range but carry tables or are reserved. In a frame, one
        // precision byte follows the length, hence the height at 5 and the width at 7.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > size) return false;
            height = be16(i + 5);
            width = be16(i + 7);
            return true;
        }
        i += 2 + length;
    }
    return false;
}

bool BitmapData::acceptedHeader(const void* bytes, std::size_t size, const std::string& what,
                                std::uint32_t& w, std::uint32_t& h) {
    if (!bytes || size == 0 || size > std::size_t(INT32_MAX)) {
        logError("cannot decode " + what + ": no data");
        return false;
    }
    if (!declaredSize(bytes, size, w, h)) {
        logError("cannot decode " + what + ": not a PNG or JPEG picture");
        return false;
    }
    // The decoder would ask for all of it at once, on the frame loop.
    const auto limit = std::uint32_t(kMaxDecodedSide);
    if (w == 0 || h == 0 || w > limit || h > limit) {
        logError(
            "cannot decode " + what + ": its header declares " + std::to_string(w) + " x " +
            std::to_string(h) +
            (w && h ? ", beyond " + std::to_string(limit) + " on a side" : ", an empty picture"));
        return false;
    }
    return true;
}

std::shared_ptr<BitmapData> BitmapData::decode(const void* bytes, std::size_t size,
                                               const std::string& what) {
    std::uint32_t w = 0, h = 0;
    if (!acceptedHeader(bytes, size, what, w, h)) return nullptr;
    // The decoder of the kind the header was read as, never one guessed
    // from the bytes: a header that reads as a JPEG may also pass for
    // another format whose size nobody checked.
    const auto kind = static_cast<const std::uint8_t*>(bytes)[0] == 0x89
                          ? PictureDecoder::Kind::Png
                          : PictureDecoder::Kind::Jpeg;
    // The rows are written straight into the picture's own pixels.
    struct Into : PictureDecoder::Target {
        std::uint32_t w, h;
        std::shared_ptr<BitmapData> bd;
        Into(std::uint32_t w, std::uint32_t h) : w(w), h(h) {}
        std::uint32_t* allocate(int width, int height, bool transparent) override {
            // Only the size that was checked.
            if (std::uint32_t(width) != w || std::uint32_t(height) != h) return nullptr;
            bd.reset(new BitmapData(Unfilled{}, width, height, transparent));
            return bd->pixels();
        }
    } into(w, h);
    const PictureDecoder::Result r = PictureDecoder::decode(bytes, size, kind, into);
    if (!r.ok || !into.bd) {
        logError("cannot decode " + what + ": " + r.error);
        return nullptr;
    }
    into.bd->decodedOpaque_ = r.opaque;
    into.bd->decodedVersion_ = into.bd->version_;
    return into.bd;
}

std::shared_ptr<BitmapData> BitmapData::loadFile(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        logError("cannot open image " + path + ": " + SDL_GetError());
        return nullptr;
    }
    Sint64 n = SDL_RWsize(rw);
    std::vector<std::uint8_t> buf(n > 0 ? std::size_t(n) : 0);
    std::size_t got = buf.empty() ? 0 : SDL_RWread(rw, buf.data(), 1, buf.size());
    SDL_RWclose(rw);
    buf.resize(got);
    return decode(buf.data(), buf.size(), path);
}

bool BitmapData::encodePng(std::vector<std::uint8_t>& out) const {
    out.clear();
    if (w_ == 0 || h_ == 0) {
        logError("cannot encode an empty bitmap as PNG");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    for (int y = 0; y < h_; ++y) {
        auto* d =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w_; ++x) d[x] = px::unpremul(row(y)[x]);
    }
    // Grow a memory buffer as the encoder writes.
    std::vector<std::uint8_t> buf(std::size_t(w_) * h_ * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), int(buf.size()));
    // The 0 keeps the stream open, since its position after saving gives the length of the PNG.
    bool ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    std::size_t len = ok ? std::size_t(SDL_RWtell(rw)) : 0;
    if (rw) SDL_RWclose(rw);
    SDL_FreeSurface(s);
    if (!ok) {
        logError(std::string("PNG encoding failed: ") + IMG_GetError());
        return false;
    }
    buf.resize(len);
    out = std::move(buf);
    return true;
}

bool BitmapData::savePng(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    if (!encodePng(bytes)) return false;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "wb");
    if (!rw) {
        logError("cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    bool ok = SDL_RWwrite(rw, bytes.data(), 1, bytes.size()) == bytes.size();
    // The close stands first so that it runs even after a failed write; it can itself report data
    // that did not reach the file.
    ok = SDL_RWclose(rw) == 0 && ok;
    if (!ok) logError("cannot write " + path);
    return ok;
}

std::uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return px::unpremul(row(y)[x]);
}

void BitmapData::setPixel(int x, int y, std::uint32_t rgb) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    // The old alpha is kept, so on a fully transparent pixel the new colour is lost: premultiplied
    // by 0, it is stored as 0.
    std::uint32_t a = getPixel32(x, y) & 0xFF000000;
    setPixel32(x, y, a | (rgb & 0xFFFFFF));
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    if (!transparent_) argb |= 0xFF000000;
    row(y)[x] = px::premul(argb);
    changed(x, y, x + 1, y + 1);
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    IntRect box = IntRect::around(r).intersect({0, 0, w_, h_});
    if (box.empty()) return;
    if (!transparent_) argb |= 0xFF000000;
    std::uint32_t p = px::premul(argb);
    for (int y = box.y0; y < box.y1; ++y) std::fill(row(y) + box.x0, row(y) + box.x1, p);
    changed(box.x0, box.y0, box.x1, box.y1);
}

void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                            bool mergeAlpha) {
    IntRect s = IntRect::around(srcRect).intersect({0, 0, src.w_, src.h_});
    if (s.empty()) return;
    // What clipping cuts from the source's left or top moves the destination by the same amount:
    // with srcRect.x -3 and dest.x 5, s.x0 is 0 and dx is 5 + 3 = 8.
    int dx = int(std::floor(dest.x)) + (s.x0 - int(std::floor(srcRect.x)));
    int dy = int(std::floor(dest.y)) + (s.y0 - int(std::floor(srcRect.y)));
    IntRect d = IntRect{dx, dy, dx + (s.x1 - s.x0), dy + (s.y1 - s.y0)}.intersect({0, 0, w_, h_});
    if (d.empty()) return;
    // Rows may overlap when copying within one bitmap.
    std::vector<std::uint32_t> tmp;
    for (int y = d.y0; y < d.y1; ++y) {
        // When the destination is clipped instead, the source start moves along: dx -2 gives d.x0
        // 0, so reading begins 2 pixels further right.
        const std::uint32_t* sp = src.row(s.y0 + (y - dy)) + s.x0 + (d.x0 - dx);
        std::uint32_t* dp = row(y) + d.x0;
        int n = d.x1 - d.x0;
        if (&src == this) {
            tmp.assign(sp, sp + n);
            sp = tmp.data();
        }
        if (mergeAlpha) {
            for (int i = 0; i < n; ++i) px::blendInto(dp[i], sp[i]);
        } else {
            std::memcpy(dp, sp, std::size_t(n) * 4);
        }
        // The premultiplied colour is left as it is, so half-transparent red 0x80800000 copied
        // without merging becomes 0xFF800000, as if laid over black.
        if (!transparent_)
            for (int i = 0; i < n; ++i) dp[i] |= 0xFF000000;
    }
    changed(d.x0, d.y0, d.x1, d.y1);
}

void BitmapData::draw(DisplayObject& source, const Matrix& matrix, const ColorTransform* ct,
                      const Rectangle* clip, bool smoothing) {
    (void)smoothing;
    Canvas canvas(*this);
    if (clip) canvas.setClip(IntRect::around(*clip));
    Renderer::drawInto(canvas, source, matrix, ct ? *ct : ColorTransform());
    if (!transparent_)
        for (auto& p : writable()) p |= 0xFF000000;
    touch();
}

void BitmapData::draw(const BitmapData& source, const Matrix& matrix, const ColorTransform* ct,
                      const Rectangle* clip, bool smoothing) {
    if (&source == this) {
        // Drawing from the pixels being written would feed results back in. The copy shares the
        // buffer until this bitmap is written, and its different address ends the recursion.
        BitmapData copy = source;
        draw(copy, matrix, ct, clip, smoothing);
        return;
    }
    Canvas canvas(*this);
    if (clip) canvas.setClip(IntRect::around(*clip));
    canvas.drawImage(source, source.rect(), matrix, ct ? *ct : ColorTransform(), smoothing);
    touch();
}

Rectangle BitmapData::getColorBoundsRect(std::uint32_t mask, std::uint32_t color,
                                         bool findColor) const {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y) {
        const std::uint32_t* r = row(y);
        for (int x = 0; x < w_; ++x) {
            // Both sides are masked, and comparing with findColor flips the test. opaqueBounds()
            // passes mask 0xFF000000, color 0 and false, so alpha 0x80 differs from 0 and counts.
            bool match = ((px::unpremul(r[x]) & mask) == (color & mask)) == findColor;
            if (!match) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) return {};
    return {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

std::shared_ptr<BitmapData> BitmapData::clone() const {
    decodeNow();
    auto c = std::make_shared<BitmapData>(*this);
    c->version_ = 1;
    c->knownFrom_ = 1;
    return c;
}

void BitmapData::assign(const BitmapData& other) {
    if (&other == this) return;
    other.decodeNow();
    // other is decoded first so that its px_ is set. A kept source_ would make the next writable()
    // replace the assigned pixels with the source's.
    if (source_) {
        source_->detach(this);
        source_.reset();
    }
    w_ = other.w_;
    h_ = other.h_;
    transparent_ = other.transparent_;
    // Shared until either writes.
    px_ = other.px_;
    touch();
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    IntRect box = IntRect::around(r).intersect({0, 0, w_, h_});
    if (box.empty() || ct.isIdentity()) return;
    px::CT c(ct);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            std::uint32_t& p = row(y)[x];
            p = c.apply(p);
            if (!transparent_) p |= 0xFF000000;
        }
    touch();
}

void BitmapData::multiplyAlpha(double factor) {
    // Rounded to 0..255: 0.5 becomes 128. A factor just below 1, such as 0.999, rounds to 255 and
    // leaves pixels and version as they were.
    std::uint32_t a = std::uint32_t(std::clamp(std::lround(factor * 255), 0L, 255L));
    if (a == 255) return;
    for (auto& p : writable()) p = px::scale(p, a);
    touch();
}

void BitmapData::applyFilter(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                             const BitmapFilter& filter) {
    IntRect s = IntRect::around(srcRect).intersect({0, 0, src.w_, src.h_});
    if (s.empty()) return;
    // A copy of the region, so src may be this bitmap and the fill below cannot erase the filter's
    // input.
    BitmapData region(s.x1 - s.x0, s.y1 - s.y0, true, 0);
    region.copyPixels(src, {double(s.x0), double(s.y0), double(region.w_), double(region.h_)},
                      {0, 0});
    int ox = 0, oy = 0;
    // ox and oy place the output's corner relative to the region. Growth of 4 pixels to the left
    // and top means -4 for both, so keep starts at 4,4 and the region's corner lands on dest.
    auto out = filter.apply(region, ox, oy);
    // The filtered result keeps the source's placement; growth beyond the region is cut.
    Rectangle keep(-ox, -oy, region.w_, region.h_);
    // Clears the target first, since the copy writes only where out has pixels. On an opaque
    // bitmap the 0 becomes black.
    fillRect({dest.x, dest.y, double(region.w_), double(region.h_)}, 0);
    copyPixels(*out, keep, dest, false);
}

std::uint32_t BitmapData::premultiply(std::uint32_t argb) { return px::premul(argb); }
std::uint32_t BitmapData::unpremultiply(std::uint32_t pm) { return px::unpremul(pm); }

}  // namespace rt
