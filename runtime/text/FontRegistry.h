#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace rt {

// A glyph's coverage, as drawn at the pen position (x from the pen, y from the line top).
struct Glyph {
    int width = 0, height = 0;
    int offsetX = 0;
    double advance = 0;
    std::vector<std::uint8_t> alpha;
};

// Maps font names used by content to font files found in the system's font
// folders, and caches opened faces and drawn glyphs. "Trajan Pro" is EB
// Garamond, "Arial" Liberation Sans; unknown names fall back to DejaVu Sans.
class FontRegistry {
public:
    static FontRegistry& instance();

    // File names are looked up in the font folders ($XDG_DATA_HOME/fonts,
    // $XDG_DATA_DIRS/fonts); a path with a "/" is used as it is.
    void registerFont(const std::string& name, const std::string& regular, const std::string& bold = "",
                      const std::string& italic = "", const std::string& boldItalic = "");
    bool has(const std::string& name) const { return faces_.count(name) > 0; }
    // The file for a name and style; empty when no font can be found at all.
    std::string resolve(const std::string& name, bool bold, bool italic) const;

    struct Face {
        TTF_Font* font = nullptr;
        int ascent = 0, descent = 0, height = 0;
    };
    // An opened face at a pixel size (style synthesised when the family lacks it).
    const Face* face(const std::string& name, int size, bool bold, bool italic);
    const Glyph* glyph(const Face& face, char32_t ch);
    double kerning(const Face& face, char32_t prev, char32_t ch);

    ~FontRegistry();

private:
    FontRegistry();
    struct Family {
        std::string regular, bold, italic, boldItalic;
    };
    std::map<std::string, Family> faces_;
    std::map<std::tuple<std::string, int, int>, Face> open_;
    std::map<std::pair<TTF_Font*, char32_t>, Glyph> glyphs_;
    std::map<std::string, std::string> files_;  // file name -> path
    bool ttfReady_ = false;
    std::string findFile(const std::string& fileName) const;
    void indexFonts();
};

}  // namespace rt
