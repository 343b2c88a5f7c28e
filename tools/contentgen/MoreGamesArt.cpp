/*
 * Lays out a page of game cards as a single picture, either landscape or portrait. picture()
 * paints the backdrop and sparkles, works out a grid and hands each cell to card(), which draws
 * the emblem and passes the name to centredText(). The cards and the list from glyphs() come from
 * the same table, so a new entry's emoji is listed automatically, but the grid in picture() has to
 * be changed by hand.
 */
#include "MoreGamesArt.h"

#include <algorithm>
#include <cmath>

#include "MenuArtist.h"

namespace tools {

namespace {

struct Game {
    uint32_t glyph;
    const char* name;
    uint32_t tint;
};

// The maker's catalogue, as the picture shows it.
const Game kGames[] = {
    {0x1F3EE, "Lantern Quay", 0x8a3a3a},
    {0x26F5, "Tillerbay", 0x2a5a8a},
    {0x1F33B, "Sunfield", 0x8a7a2a},
    {0x1F4DA, "Inkwell", 0x4a3a7a},
};

}  // namespace

// Starts with the sparkle that picture() scatters over the backdrop, which belongs to no game,
// then adds one glyph for each table entry.
std::vector<uint32_t> MoreGamesArt::glyphs() {
    std::vector<uint32_t> out{0x2728};
    for (const Game& g : kGames) out.push_back(g.glyph);
    return out;
}

void MoreGamesArt::centredText(Image& img, const TextFont& font, const char* text, double cx,
                               double cy, double scale, Rgba colour) const {
    Image t = font.render(text, colour);
    if (t.empty()) return;
    // Text at scale 1 skips the resampling. Otherwise each side is held to at least one pixel, so
    // a small scale cannot round it down to zero.
    if (scale != 1)
        t = t.scaledTo(std::max(1, int(t.width() * scale)), std::max(1, int(t.height() * scale)));
    const int x = int(cx - t.width() / 2.0), y = int(cy - t.height() / 2.0);
    img.drawAt(t.silhouette(rgb(0x000000)), x + 2, y + 3, 0.45f);
    img.drawAt(t, x, y);
}

void MoreGamesArt::card(Image& img, double x0, double y0, double x1, double y1, uint32_t glyph,
                        const char* name, uint32_t tint) const {
    img.fillPolygon(roundedRect(x0 + 5, y0 + 7, x1 + 5, y1 + 7, 22), rgb(0x000000, 0.35f));
    img.fillPolygon(roundedRect(x0, y0, x1, y1, 22), rgb(0xf6ead0));
    img.fillPolygon(roundedRect(x0 + 8, y0 + 8, x1 - 8, y1 - 52, 16), rgb(tint));
    // The emblem takes 62 percent of the shorter free side, with 60 rows kept back for the name
    // and margins. A landscape card of 220 by 360 gives 136.4, a scale of about 1.
    const double cx = (x0 + x1) / 2, art = std::min(x1 - x0, y1 - y0 - 60) * 0.62;
    img.glow(cx, (y0 + y1 - 44) / 2, art * 0.7, rgb(0xffe8a8, 0.5f));
    DrawOp op;
    op.cx = cx;
    // The middle of the tinted field, which runs from y0 + 8 to y1 - 52, rather than of the whole
    // card.
    op.cy = (y0 + y1 - 44) / 2;
    op.scale = art / 136.0;
    img.drawMip(emoji_.mips(glyph), op);
    centredText(img, caption_, name, cx, y1 - 28, 0.9, rgb(0x3a2a1a));
}

Image MoreGamesArt::picture(bool landscape) const {
    const int w = landscape ? 1024 : 600, h = landscape ? 600 : 1024;
    Image img(w, h);
    img.verticalGradient(rgb(0x2a2350), rgb(0x6a4a8a), 0, h);
    img.noiseShade(40, 0.08f, 17);
    for (int i = 0; i < 9; ++i) {
        DrawOp op;
        // Remainders scatter the sparkles without random numbers, so the pattern is fixed for each
        // orientation. Vertically they stay in about the top quarter.
        op.cx = (i * 131 + 40) % w;
        op.cy = (i * 89 + 30) % (h / 4) + 10;
        op.scale = (18 + i % 3 * 8) / 136.0;
        op.alpha = 0.7f;
        img.drawMip(emoji_.mips(0x2728), op);
    }
    const double titleY = landscape ? 70 : 110;
    centredText(img, title_, "More Games", w / 2.0, titleY, landscape ? 0.9 : 0.8, rgb(0xffe8a8));

    const int cols = landscape ? 4 : 2, rows = landscape ? 1 : 2;
    const double top = landscape ? 140 : 220, bottom = landscape ? 500 : 880;
    const double margin = landscape ? 36 : 40, gap = landscape ? 24 : 30;
    // What is left after margins and gaps, shared among the columns: (1024 - 72 - 72) / 4 = 220 in
    // landscape, (600 - 80 - 30) / 2 = 245 in portrait.
    const double cw = (w - 2 * margin - (cols - 1) * gap) / cols;
    const double ch = (bottom - top - (rows - 1) * gap) / rows;
    // Counts through the table row by row without a bounds check, so cols * rows must not exceed
    // its length. Both layouts give 4.
    int i = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c, ++i) {
            const Game& g = kGames[i];
            const double x0 = margin + c * (cw + gap), y0 = top + r * (ch + gap);
            card(img, x0, y0, x0 + cw, y0 + ch, g.glyph, g.name, g.tint);
        }
    centredText(img, caption_, "Tap anywhere to return to the game", w / 2.0, landscape ? 550 : 950,
                0.8, rgb(0xffffff));
    img.vignette(0.35f);
    return img;
}

}  // namespace tools
