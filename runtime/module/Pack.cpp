/*
 * Turns a pack into bytes and back, and does the same for the frame lists inside clip blobs.
 * Parsing goes through Reader, whose reads return false instead of running past the end. The whole
 * manifest is read before any blob is copied, because blob offsets count from the point where the
 * manifest ends. serialize() lays the blobs back to back, while parse() accepts any offset and
 * size that stay within the file, even overlapping ones.
 */
#include "runtime/module/Pack.h"

#include <cstring>

namespace rt {
namespace {

constexpr char kMagic[4] = {'W', 'M', 'P', 'K'};

void putU32(Bytes& out, std::uint32_t v) {
    // Lowest byte first whatever the host's own order: 258 (0x102) is written as 02 01 00 00.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putU64(Bytes& out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void putText(Bytes& out, const std::string& s) {
    putU32(out, static_cast<std::uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Bounds-checked reading; every read past the end fails the whole parse.
class Reader {
public:
    explicit Reader(const Bytes& d) : d_(d) {}
    bool u8(std::uint8_t& v) {
        if (left() < 1) return false;
        v = d_[pos_++];
        return true;
    }
    bool u32(std::uint32_t& v) {
        if (left() < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(d_[pos_++]) << (8 * i);
        return true;
    }
    bool u64(std::uint64_t& v) {
        if (left() < 8) return false;
        v = 0;
        // Widened before the shift; a bare byte would be promoted to int, too narrow for shifts of
        // up to 56.
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(d_[pos_++]) << (8 * i);
        return true;
    }
    bool text(std::string& s) {
        std::uint32_t n = 0;
        // A failure here may leave the position past the length field, so callers give up on the
        // input and do not retry.
        if (!u32(n) || left() < n) return false;
        s.assign(reinterpret_cast<const char*>(d_.data()) + pos_, n);
        pos_ += n;
        return true;
    }
    bool bytes(std::size_t n, Bytes& out) {
        if (left() < n) return false;
        out.assign(d_.begin() + static_cast<std::ptrdiff_t>(pos_),
                   d_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return true;
    }
    std::size_t pos() const { return pos_; }
    // Cannot wrap below zero, since each read checks the bytes left before it moves pos_.
    std::size_t left() const { return d_.size() - pos_; }

private:
    // Held by reference, so the bytes must outlive the reader.
    const Bytes& d_;
    std::size_t pos_ = 0;
};

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

const char* assetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Bitmap:
            return "bitmap";
        case AssetKind::Sound:
            return "sound";
        case AssetKind::Clip:
            return "clip";
        case AssetKind::Data:
            return "data";
    }
    return "unknown";
}

std::optional<AssetKind> assetKindFromName(std::string_view name) {
    for (AssetKind k : {AssetKind::Bitmap, AssetKind::Sound, AssetKind::Clip, AssetKind::Data})
        if (name == assetKindName(k)) return k;
    return std::nullopt;
}

std::optional<Pack> Pack::parse(const Bytes& data, std::string* error) {
    Reader r(data);
    if (data.size() < 4 || std::memcmp(data.data(), kMagic, 4) != 0) {
        fail(error, "not a pack (bad magic)");
        return std::nullopt;
    }
    Bytes skip;
    r.bytes(4, skip);
    std::uint32_t version = 0;
    if (!r.u32(version)) return fail(error, "truncated header"), std::nullopt;
    if (version != kVersion) return fail(error, "unsupported pack version"), std::nullopt;
    Pack pack;
    std::uint32_t count = 0;
    if (!r.text(pack.rootType_) || !r.u32(count))
        return fail(error, "truncated header"), std::nullopt;
    struct Slot {
        std::uint64_t offset, size;
    };
    std::vector<Slot> slots;
    // Each manifest entry takes at least 21 bytes; a count beyond that is a lie.
    if (count > r.left() / 21) return fail(error, "entry count exceeds the file"), std::nullopt;
    // The 21 is 4 bytes of key length, 1 of kind and 8 each of offset and size, with an empty key.
    // With 210 bytes left at most 10 entries pass, so a false count cannot force a huge
    // reservation.
    pack.entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        PackEntry e;
        std::uint8_t kind = 0;
        Slot s{};
        if (!r.text(e.key) || !r.u8(kind) || !r.u64(s.offset) || !r.u64(s.size))
            return fail(error, "truncated manifest"), std::nullopt;
        // Checked before the cast, so e.kind is one of the named kinds; a new AssetKind needs this
        // bound raised as well.
        if (kind < 1 || kind > 4) return fail(error, "unknown asset kind"), std::nullopt;
        e.kind = static_cast<AssetKind>(kind);
        pack.entries_.push_back(std::move(e));
        slots.push_back(s);
    }
    const std::size_t base = r.pos();
    const std::uint64_t avail = data.size() - base;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Subtracts instead of adding offset and size, whose sum could overflow. With 100 bytes
        // available, offset 90 and size 20 fail as 20 > 10, while an empty blob at offset 100
        // passes.
        if (slots[i].offset > avail || slots[i].size > avail - slots[i].offset)
            return fail(error, "blob outside the file"), std::nullopt;
        auto from = data.begin() + static_cast<std::ptrdiff_t>(base + slots[i].offset);
        pack.entries_[i].bytes.assign(from, from + static_cast<std::ptrdiff_t>(slots[i].size));
    }
    return pack;
}

Bytes Pack::serialize() const {
    Bytes out(kMagic, kMagic + 4);
    putU32(out, kVersion);
    putText(out, rootType_);
    putU32(out, static_cast<std::uint32_t>(entries_.size()));
    // Running total of the sizes so far: blobs of 5, 0 and 7 bytes get offsets 0, 5 and 5.
    std::uint64_t offset = 0;
    for (const auto& e : entries_) {
        putText(out, e.key);
        out.push_back(static_cast<std::uint8_t>(e.kind));
        putU64(out, offset);
        putU64(out, e.bytes.size());
        offset += e.bytes.size();
    }
    // Must follow the same order as the manifest loop, or the offsets would point at the wrong
    // blobs.
    for (const auto& e : entries_) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
    return out;
}

std::vector<std::string> Pack::assetNameArray() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const auto& e : entries_) keys.push_back(e.key);
    return keys;
}

const PackEntry* Pack::find(std::string_view key) const {
    // With duplicate keys, which parse() does not refuse, the first entry wins. The pointer leads
    // into entries_ and is good only as long as this pack keeps them.
    for (const auto& e : entries_)
        if (e.key == key) return &e;
    return nullptr;
}

Bytes Pack::encodeClip(const ClipData& clip) {
    Bytes out;
    putU32(out, clip.fps);
    putU32(out, static_cast<std::uint32_t>(clip.frames.size()));
    for (const auto& f : clip.frames) {
        putU32(out, static_cast<std::uint32_t>(f.size()));
        out.insert(out.end(), f.begin(), f.end());
    }
    return out;
}

std::optional<ClipData> Pack::decodeClip(const Bytes& blob) {
    Reader r(blob);
    ClipData clip;
    std::uint32_t count = 0;
    // Each frame needs at least its 4-byte size, which bounds the count: 12 bytes left allow 3
    // frames at most. Bytes after the last frame are ignored.
    if (!r.u32(clip.fps) || !r.u32(count) || count > r.left() / 4) return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t n = 0;
        Bytes frame;
        if (!r.u32(n) || !r.bytes(n, frame)) return std::nullopt;
        clip.frames.push_back(std::move(frame));
    }
    return clip;
}

}  // namespace rt
