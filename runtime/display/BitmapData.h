#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/ColorTransform.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"
#include "runtime/display/Rectangle.h"

namespace rt {

// Leaves new pixels unset, for buffers that are written whole at once.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

class DisplayObject;
class BitmapFilter;
class PictureSource;

// Premultiplied pixels, row after row; shared between bitmaps with the same
// pixels until one of them writes.
using PixelBuffer = std::vector<std::uint32_t, UnsetAllocator<std::uint32_t>>;

// Pixels on the CPU, stored premultiplied ARGB32 (0xAARRGGBB with colour
// channels already multiplied by alpha) so compositing is one multiply-add
// per channel. The public pixel accessors speak straight (unpremultiplied)
// ARGB, as image data is usually written. An opaque bitmap keeps alpha at 255.
//
// Every change bumps version(); views (Bitmap, cached textures) compare
// versions rather than re-reading pixels.
//
// A deferred picture (deferred()) holds its encoded bytes and is decoded
// when its pixels are first needed; its size and transparency come from
// the file's header. Until written, its decoded pixels belong to its
// source, shared by every picture made from the same bytes, and may be
// given back between frames and decoded again (see PictureSource). Pixel
// pointers stay valid until the end of the loop turn.
class BitmapData : public std::enable_shared_from_this<BitmapData> {
public:
    BitmapData(int width, int height, bool transparent = true,
               std::uint32_t fillColor = 0xFFFFFFFF);
    BitmapData(const BitmapData& other);
    BitmapData& operator=(const BitmapData&) = delete;
    ~BitmapData();
    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              std::uint32_t fillColor = 0xFFFFFFFF);
    // The largest side decode() accepts, read from the header before decoding.
    static constexpr int kMaxDecodedSide = 8192;
    // PNG or JPEG from bytes; none (with a logged error naming `what`) when
    // unreadable or when its header declares a side beyond kMaxDecodedSide.
    static std::shared_ptr<BitmapData> decode(const void* bytes, std::size_t size,
                                              const std::string& what = "image");
    // The size a PNG or JPEG header declares; false when the bytes are
    // neither or their header is cut short.
    static bool declaredSize(const void* bytes, std::size_t size, std::uint32_t& width,
                             std::uint32_t& height);
    // A PNG or JPEG decoded when its pixels are first used, from bytes held
    // by reference (never copied). Refused as decode() refuses a header.
    // Bitmaps made from equal bytes share the bytes and the decoded pixels
    // until one of them writes. Bytes that fail to decode later log the
    // error once and show transparent pixels of the declared size.
    static std::shared_ptr<BitmapData> deferred(
        std::shared_ptr<const std::vector<std::uint8_t>> bytes, const std::string& what = "image");
    // Decodes a deferred picture now rather than when it is first drawn.
    void decodeNow() const { (void)buffer(); }
    // Its pixels are held now (always, for a picture that is not deferred).
    bool isDecoded() const;
    // Made by deferred() and not written since: its pixels may be given back.
    bool isDeferred() const { return source_ != nullptr; }
    // A use that needs no pixels (the renderer meets a bitmap showing it):
    // keeps a deferred picture's pixels from being given back.
    void noteUse() const;
    static std::shared_ptr<BitmapData> loadFile(const std::string& path);
    // Straight ARGB32 (0xAARRGGBB) rows with the given stride in pixels.
    static std::shared_ptr<BitmapData> fromStraightArgb(int w, int h, const std::uint32_t* px,
                                                        int stride);

    bool encodePng(std::vector<std::uint8_t>& out) const;
    bool savePng(const std::string& path) const;

    int width() const { return w_; }
    int height() const { return h_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(w_), double(h_)}; }

    std::uint32_t getPixel(int x, int y) const;    // 0xRRGGBB
    std::uint32_t getPixel32(int x, int y) const;  // straight 0xAARRGGBB
    void setPixel(int x, int y, std::uint32_t rgb);
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rectangle& r, std::uint32_t argb);
    // Copies a region; with mergeAlpha the source is composited over the
    // destination instead of replacing it.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                    bool mergeAlpha = false);
    // Renders a display object (and its children) into the bitmap through
    // the stage's drawing path; the object's own transform is ignored.
    void draw(DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* ct = nullptr,
              const Rectangle* clip = nullptr, bool smoothing = false);
    // Draws another bitmap through a matrix.
    void draw(const BitmapData& source, const Matrix& matrix = {},
              const ColorTransform* ct = nullptr, const Rectangle* clip = nullptr,
              bool smoothing = false);
    // With findColor, the bounds of pixels where (pixel & mask) == color;
    // otherwise of pixels where it differs. Colours are straight ARGB.
    Rectangle getColorBoundsRect(std::uint32_t mask, std::uint32_t color,
                                 bool findColor = true) const;
    // Bounds of the pixels that are not fully transparent.
    Rectangle opaqueBounds() const { return getColorBoundsRect(0xFF000000, 0, false); }
    // A decoded picture every pixel of which was found fully opaque (with or
    // without an alpha channel in its file); false once its pixels change.
    bool decodedOpaque() const;
    std::shared_ptr<BitmapData> clone() const;
    void colorTransform(const Rectangle& r, const ColorTransform& ct);
    void applyFilter(const BitmapData& src, const Rectangle& srcRect, const Point& dest,
                     const BitmapFilter& filter);
    // Scales every pixel's alpha (and so its premultiplied colour).
    void multiplyAlpha(double factor);
    void clear(std::uint32_t argb = 0) { fillRect(rect(), argb); }
    // Replaces the pixels with another bitmap's (sizes may differ).
    void assign(const BitmapData& other);

    // Raw premultiplied pixels; call touch() after writing through them
    // (with the area written, when it is known, so less is redrawn).
    std::uint32_t* pixels() { return writable().data(); }
    const std::uint32_t* pixels() const { return buffer().data(); }
    std::uint32_t* row(int y) { return writable().data() + std::size_t(y) * w_; }
    const std::uint32_t* row(int y) const { return buffer().data() + std::size_t(y) * w_; }
    void touch() { changed(0, 0, w_, h_); }
    void touch(const Rectangle& area);
    std::uint64_t version() const { return version_; }
    // The area changed after version `since`: false when the changes since
    // then are too many to be told apart (take the whole bitmap then).
    bool changedSince(std::uint64_t since, Rectangle& area) const;

    static std::uint32_t premultiply(std::uint32_t argb);
    static std::uint32_t unpremultiply(std::uint32_t pm);

private:
    friend class PictureSource;
    struct Unfilled {};
    // Pixels the caller writes all of (a decode).
    BitmapData(Unfilled, int width, int height, bool transparent);
    BitmapData(std::shared_ptr<PictureSource> source);
    // The size a header declares, when it is one decode() accepts; else
    // false, with the reason logged naming `what`.
    static bool acceptedHeader(const void* bytes, std::size_t size, const std::string& what,
                               std::uint32_t& w, std::uint32_t& h);
    bool decodedOpaque_ = false;
    std::uint64_t decodedVersion_ = 0;
    int w_, h_;
    bool transparent_;
    // Every read and write of the pixels goes through these two: a
    // deferred picture is decoded first, and shared pixels are copied
    // before they are written.
    const PixelBuffer& buffer() const {
        if (px_) return *px_;
        return sourcePixels();
    }
    PixelBuffer& writable() {
        if (source_ || px_.use_count() != 1) ownPixels();
        return *px_;
    }
    const PixelBuffer& sourcePixels() const;
    void ownPixels();
    // The pixels; for a deferred picture not written since, its source's
    // while they are decoded and in use, else none.
    mutable std::shared_ptr<PixelBuffer> px_;
    std::shared_ptr<PictureSource> source_;
    std::uint64_t version_ = 1;
    // The areas of the last few changes, by version (version v at v % size).
    struct Change {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    static constexpr std::size_t kChanges = 8;
    std::array<Change, kChanges> changes_{};
    std::uint64_t knownFrom_ = 1;  // changes after this version are in changes_
    void changed(int x0, int y0, int x1, int y1);
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace rt
