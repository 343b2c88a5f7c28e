#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Image.h"

namespace tools {

// Colour emoji pictures from the bitmap strike of a colour font, read with
// FreeType's colour loading. Glyphs are loaded up front; lookups are then
// read-only and safe from several threads.
class EmojiFont {
public:
    explicit EmojiFont(const std::string& path);
    ~EmojiFont();
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;

    bool ok() const { return face_ != nullptr; }
    // Loads the glyph and its mip chain; false when the font lacks it.
    bool load(uint32_t codepoint);
    const std::vector<Image>& mips(uint32_t codepoint) const;

private:
    void* library_ = nullptr;
    void* face_ = nullptr;
    std::map<uint32_t, std::vector<Image>> cache_;
    std::vector<Image> none_;
};

}  // namespace tools
