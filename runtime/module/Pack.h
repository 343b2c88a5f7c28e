#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

using Bytes = std::vector<std::uint8_t>;

// The container of every data module (asset packs, the splash, pickers,
// overlays). Layout, all integers little-endian:
//   "WMPK" u32 version
//   u32 length + root type name
//   u32 entry count, then per entry: u32 length + key, u8 kind,
//       u64 offset (from the first blob byte), u64 size
//   the blobs, in entry order
// A clip blob is: u32 fps (0: the module's own rate), u32 frame count,
// then per frame u32 size + the picture's bytes.
enum class AssetKind : std::uint8_t { Bitmap = 1, Sound = 2, Clip = 3, Data = 4 };

const char* assetKindName(AssetKind kind);
std::optional<AssetKind> assetKindFromName(std::string_view name);

struct PackEntry {
    std::string key;
    AssetKind kind = AssetKind::Data;
    Bytes bytes;
};

struct ClipData {
    std::uint32_t fps = 0;
    std::vector<Bytes> frames;
};

class Pack {
public:
    static constexpr std::uint32_t kVersion = 1;

    Pack() = default;
    Pack(std::string rootType, std::vector<PackEntry> entries)
        : rootType_(std::move(rootType)), entries_(std::move(entries)) {}

    // Nothing on a malformed container; error (when given) says why.
    static std::optional<Pack> parse(const Bytes& data, std::string* error = nullptr);
    Bytes serialize() const;

    const std::string& rootType() const { return rootType_; }
    const std::vector<PackEntry>& entries() const { return entries_; }
    // The two parallel lists a pack's root exposes: keys, and kinds + bytes.
    std::vector<std::string> assetNameArray() const;
    const std::vector<PackEntry>& assetDataArray() const { return entries_; }
    const PackEntry* find(std::string_view key) const;

    static Bytes encodeClip(const ClipData& clip);
    static std::optional<ClipData> decodeClip(const Bytes& blob);

private:
    std::string rootType_;
    std::vector<PackEntry> entries_;
};

}  // namespace rt
