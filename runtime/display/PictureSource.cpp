#include "runtime/display/PictureSource.h"

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "runtime/core/Log.h"
#include "runtime/core/LoopHook.h"

namespace rt {
namespace {

struct Store {
    // Sources by the hash of their bytes; equal hashes are told apart by the bytes.
    std::unordered_multimap<std::size_t, PictureSource*> byContent;
    std::vector<PictureSource*> decoded;
    std::size_t decodedBytes = 0;
    std::size_t budget = PictureSource::kDefaultBudget;
    std::uint64_t idleTurns = PictureSource::kDefaultIdleTurns;
    std::uint64_t turn = 0;
    LoopHook hook{Loop::Phase::TurnEnd, [] { PictureSource::endOfTurn(); }};
};

// Never destroyed: pictures may outlive every other static.
Store& store() {
    static Store* s = [] {
#ifdef M_MMAP_THRESHOLD
        // Pixels given back go back to the system: left to itself the
        // allocator raises this threshold as large blocks are freed, then
        // serves pixels from a heap that keeps every freed hole.
        ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
        return new Store;
    }();
    return *s;
}

std::uint32_t be32(const std::uint8_t* b) {
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// Whether a PNG may hold pixels that are not opaque: a colour type with
// alpha, a palette or grey levels (decoded through a palette), or a
// transparent colour (a tRNS chunk before the image data). Only plain RGB
// without one is opaque for certain.
bool pngTransparent(const std::uint8_t* b, std::size_t size) {
    constexpr std::size_t kColourType = 25, kFirstChunk = 33;
    if (size <= kColourType || b[kColourType] != 2) return true;
    for (std::size_t i = kFirstChunk; i + 8 <= size;) {
        const std::uint32_t length = be32(b + i);
        const std::string_view type(reinterpret_cast<const char*>(b + i + 4), 4);
        if (type == "tRNS") return true;
        if (type == "IDAT" || type == "IEND" || length > size - i - 8) return false;
        i += std::size_t(length) + 12;
    }
    return false;
}

}  // namespace

std::shared_ptr<PictureSource> PictureSource::of(std::shared_ptr<const Bytes> bytes,
                                                 const std::string& what) {
    std::uint32_t w = 0, h = 0;
    if (!BitmapData::acceptedHeader(bytes ? bytes->data() : nullptr, bytes ? bytes->size() : 0,
                                    what, w, h))
        return nullptr;
    const std::size_t hash = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    auto& s = store();
    for (auto [it, end] = s.byContent.equal_range(hash); it != end; ++it) {
        PictureSource* same = it->second;
        if (same->bytes_ != bytes && *same->bytes_ != *bytes) continue;
        if (auto live = same->weak_from_this().lock()) return live;
    }
    const bool png = (*bytes)[0] == 0x89;
    const bool transparent = png && pngTransparent(bytes->data(), bytes->size());
    auto made =
        std::make_shared<PictureSource>(std::move(bytes), what, hash, int(w), int(h), transparent);
    s.byContent.emplace(hash, made.get());
    return made;
}

PictureSource::PictureSource(std::shared_ptr<const Bytes> bytes, std::string what, std::size_t hash,
                             int w, int h, bool transparent)
    : bytes_(std::move(bytes)),
      what_(std::move(what)),
      hash_(hash),
      w_(w),
      h_(h),
      transparent_(transparent) {}

PictureSource::~PictureSource() {
    forget();
    auto& index = store().byContent;
    for (auto [it, end] = index.equal_range(hash_); it != end; ++it)
        if (it->second == this) {
            index.erase(it);
            break;
        }
}

const std::shared_ptr<PixelBuffer>& PictureSource::pixels() {
    noteUse();
    if (!pixels_) decode();
    return pixels_;
}

void PictureSource::noteUse() { lastUse_ = store().turn; }

void PictureSource::decode() {
    auto& s = store();
    s.hook.ensure();
    // The same bytes whose header gave this size, so a picture has it.
    if (auto picture = BitmapData::decode(bytes_->data(), bytes_->size(), what_)) {
        opaque_ = picture->decodedOpaque();
        pixels_ = std::move(picture->px_);
    } else {
        // Logged once: the transparent pixels stay, and nothing decodes again.
        failed_ = true;
        opaque_ = false;
        pixels_ = std::make_shared<PixelBuffer>(std::size_t(w_) * std::size_t(h_), 0u);
    }
    s.decoded.push_back(this);
    s.decodedBytes += pixels_->size() * sizeof(std::uint32_t);
}

void PictureSource::forget() {
    if (!pixels_) return;
    auto& s = store();
    s.decoded.erase(std::remove(s.decoded.begin(), s.decoded.end(), this), s.decoded.end());
    s.decodedBytes -= pixels_->size() * sizeof(std::uint32_t);
}

void PictureSource::release() {
    if (!pixels_) return;
    for (BitmapData* user : users_) user->px_.reset();
    forget();
    pixels_.reset();
}

void PictureSource::detach(BitmapData* bitmap) {
    users_.erase(std::remove(users_.begin(), users_.end(), bitmap), users_.end());
}

void PictureSource::setBudget(std::size_t bytes) { store().budget = bytes; }
std::size_t PictureSource::budget() { return store().budget; }
void PictureSource::setIdleTurns(std::uint64_t turns) { store().idleTurns = turns; }
std::size_t PictureSource::decodedBytes() { return store().decodedBytes; }
std::uint64_t PictureSource::turn() { return store().turn; }

void PictureSource::endOfTurn() {
    auto& s = store();
    ++s.turn;
    trim();
    // Bitmaps ask their source again on their next use, which marks it used.
    if (s.turn % kTrimEvery == 0)
        for (PictureSource* p : s.decoded)
            for (BitmapData* user : p->users_) user->px_.reset();
}

void PictureSource::trim() {
    auto& s = store();
    if (s.decodedBytes > s.budget) {
        std::vector<PictureSource*> idle;
        for (PictureSource* p : s.decoded)
            if (!p->failed_ && p->lastUse_ + s.idleTurns <= s.turn) idle.push_back(p);
        std::stable_sort(idle.begin(), idle.end(),
                         [](const PictureSource* a, const PictureSource* b) {
                             return a->lastUse_ < b->lastUse_;
                         });
        for (PictureSource* p : idle) {
            if (s.decodedBytes <= s.budget) break;
            p->release();
        }
    }
}

}  // namespace rt
