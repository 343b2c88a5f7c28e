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

    // The budget of decoded pixels kept while unused. The game's menus
    // (a few full-stage pictures of 2.4 MB) and some recent scenes (3 to
    // 4.5 MB drawn each) fit, so going back to them rarely decodes again,
    // while a long game's memory stays flat.
    static constexpr std::size_t kDefaultBudget = std::size_t(24) << 20;
    // How long a picture stays decoded after its last use at least, in loop
    // turns (about 5 s at 30 fps), so that nothing in use is given back.
    static constexpr std::uint64_t kDefaultIdleTurns = 150;
    // Turns between two looks at the budget.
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
    // The safe point at the end of each loop turn: counts turns and, every
    // kTrimEvery, keeps to the budget.
    static void endOfTurn();
    // Keeps to the budget now, then makes every bitmap's next use seen.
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
