/*
 * Loads colour bitmap glyphs through FreeType and keeps each as a chain of ever smaller images.
 * The constructor opens the library and the face, load fills the cache for one code point, and
 * mips just looks it up. Load each code point before asking for it, as mips returns an empty
 * vector for the rest.
 */
#include "EmojiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace tools {

EmojiFont::EmojiFont(const std::string& path) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return;
    library_ = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "contentgen: cannot open emoji font %s\n", path.c_str());
        return;
    }
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
    face_ = face;
}

EmojiFont::~EmojiFont() {
    // The face goes first, because closing the library also destroys the faces it still owns.
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool EmojiFont::load(uint32_t cp) {
    if (cache_.count(cp)) return true;
    if (!face_) return false;
    FT_Face face = static_cast<FT_Face>(face_);
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Index 0 is FreeType's answer for a character the font lacks.
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_BGRA || bm.width == 0) return false;
    Image img(static_cast<int>(bm.width), static_cast<int>(bm.rows));
    for (unsigned y = 0; y < bm.rows; ++y) {
        const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
        for (unsigned x = 0; x < bm.width; ++x) {
            const unsigned char* p = row + x * 4;  // premultiplied BGRA
            img.at(static_cast<int>(x), static_cast<int>(y)) = {p[2] / 255.f, p[1] / 255.f,
                                                                p[0] / 255.f, p[3] / 255.f};
        }
    }
    std::vector<Image> chain;
    // Halves until the width is at most 8: 136 gives 68, 34, 17 and 8, five images in all.
    chain.push_back(img);
    while (chain.back().width() > 8) chain.push_back(chain.back().halved());
    cache_[cp] = std::move(chain);
    return true;
}

const std::vector<Image>& EmojiFont::mips(uint32_t cp) const {
    auto it = cache_.find(cp);
    return it == cache_.end() ? none_ : it->second;
}

}  // namespace tools
