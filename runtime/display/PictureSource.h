#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"

namespace rt {

// The encoded bytes of one picture and, while it is decoded, its pixels:
// one for all deferred bitmaps made from equal bytes, so identical
// pictures are decoded once. A bitmap writes only into pixels of its own
// (it leaves its source then), so the pixels held here are always what the
// bytes decode to, and can be given back and decoded again unseen.
//
// Given back, between frames: the decoded pixels beyond a budget that no
// bitmap has used (drawn or read) for a while, least recently used first.
class PictureSource : public std::enable_shared_from_this<PictureSource> {
public:
    using Bytes = std::vector<std::uint8_t>;

    // The decoded pixels kept beyond those in use: about one scene's drawn
    // pictures (3 to 4.5 MB) and a full-stage menu picture (2.4 MB). More
    // only adds to what a long game holds, scene after scene, while a menu
    // picture decodes again in about 10 ms, inside one frame.
    static constexpr std::size_t kDefaultBudget = std::size_t(8) << 20;
    // How long a picture stays decoded after its last use at least, in loop
    // turns (2 s at 30 fps): what a screen shows is never given back, nor
    // what it showed a moment ago.
    static constexpr std::uint64_t kDefaultIdleTurns = 60;
    // Turns between two looks at which pictures are in use; a use is seen
    // this late at most.
    static constexpr std::uint64_t kTrimEvery = 30;

    // The source of these bytes: one already made from equal bytes, or a new
    // one. Nothing, with an error naming `what`, when the header is not one
    // decode() would accept.
    static std::shared_ptr<PictureSource> of(std::shared_ptr<const Bytes> bytes,
                                             const std::string& what);

    PictureSource(std::shared_ptr<const Bytes> bytes, std::string what, std::size_t hash, int w,
                  int h, bool transparent);
    ~PictureSource();
    PictureSource(const PictureSource&) = delete;
    PictureSource& operator=(const PictureSource&) = delete;

    int width() const { return w_; }
    int height() const { return h_; }
    bool transparent() const { return transparent_; }
    const std::string& what() const { return what_; }
    const std::shared_ptr<const Bytes>& bytes() const { return bytes_; }
    bool decoded() const { return pixels_ != nullptr; }
    // Decoded fully opaque (false until decoded).
    bool opaque() const { return opaque_; }
    // The pixels, decoded first when they are not; counts as a use.
    const std::shared_ptr<PixelBuffer>& pixels();
    // A use without the pixels (the renderer meets a bitmap showing it).
    void noteUse();
    // Gives the decoded pixels back; the bitmaps decode them again when next
    // used. Call only between frames.
    void release();

    // The bitmaps made from this source and not written since.
    void attach(BitmapData* bitmap) { users_.push_back(bitmap); }
    void detach(BitmapData* bitmap);

    // The whole store.
    static void setBudget(std::size_t bytes);
    static std::size_t budget();
    static void setIdleTurns(std::uint64_t turns);
    // Bytes of decoded pixels held by all sources.
    static std::size_t decodedBytes();
    // The safe point at the end of each loop turn: counts turns, keeps to
    // the budget and, every kTrimEvery, makes every bitmap's next use seen.
    static void endOfTurn();
    // Gives back, least recently used first, the pixels unused for the idle
    // turns while more than the budget is decoded.
    static void trim();
    // Turns counted so far.
    static std::uint64_t turn();

private:
    std::shared_ptr<const Bytes> bytes_;
    std::string what_;
    std::size_t hash_;
    int w_, h_;
    bool transparent_;
    bool opaque_ = false;
    bool failed_ = false;
    std::uint64_t lastUse_ = 0;
    std::shared_ptr<PixelBuffer> pixels_;
    std::vector<BitmapData*> users_;

    void decode();
    void forget();
};

}  // namespace rt
