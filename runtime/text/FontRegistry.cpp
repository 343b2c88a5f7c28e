/*
 * Turns a font name, size and style into an opened SDL_ttf face, and a face plus a character into
 * a coverage bitmap. The constructor scans the font folders into files_ before it registers the
 * built-in names, because registering looks files up there. Opened faces and drawn glyphs stay in
 * maps until the registry is destroyed, so callers may keep the pointers they get.
 */
#include "runtime/text/FontRegistry.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "runtime/core/Log.h"

namespace rt {
namespace {

constexpr const char* kFallback = "DejaVu Sans";

// The user's folder comes first because indexFonts keeps the first file of a name. Empty parts of
// the list are skipped: "/a::/b" gives /a/fonts and /b/fonts.
std::vector<std::string> fontDirs() {
    std::vector<std::string> dirs;
    const char* home = std::getenv("XDG_DATA_HOME");
    const char* user = std::getenv("HOME");
    if (home && *home) dirs.push_back(std::string(home) + "/fonts");
    else if (user && *user) dirs.push_back(std::string(user) + "/.local/share/fonts");
    const char* data = std::getenv("XDG_DATA_DIRS");
    std::string list = data && *data ? data : "/usr/local/share:/usr/share";
    std::stringstream ss(list);
    std::string d;
    while (std::getline(ss, d, ':'))
        if (!d.empty()) dirs.push_back(d + "/fonts");
    return dirs;
}

}  // namespace

FontRegistry& FontRegistry::instance() {
    static FontRegistry* r = new FontRegistry;  // faces stay open for the process
    return *r;
}

FontRegistry::FontRegistry() {
    ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ttfReady_) logError(std::string("font engine failed to start: ") + TTF_GetError());
    indexFonts();
    // The bold file also stands in for bold italic; face() sees that the path equals the bold one
    // and slants it.
    registerFont("Trajan Pro", "EBGaramond12-Regular.otf", "EBGaramond12-Bold.otf", "EBGaramond12-Italic.otf",
                 "EBGaramond12-Bold.otf");
    registerFont("Arial", "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                 "LiberationSans-BoldItalic.ttf");
    registerFont(kFallback, "DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                 "DejaVuSans-BoldOblique.ttf");
}

FontRegistry::~FontRegistry() {
    for (auto& [k, f] : open_)
        if (f.font) TTF_CloseFont(f.font);
}

void FontRegistry::indexFonts() {
    namespace fs = std::filesystem;
    for (auto& dir : fontDirs()) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        // The error_code overloads report a failure in ec instead of throwing, so an error ends
        // the scan of this folder and the next one is still read.
        for (auto it = fs::recursive_directory_iterator(dir, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (ec) break;
            if (!it->is_regular_file(ec)) continue;
            std::string name = it->path().filename().string();
            files_.emplace(name, it->path().string());  // the first folder wins
        }
    }
}

std::string FontRegistry::findFile(const std::string& fileName) const {
    if (fileName.empty()) return "";
    if (fileName.find('/') != std::string::npos) return fileName;
    auto it = files_.find(fileName);
    return it == files_.end() ? "" : it->second;
}

// Only the regular file is required. A missing style stays empty and resolve() answers with the
// regular file; a missing regular file leaves faces_ untouched, so an earlier registration of the
// name survives.
void FontRegistry::registerFont(const std::string& name, const std::string& regular, const std::string& bold,
                                const std::string& italic, const std::string& boldItalic) {
    Family f{findFile(regular), findFile(bold), findFile(italic), findFile(boldItalic)};
    if (f.regular.empty()) {
        logWarn("font '" + name + "': file " + regular + " not found; the fallback is used");
        return;
    }
    faces_[name] = f;
}

std::string FontRegistry::resolve(const std::string& name, bool bold, bool italic) const {
    auto it = faces_.find(name);
    if (it == faces_.end()) it = faces_.find(kFallback);
    if (it == faces_.end()) return "";
    const Family& f = it->second;
    if (bold && italic && !f.boldItalic.empty()) return f.boldItalic;
    if (bold && !italic && !f.bold.empty()) return f.bold;
    if (italic && !bold && !f.italic.empty()) return f.italic;
    return f.regular;
}

const FontRegistry::Face* FontRegistry::face(const std::string& name, int size, bool bold, bool italic) {
    if (!ttfReady_) return nullptr;
    size = std::clamp(size, 1, 512);
    std::string path = resolve(name, bold, italic);
    if (path.empty()) return nullptr;
    // Bold is 1 and italic 2, so bold italic is 3. The style belongs in the key because one file
    // can be opened both plain and with synthesised styles, which are set on the TTF_Font itself.
    int style = (bold ? 1 : 0) | (italic ? 2 : 0);
    auto key = std::make_tuple(path, size, style);
    auto it = open_.find(key);
    // A failed open is cached too, with a null font, so it is logged once and not tried again.
    if (it != open_.end()) return it->second.font ? &it->second : nullptr;
    Face f;
    f.font = TTF_OpenFont(path.c_str(), size);
    if (!f.font) {
        logError("cannot open font " + path + ": " + TTF_GetError());
    } else {
        // Styles the family has no file for are synthesised.
        auto fam = faces_.find(name);
        int synth = 0;
        if (fam != faces_.end()) {
            // Bold italic on a family with only a regular file gets both flags; when the bold file
            // was chosen it gets only the slant.
            if (bold && path == fam->second.regular) synth |= TTF_STYLE_BOLD;
            if (italic && (path == fam->second.regular || path == fam->second.bold)) synth |= TTF_STYLE_ITALIC;
        }
        TTF_SetFontStyle(f.font, synth);
        TTF_SetFontHinting(f.font, TTF_HINTING_LIGHT);
        f.ascent = TTF_FontAscent(f.font);
        // SDL_ttf gives the descent as a negative number: ascent 15 and descent -4 become 15 and
        // 4, height 19.
        f.descent = -TTF_FontDescent(f.font);
        f.height = f.ascent + f.descent;
    }
    auto& slot = open_[key] = f;
    return slot.font ? &slot : nullptr;
}

// The font pointer already stands for file, size and style. A character that cannot be drawn is
// stored with an empty bitmap, so the result is never null.
const Glyph* FontRegistry::glyph(const Face& face, char32_t ch) {
    auto key = std::make_pair(face.font, ch);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;
    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    if (TTF_GlyphMetrics32(face.font, Uint32(ch), &minx, &maxx, &miny, &maxy, &adv) == 0) g.advance = adv;
    if (ch != U' ' && ch != U'\t') {
        // Drawn in white because only the alpha is kept; the text colour is applied when a field
        // is painted.
        SDL_Surface* s = TTF_RenderGlyph32_Blended(face.font, Uint32(ch), SDL_Color{255, 255, 255, 255});
        if (s) {
            SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            if (c) {
                g.width = c->w;
                g.height = c->h;
                g.offsetX = minx < 0 ? minx : 0;
                g.alpha.resize(std::size_t(c->w) * c->h);
                for (int y = 0; y < c->h; ++y) {
                    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
                    for (int x = 0; x < c->w; ++x) g.alpha[std::size_t(y) * c->w + x] = Uint8(row[x] >> 24);
                }
                SDL_FreeSurface(c);
            }
        }
    }
    return &(glyphs_[key] = std::move(g));
}

double FontRegistry::kerning(const Face& face, char32_t prev, char32_t ch) {
    if (!prev) return 0;
    return TTF_GetFontKerningSizeGlyphs32(face.font, Uint32(prev), Uint32(ch));
}

}  // namespace rt
