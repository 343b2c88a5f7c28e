#pragma once
#include <cstdint>
#include <vector>

#include "EmojiFont.h"
#include "Image.h"
#include "TextFont.h"

namespace tools {

// The local more-games page a build without remote content shows: the
// maker's catalogue as one picture, landscape (1024 x 600) or portrait
// (600 x 1024).
class MoreGamesArt {
public:
    MoreGamesArt(const EmojiFont& emoji, const TextFont& title, const TextFont& caption)
        : emoji_(emoji), title_(title), caption_(caption) {}

    // The emoji the pictures draw, to be loaded before picture().
    static std::vector<uint32_t> glyphs();
    Image picture(bool landscape) const;

private:
    const EmojiFont& emoji_;
    const TextFont& title_;
    const TextFont& caption_;
    void card(Image& img, double x0, double y0, double x1, double y1, uint32_t glyph,
              const char* name, uint32_t tint) const;
    void centredText(Image& img, const TextFont& font, const char* text, double cx, double cy,
                     double scale, Rgba colour) const;
};

}  // namespace tools
