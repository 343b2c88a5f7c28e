/*
 * Paints each picture in code from gradients, polygons, glows and emoji, back to front, because
 * every call lands on top of what is already there. meadow() supplies the landscape under the
 * preloader and the menu screens; panel(), titleArt() and frame() go over it, with frame() last so
 * its border covers whatever reaches the edge. Shapes with a gradient inside come from two helper
 * pictures, a fill and a white mask whose alpha decides how much of the fill lands. Random layouts
 * come from seeded Rng objects, so one extra draw shifts every later one in that picture.
 */
#include "MenuArtist.h"

#include <algorithm>

#include "Fmath.h"
#include "Rng.h"

namespace tools {

using namespace fmath;

// Walks the outline clockwise on screen from the top edge of the top right corner, seven points to
// a corner, 28 in all. The straight sides need no points of their own, since they join the end of
// one arc to the start of the next. Keep r within half the shorter side, or the corner centres
// pass each other and the outline crosses itself.
std::vector<Pt> roundedRect(double x0, double y0, double x1, double y1, double r) {
    std::vector<Pt> p;
    const double cs[4][2] = {
        {x1 - r, y0 + r}, {x1 - r, y1 - r}, {x0 + r, y1 - r}, {x0 + r, y0 + r}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= 6; ++k) {
            // The angle starts pointing up, as y grows downward, and c + k/6 counts quarter turns.
            // Corner 0 runs from -90 to 0 degrees; corner 1 starts at 0, where corner 0 ended.
            double a = -kPi / 2 + (c + k / 6.0) * kPi / 2;
            p.push_back({cs[c][0] + r * cosD(a), cs[c][1] + r * sinD(a)});
        }
    return p;
}

void MenuArtist::emoji(Image& img, uint32_t cp, double cx, double cy, double size, double angle,
                       float bright) const {
    DrawOp op;
    op.cx = cx;
    op.cy = cy;
    // A size of 136 means scale 1, so the 54 used for the frame's leaves gives about 0.4. Other
    // code here that fills a DrawOp itself divides by the same 136.
    op.scale = size / 136.0;
    op.angle = angle;
    op.brightness = bright;
    img.drawMip(emoji_.mips(cp), op);
}

Image MenuArtist::meadow(int w, int h, uint32_t seed, float dusk) const {
    Image img(w, h);
    Rng rng(seed);
    Rgba skyTop = mix(rgb(0x6fa8dc), rgb(0x2a2350), dusk),
         skyLow = mix(rgb(0xfde2b8), rgb(0xe88a5a), dusk);
    // Horizon height in whole pixels: 1024 * 62 / 100 gives 634. The sky runs 60 rows past it, so
    // colour lies behind the dips in the ridges.
    int hy = h * 62 / 100;
    img.verticalGradient(skyTop, skyLow, 0, hy + 60);
    img.glow(w * 0.7, h * 0.36, w * 0.7, rgb(0xfff0c0, 0.5f));
    for (int c = 0; c < 6; ++c) {
        double cx = rng.range(-40, w + 40), cy = rng.range(h * 0.05, h * 0.4);
        for (int k = 0; k < 6; ++k)
            img.fillEllipse(cx + k * 24 - 60, cy - 8 * sinD(k * 0.9), rng.range(26, 42),
                            rng.range(12, 20), rgb(0xffffff, 0.4f));
    }
    // Four ridges from far to near, each base 55 rows lower and each colour a quarter step further
    // toward deep green. A ridge's trees are drawn before the next ridge, so nearer ground can
    // cover their feet.
    for (int k = 0; k < 4; ++k) {
        std::vector<Pt> ridge;
        double base = hy - 120 + k * 55;
        for (int x = -8; x <= w + 8; x += 6)
            ridge.push_back(
                {static_cast<double>(x), base - 90 * fbm(x / 180.0 + k * 2, k, seed + k, 4)});
        // The last two points drop to the bottom corners and close the ridge line into a filled
        // area. They sit 8 pixels outside the picture, as the ridge does, to keep the slanted side
        // edges out of view.
        ridge.push_back({w + 8.0, static_cast<double>(h)});
        ridge.push_back({-8.0, static_cast<double>(h)});
        img.fillPolygon(
            ridge, mix(mix(rgb(0xa9c9a0), rgb(0x3f7a3a), 0.25f * k), rgb(0x302850), dusk * 0.5f));
        // Distant ridges get more, smaller and hazier trees: five at size 70 with half sky tint on
        // the first ridge, two at size 160 with a tint of 0.14 on the last.
        for (int t = 0; t < 5 - k; ++t) {
            DrawOp op;
            op.cx = rng.range(0, w);
            op.cy = base - 40 - 25.0 * k;
            op.scale = (70 + 30.0 * k) / 136;
            op.tint = skyLow;
            op.tintAmount = 0.5f - 0.12f * k;
            op.brightness = 0.9f;
            img.drawMip(emoji_.mips(rng.chance(0.5) ? 0x1F333 : 0x1F332), op);
        }
    }
    img.noiseShade(60, 0.12f, seed + 3, hy - 40, h);
    static const uint32_t flowers[] = {0x1F33C, 0x1F337, 0x1F33B, 0x1F338,
                                       0x1F33F, 0x1F33E, 0x1F331};
    for (int i = 0; i < 120; ++i) {
        double t = rng.unit();
        // One random t sets depth, size and brightness together, so lower flowers are also larger
        // and brighter. The square root crowds them toward the bottom: t = 0.25 already lies
        // halfway down the field, at size 29 and brightness 0.85.
        double y = hy + (h - hy) * sqrtD(t);
        emoji(img, flowers[rng.below(7)], rng.range(-10, w + 10), y, 18 + 44 * t,
              rng.range(-0.4, 0.4), 0.8f + 0.2f * static_cast<float>(t));
    }
    // Wisps drifting over the meadow.
    for (int i = 0; i < 14; ++i) {
        double x = rng.range(20, w - 20), y = rng.range(h * 0.3, h * 0.9), r = rng.range(10, 26);
        img.glow(x, y, r * 2.4, rgb(0xfff3b0, 0.55f));
        img.fillEllipse(x, y, r * 0.25, r * 0.25, rgb(0xffffff, 0.9f));
    }
    img.vignette(0.45f);
    return img;
}

// Paints 14 pixels of wood along each edge and a 3 pixel gold line just inside it. The alpha
// reaches only these strips; the corner leaves and flowers are drawn at full strength whatever it
// is.
void MenuArtist::frame(Image& img, float alpha) const {
    int w = img.width(), h = img.height();
    Rgba wood = rgb(0x5a3a1e, alpha);
    img.fillRect(0, 0, w, 14, wood);
    img.fillRect(0, h - 14, w, h, wood);
    img.fillRect(0, 0, 14, h, wood);
    img.fillRect(w - 14, 0, w, h, wood);
    Rgba gold = rgb(0xd9b25a, alpha);
    img.fillRect(14, 14, w - 14, 17, gold);
    img.fillRect(14, h - 17, w - 14, h - 14, gold);
    img.fillRect(14, 14, 17, h - 14, gold);
    img.fillRect(w - 17, 14, w - 14, h - 14, gold);
    // The low bit of c picks left or right and the high bit top or bottom, so 0 to 3 run top left,
    // top right, bottom left, bottom right. Each leaf turns a further 90 degrees from a start of
    // 45.
    for (int c = 0; c < 4; ++c) {
        double x = c % 2 ? w - 34 : 34, y = c / 2 ? h - 34 : 34;
        emoji(img, 0x1F33F, x, y, 54, c * kPi / 2 + kPi / 4, 0.95f);
        emoji(img, 0x1F33C, x, y, 28, 0, 1);
    }
}

// Four stacked rounded rectangles: a shadow moved 4 right and 6 down, the gold edge, the cream
// face and a faint inner field. The radius shrinks with the inset, 26, 22, 16, to keep the borders
// even around the corners. Alpha scales all four, the shadow included.
void MenuArtist::panel(Image& img, double x0, double y0, double x1, double y1, float alpha) const {
    img.fillPolygon(roundedRect(x0 + 4, y0 + 6, x1 + 4, y1 + 6, 26), rgb(0x000000, 0.3f * alpha));
    img.fillPolygon(roundedRect(x0, y0, x1, y1, 26), rgb(0xc89a48, alpha));
    img.fillPolygon(roundedRect(x0 + 6, y0 + 6, x1 - 6, y1 - 6, 22), rgb(0xf6ead0, alpha * 0.92f));
    img.fillPolygon(roundedRect(x0 + 14, y0 + 14, x1 - 14, y1 - 14, 16),
                    rgb(0xe9d6ac, alpha * 0.35f));
}

// Centres the text across the picture and around cy, over two darker copies moved right and down
// for depth. Text that renders to nothing leaves the picture untouched, without the sparkles too.
void MenuArtist::titleArt(Image& img, const std::string& text, double cy) const {
    Image t = title_.render(text, rgb(0xffffff));
    if (t.empty()) return;
    int ox = (img.width() - t.width()) / 2, oy = static_cast<int>(cy - t.height() / 2.0);
    Image glow = t.silhouette(rgb(0x2a1a40));
    // The 20 pixel margin gives the blur room to spread beyond the letters. It is taken off again
    // when the pad is placed, so the shadow ends up 3 right and 5 down of the text.
    Image pad(t.width() + 40, t.height() + 40);
    pad.drawAt(glow, 20, 20);
    pad.boxBlur(6);
    img.drawAt(pad, ox - 20 + 3, oy - 20 + 5, 0.9f);
    img.drawAt(t.silhouette(rgb(0x6a3a10)), ox + 2, oy + 3);
    // Gold from light to deep, top to bottom.
    for (int y = 0; y < t.height(); ++y) {
        Rgba g = mix(rgb(0xfff4c0), rgb(0xd08a20), static_cast<float>(y) / t.height());
        for (int x = 0; x < t.width(); ++x) {
            // The letters were rendered white just to get their alpha. Pixels are premultiplied,
            // so the gold is multiplied by that alpha here; without it the soft letter edges would
            // come out too bright.
            Rgba& p = t.at(x, y);
            p = {g.r * p.a, g.g * p.a, g.b * p.a, p.a};
        }
    }
    img.drawAt(t, ox, oy);
    emoji(img, 0x2728, ox - 10, oy + 20, 44, 0, 1);
    emoji(img, 0x2728, ox + t.width() + 6, oy + t.height() - 20, 36, 0.3, 1);
}

Image MenuArtist::preloader() const {
    Image img = meadow(kStageWidth, kStageHeight, 11, 0.15f);
    titleArt(img, "Wispmeadow", 200);
    Image sub = caption_.render("a hidden-object journey", rgb(0xfff6e0));
    img.drawAt(sub.silhouette(rgb(0x000000)), (kStageWidth - sub.width()) / 2 + 2, 292);
    img.drawAt(sub, (kStageWidth - sub.width()) / 2, 290);
    // Only the dark slot is painted, 320 by 52 pixels; no bar is drawn into it here.
    img.fillPolygon(roundedRect(140, 956, 460, 1008, 16), rgb(0x1e1208, 0.55f));
    frame(img, 1);
    return img;
}

Image MenuArtist::interfacePanel() const {
    Image img(kStageWidth, kStageHeight);
    // Row 815 splits the picture into a dark upper part and a wooden strip of 209 rows below. The
    // grain, the seams and the gold rail all start from that row, so they have to move together
    // with it.
    img.verticalGradient(rgb(0x2a1a10), rgb(0x140c06), 0, 815);
    img.verticalGradient(rgb(0x7a5028), rgb(0x4a2e14), 815, kStageHeight);
    img.noiseShade(26, 0.35f, 77, 815, kStageHeight);
    for (int y = 830; y < kStageHeight; y += 22)
        img.fillRect(0, y, kStageWidth, y + 1, rgb(0x000000, 0.18f));
    img.fillRect(0, 815, kStageWidth, 823, rgb(0xd9b25a));
    img.fillRect(0, 823, kStageWidth, 826, rgb(0x3a2410));
    panel(img, 30, 838, 570, 1004, 1);
    // No guides on the panel: the three play menus lay their lists out differently.
    emoji(img, 0x1F33F, 26, 838, 60, -0.8, 0.9f);
    emoji(img, 0x1F33F, 574, 838, 60, 0.8 + kPi / 2, 0.9f);
    emoji(img, 0x1F33C, 26, 838, 28, 0, 1);
    emoji(img, 0x1F33C, 574, 838, 28, 0, 1);
    emoji(img, 0x1F340, 20, 1004, 48, 0.5, 0.9f);
    emoji(img, 0x1F340, 580, 1004, 48, -0.5, 0.9f);
    // frame() measures its border from the edges of the picture it is given, so this layer must
    // have the full stage size.
    Image side(kStageWidth, kStageHeight);
    frame(side, 1);
    img.drawAt(side, 0, 0);
    return img;
}

// The mood's hash seeds the meadow, which gives each mood its own fixed landscape. A name that
// matches no branch still works: it gets the light dusk of 0.1 and the last panel, the one "end"
// uses as well.
Image MenuArtist::screen(const std::string& mood) const {
    float dusk = mood == "end" ? 0.55f : (mood == "intro" ? 0.3f : 0.1f);
    uint32_t seed = static_cast<uint32_t>(hashText(mood));
    Image img = meadow(kStageWidth, kStageHeight, seed, dusk);
    // Darkened before the panel goes on, so the backdrop recedes while the panel keeps its own
    // colours.
    img.darken(0.85f);
    if (mood == "options")
        panel(img, 70, 160, 530, 860, 0.8f);
    else if (mood == "intro")
        panel(img, 50, 170, 550, 800, 0.82f);
    else if (mood == "select")
        panel(img, 22, 120, 578, 900, 0.72f);
    else if (mood == "mode")
        panel(img, 80, 220, 520, 840, 0.8f);
    else
        panel(img, 70, 240, 530, 760, 0.82f);
    if (mood == "end") {
        // A fresh Rng, independent of how many draws meadow() made. The sparkles are centred
        // between rows 60 and 200, above the panel's top at 240.
        Rng rng(seed);
        for (int i = 0; i < 10; ++i)
            emoji(img, 0x2728, rng.range(40, 560), rng.range(60, 200), rng.range(20, 40), 0, 1);
    }
    frame(img, 1);
    return img;
}

Image MenuArtist::loadingBar() const {
    Image img(289, 24);
    img.fillPolygon(roundedRect(0, 0, 289, 24, 11), rgb(0x8a5a14));
    Image fill(289, 24);
    fill.verticalGradient(rgb(0xfff0a8), rgb(0xd8901c), 0, 24);
    Image mask(289, 24);
    // The mask lies 2 pixels inside the brown shape, and that gap is what shows as the rim. Partly
    // covered mask pixels blend the fill by their alpha, so the inner edge stays smooth.
    mask.fillPolygon(roundedRect(2, 2, 287, 22, 9), rgb(0xffffff));
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 289; ++x) {
            float a = mask.at(x, y).a;
            Rgba c = fill.at(x, y);
            img.blendPixel(x, y, {c.r, c.g, c.b, 1}, a);
        }
    img.fillPolygon(roundedRect(8, 4, 281, 9, 2.5), rgb(0xffffff, 0.45f));
    return img;
}

Image MenuArtist::timeBar() const {
    const int w = 400, h = 26;
    Image img(w, h);
    img.fillPolygon(roundedRect(0, 0, w, h, 12), rgb(0x2e4a1a));
    Image fill(w, h);
    for (int x = 0; x < w; ++x) {
        Rgba c = mix(rgb(0xe8503a), mix(rgb(0xf2c640), rgb(0x7ac84a), 1),
                     static_cast<float>(x) / w * 0.9f + 0.1f);
        // The top h / 3 = 8 rows are lightened by 0.35 as a gloss. The mask starts at row 3, so
        // rows 3 to 7 of it are seen.
        for (int y = 0; y < h; ++y) fill.at(x, y) = mix(c, rgb(0xffffff), y < h / 3 ? 0.35f : 0.f);
    }
    Image mask(w, h);
    mask.fillPolygon(roundedRect(3, 3, w - 3, h - 3, 9), rgb(0xffffff));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.blendPixel(x, y, fill.at(x, y), mask.at(x, y).a);
    return img;
}

Image MenuArtist::checkMark() const {
    Image img(32, 32);
    std::vector<Pt> check{{3, 17}, {8, 12}, {13, 17}, {26, 3}, {30, 8}, {13, 27}};
    std::vector<Pt> outer;
    // A slightly larger white tick goes down first and remains visible as an outline around the
    // green one. The pale strip added last follows the tick's upper edge as a highlight.
    img.fillPolygon({{1, 17}, {8, 10}, {13, 15}, {26, 1}, {32, 8}, {13, 30}}, rgb(0xffffff));
    img.fillPolygon(check, rgb(0x2ea83a));
    img.fillPolygon({{8, 12}, {13, 17}, {26, 3}, {27, 5}, {13, 20}, {8, 15}}, rgb(0x8ae07a, 0.6f));
    return img;
}

namespace {

// The shackle: an upside-down U of the given radii, its legs reaching down to `legY`.
std::vector<Pt> shackle(double cx, double cy, double outer, double inner, double legY) {
    // With y growing downward, the angles from pi to 2 pi trace the upper half circle from left to
    // right.
    std::vector<Pt> p;
    for (int k = 0; k <= 16; ++k) {
        double a = kPi + k * kPi / 16;
        p.push_back({cx + outer * cosD(a), cy + outer * sinD(a)});
    }
    p.push_back({cx + outer, legY});
    p.push_back({cx + inner, legY});
    // The inner arc runs backward, from right to left, so that outer arc, legs and inner arc form
    // one closed band. Run forward, the outline would cross itself.
    for (int k = 16; k >= 0; --k) {
        double a = kPi + k * kPi / 16;
        p.push_back({cx + inner * cosD(a), cy + inner * sinD(a)});
    }
    p.push_back({cx - inner, legY});
    p.push_back({cx - outer, legY});
    return p;
}

}  // namespace

Image MenuArtist::padlock() {
    const int n = 96;
    Image img(n, n);
    img.glow(48, 74, 40, rgb(0x000000, 0.45f));
    // Three shackles share one centre: a dark one with radii 26 and 13, the metal at 23 and 16
    // that leaves 3 pixels of outline on both sides, and a thin highlight along the outer edge.
    // The legs end at row 54, and the body, drawn afterwards from row 44, hides their ends.
    img.fillPolygon(shackle(48, 40, 26, 13, 54), rgb(0x3a3a44));
    img.fillPolygon(shackle(48, 40, 23, 16, 54), rgb(0xc8ccd8));
    img.fillPolygon(shackle(48, 40, 23, 20.5, 54), rgb(0xf4f6ff, 0.7f));
    img.fillPolygon(roundedRect(13, 44, 83, 92, 10), rgb(0x5a3a10));
    Image body(n, n);
    body.verticalGradient(rgb(0xffe9a0), rgb(0xc0841c), 47, 89);
    Image mask(n, n);
    mask.fillPolygon(roundedRect(16, 47, 80, 89, 8), rgb(0xffffff));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) img.blendPixel(x, y, body.at(x, y), mask.at(x, y).a);
    img.fillPolygon(roundedRect(22, 51, 74, 55, 2), rgb(0xffffff, 0.45f));
    img.fillEllipse(48, 65, 6.5, 6.5, rgb(0x2a1a08));
    img.fillPolygon({{44, 67}, {52, 67}, {54, 80}, {42, 80}}, rgb(0x2a1a08));
    return img;
}

Image MenuArtist::bonusOverlay() const {
    Image img(500, 300);
    // Stops at 494 by 290 so that the panel's shadow, 4 right and 6 down, still fits inside 500 by
    // 300.
    panel(img, 6, 6, 494, 290, 0.94f);
    emoji(img, 0x2B50, 44, 44, 50, -0.3, 1);
    emoji(img, 0x2B50, 456, 44, 50, 0.3, 1);
    emoji(img, 0x2728, 60, 250, 40, 0, 1);
    emoji(img, 0x2728, 440, 250, 40, 0, 1);
    return img;
}

// Returns one full turn in 12 steps of 30 degrees, faking the rotation by narrowing the coin. Only
// the size of the cosine is used, so the second half turn repeats the first and the face is never
// mirrored.
std::vector<Image> MenuArtist::coinFrames(bool second) const {
    std::vector<Image> frames;
    const int n = 12;
    uint32_t face = second ? 0x2B50 : 0x1F33C;
    Rgba rim = second ? rgb(0x8a8fa0) : rgb(0xa8700c),
         body0 = second ? rgb(0xf4f6ff) : rgb(0xfff0a0),
         body1 = second ? rgb(0xa8b0c8) : rgb(0xe0a020);
    for (int f = 0; f < n; ++f) {
        Image img(100, 100);
        double c = cosD(f * 2 * kPi / n);
        // The floor of 0.08 keeps an edge-on coin about 3.5 pixels wide to each side instead of
        // vanishing. Frames 0, 1, 2 and 3 have half widths of about 44, 38, 22 and 3.5.
        double rx = 44 * std::max(0.08, std::abs(c));
        img.fillEllipse(50, 52, rx + 2, 46, rgb(0x000000, 0.25f));
        img.fillEllipse(50, 50, rx, 44, rim);
        Image body(100, 100);
        body.verticalGradient(body0, body1, 6, 94);
        Image mask(100, 100);
        mask.fillEllipse(50, 50, rx * 0.86, 38, rgb(0xffffff));
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) img.blendPixel(x, y, body.at(x, y), mask.at(x, y).a);
        // Leaves out the face when the coin is nearly edge-on, frames 3 and 9, which also keeps
        // the division below away from zero.
        if (std::abs(c) > 0.3) {
            DrawOp op;
            op.cx = 50;
            op.cy = 50;
            op.scale = 44 / 136.0;
            Image mark(100, 100);
            mark.drawMip(emoji_.mips(face), op);
            // squeeze the face with the turn
            Image squeezed(100, 100);
            for (int y = 0; y < 100; ++y)
                for (int x = 0; x < 100; ++x) {
                    // Works backward from each target pixel to its source column, so no gaps
                    // appear. At |c| = 0.5, x = 60 reads column 70. Columns that fall outside the
                    // source stay transparent.
                    double sx = 50 + (x - 50) / std::abs(c);
                    if (sx >= 0 && sx < 100) squeezed.at(x, y) = mark.at(static_cast<int>(sx), y);
                }
            img.drawAt(squeezed, 0, 0, 0.85f);
        }
        img.fillEllipse(50 - rx * 0.35, 30, rx * 0.25, 8, rgb(0xffffff, 0.4f));
        frames.push_back(std::move(img));
    }
    return frames;
}

Image MenuArtist::advert() const {
    const int w = 480, h = 320;
    Image img(w, h);
    img.verticalGradient(rgb(0x1c2450), rgb(0xd06a48), 0, 200);
    img.verticalGradient(rgb(0x24305a), rgb(0x0c1228), 200, h);
    Rng rng(5);
    for (int i = 0; i < 12; ++i)
        img.fillRect(rng.range(0, w), 200 + i * 10, rng.range(0, w) + 60, 202 + i * 10,
                     rgb(0xffc070, 0.25f));
    // Harbour houses along the quay.
    for (int i = 0; i < 7; ++i) {
        double x = i * 70 + rng.range(-8, 8), hh = rng.range(60, 110);
        img.fillRect(x, 200 - hh, x + 62, 200,
                     mix(rgb(0x3a2a40), rgb(0x6a3a3a), static_cast<float>(rng.unit())));
        img.fillPolygon({{x - 4, 200 - hh}, {x + 31, 200 - hh - 30}, {x + 66, 200 - hh}},
                        rgb(0x2a1a2a));
        // Windows are placed from the roof line down. Even in the lowest house, 60 tall, they span
        // rows 170 to 184 and stay clear of the quay beam at 196.
        for (int k = 0; k < 3; ++k)
            img.fillRect(x + 8 + k * 18, 210 - hh + 20, x + 18 + k * 18, 210 - hh + 34,
                         rgb(0xffd070, 0.9f));
    }
    img.fillRect(0, 196, w, 204, rgb(0x2a1a10));
    for (int i = 0; i < 6; ++i) {
        double x = 30 + i * 80;
        img.fillRect(x, 120, x + 3, 196, rgb(0x1a1008));
        img.glow(x + 1, 122, 40, rgb(0xffb040, 0.7f));
        emoji(img, 0x1F3EE, x + 1, 128, 28, 0, 1);
    }
    emoji(img, 0x26F5, 360, 240, 70, 0, 0.8f);
    Image t = title_.render("Lantern Quay", rgb(0xffe8a8));
    if (!t.empty()) {
        // Multiplying before dividing matters in whole numbers, as 6 / 10 alone would be 0.
        Image s = t.scaledTo(t.width() * 6 / 10, t.height() * 6 / 10);
        img.drawAt(s.silhouette(rgb(0x000000)), (w - s.width()) / 2 + 2, 252);
        img.drawAt(s, (w - s.width()) / 2, 250);
    }
    img.vignette(0.5f);
    return img;
}

Image MenuArtist::thumbnail(const Image& scene) {
    const int tw = 134, th = 155;
    // Height of the band with the thumbnail's proportions: a scene 600 wide gives 600 * 155 / 134
    // = 694 rows.
    int cropH = scene.width() * th / tw;  // keep proportions: cut from the middle band
    // A scene shorter than that band starts at row 0 and is used whole, so scaledTo() then
    // stretches it vertically to fit.
    int y0 = std::max(0, (scene.height() - cropH) / 2);
    Image t = scene.crop(0, y0, scene.width(), std::min(cropH, scene.height())).scaledTo(tw, th);
    Image out(tw, th);
    // The black base makes the thumbnail opaque even where the scene is transparent.
    out.clear(rgb(0x000000));
    out.drawAt(t, 0, 0);
    out.fillRect(0, 0, tw, 3, rgb(0xd9b25a));
    out.fillRect(0, th - 3, tw, th, rgb(0xd9b25a));
    out.fillRect(0, 0, 3, th, rgb(0xd9b25a));
    out.fillRect(tw - 3, 0, tw, th, rgb(0xd9b25a));
    return out;
}

}  // namespace tools
