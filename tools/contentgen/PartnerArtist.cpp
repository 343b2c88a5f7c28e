/*
 * Draws a set of full-screen panels and small buttons and writes them as PNG files, together with
 * two text files that place and list the overlay's buttons. drawPartnerArt() drives it all: it
 * loads one font at three sizes, builds each picture with panel(), roundButton() or pillButton(),
 * and passes it to save(). A failed write is remembered but does not stop the rest. The text files
 * go last, because saving the buttons is what creates their folder.
 */
#include "PartnerArtist.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "Image.h"
#include "TextFont.h"

namespace fs = std::filesystem;

namespace tools {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Top and bottom are the ends of the card's gradient; accent colours the glow and parts of the
// emblem.
struct Palette {
    uint32_t top, bottom, accent;
};

bool save(const Image& img, const fs::path& p) {
    // The error code only keeps create_directories() from throwing. It is not read, since a
    // missing folder makes the PNG write fail and that is reported below.
    std::error_code ec;
    fs::create_directories(p.parent_path(), ec);
    if (img.savePng(p.string())) return true;
    std::fprintf(stderr, "partnerart: cannot write %s\n", p.string().c_str());
    return false;
}

void centreText(Image& img, const TextFont& font, const std::string& text, double cx, double cy,
                Rgba colour) {
    Image t = font.render(text, colour);
    if (t.empty()) return;
    // Rounds to the nearest pixel, where a plain cast would cut toward zero.
    img.drawAt(t, int(std::lround(cx - t.width() / 2.0)), int(std::lround(cy - t.height() / 2.0)));
}

// Builds the shape from a full-height middle column, two side strips and a disc in each corner.
// The strips leave out squares of r by r, which the discs round off, so r must not exceed half of
// either side.
void roundedCard(Image& img, double x0, double y0, double x1, double y1, double r, Rgba c) {
    img.fillRect(x0 + r, y0, x1 - r, y1, c);
    img.fillRect(x0, y0 + r, x0 + r, y1 - r, c);
    img.fillRect(x1 - r, y0 + r, x1, y1 - r, c);
    for (auto [cx, cy] :
         {std::pair{x0 + r, y0 + r}, {x1 - r, y0 + r}, {x0 + r, y1 - r}, {x1 - r, y1 - r}})
        img.fillEllipse(cx, cy, r, r, c);
}

void star(Image& img, double cx, double cy, double r, Rgba c) {
    std::vector<Pt> pts;
    // Ten points 36 degrees apart, starting straight up and alternating between the full radius
    // and 0.45 of it, which gives five tips.
    for (int i = 0; i < 10; ++i) {
        double a = -kPi / 2 + i * kPi / 5;
        double rr = (i % 2) ? r * 0.45 : r;
        pts.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    img.fillPolygon(pts, c);
}

// A full-screen panel: the game dimmed behind a card with its title, an
// emblem and the line that says how to close it.
Image panel(int w, int h, const TextFont& title, const TextFont& small, const std::string& heading,
            const std::string& line, const Palette& p, bool shop) {
    Image img(w, h);
    // The backdrop stays partly transparent, so whatever lies under the picture shows through,
    // dimmed.
    img.clear(rgb(0x000000, 0.55f));
    // The card follows the screen up to a limit: 460 by 560 on a 600 by 1024 screen, 460 by 420 on
    // a 1024 by 600 one.
    const double cw = std::min(w * 0.8, 460.0), ch = std::min(h * 0.7, 560.0);
    const double x0 = (w - cw) / 2, y0 = (h - ch) / 2;
    Image card(static_cast<int>(cw), static_cast<int>(ch));
    card.verticalGradient(rgb(p.top), rgb(p.bottom), 0, int(ch));
    card.noiseShade(18, 0.06f, shop ? 7u : 11u);
    Image mask(static_cast<int>(cw), static_cast<int>(ch));
    roundedCard(mask, 0, 0, cw, ch, 28, rgb(0xFFFFFF));
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) {
            float a = mask.at(x, y).a;
            Rgba& c = card.at(x, y);
            // All four channels are scaled because pixels are premultiplied; lowering alpha alone
            // would leave bright fringes at the corners. This must happen before the card is drawn
            // onto the backdrop.
            c = {c.r * a, c.g * a, c.b * a, c.a * a};
        }
    img.drawAt(card, int(x0), int(y0));
    const double cx = w / 2.0;
    centreText(img, title, heading, cx, y0 + ch * 0.14, rgb(0xFFF6D8));
    // The emblem's measures are all multiples of er, so it scales with the card: 92 on the
    // portrait card, 84 on the landscape one.
    const double ey = y0 + ch * 0.48, er = std::min(cw, ch) * 0.2;
    img.glow(cx, ey, er * 1.8, rgb(p.accent, 0.5f));
    if (shop) {
        // A shop bag with a star on it.
        std::vector<Pt> handle;
        // The handle goes over the outer arc from left to right and returns along the inner one,
        // which makes a closed band.
        for (int i = 0; i <= 24; ++i) {
            double a = kPi + kPi * i / 24;
            handle.push_back(
                {cx + er * 0.55 * std::cos(a), ey - er * 0.5 + er * 0.55 * std::sin(a)});
        }
        for (int i = 24; i >= 0; --i) {
            double a = kPi + kPi * i / 24;
            handle.push_back({cx + er * 0.4 * std::cos(a), ey - er * 0.5 + er * 0.4 * std::sin(a)});
        }
        img.fillPolygon(handle, rgb(0xF4E3B5));
        // The bag's top edge at 0.55 er lies just above the handle's ends at 0.5 er and covers
        // them.
        img.fillRect(cx - er, ey - er * 0.55, cx + er, ey + er, rgb(0xF4E3B5));
        star(img, cx, ey + er * 0.25, er * 0.45, rgb(p.accent));
    } else {
        // A gift box with its ribbon.
        img.fillRect(cx - er, ey - er * 0.6, cx + er, ey + er, rgb(p.accent));
        // The lid is a tenth wider than the box on each side and overlaps its top. The ribbon
        // comes after both so that it runs across them unbroken.
        img.fillRect(cx - er * 1.1, ey - er * 0.85, cx + er * 1.1, ey - er * 0.45, rgb(p.accent));
        img.fillRect(cx - er * 0.16, ey - er * 0.85, cx + er * 0.16, ey + er, rgb(0xFFF6D8));
        img.fillEllipse(cx - er * 0.35, ey - er * 1.0, er * 0.33, er * 0.2, rgb(0xFFF6D8));
        img.fillEllipse(cx + er * 0.35, ey - er * 1.0, er * 0.33, er * 0.2, rgb(0xFFF6D8));
    }
    centreText(img, small, line, cx, y0 + ch * 0.8, rgb(0xFFF6D8));
    centreText(img, small, "Tap to close", cx, y0 + ch * 0.9, rgb(0xFFF6D8, 0.8f));
    return img;
}

// A round button with a mark and, for the badge and warning states, a dot.
Image roundButton(int size, Rgba face, Rgba mark, int dot, bool gift) {
    Image img(size, size);
    const double c = size / 2.0, r = size * 0.46;
    // The shadow sits 2 pixels lower than the face. The radius of 0.46 leaves room for it: at size
    // 72 it ends near row 71.
    img.fillEllipse(c, c + 2, r, r, rgb(0x000000, 0.35f));
    img.fillEllipse(c, c, r, r, face);
    img.fillEllipse(c, c - r * 0.3, r * 0.7, r * 0.45, rgb(0xFFFFFF, 0.18f));
    if (gift) {
        img.fillRect(c - r * 0.45, c - r * 0.2, c + r * 0.45, c + r * 0.5, mark);
        img.fillRect(c - r * 0.55, c - r * 0.4, c + r * 0.55, c - r * 0.15, mark);
        // The ribbon takes the face colour, so it looks like a gap cut through the mark.
        img.fillRect(c - r * 0.08, c - r * 0.4, c + r * 0.08, c + r * 0.5, face);
    } else {
        star(img, c, c + r * 0.05, r * 0.55, mark);
    }
    if (dot) {
        // A dot of 0 draws none, 1 is red and any other value amber. The larger white disc beneath
        // stays visible as a ring.
        const Rgba dc = dot == 1 ? rgb(0xE8302A) : rgb(0xF2B705);
        img.fillEllipse(size - r * 0.42, r * 0.42, r * 0.34, r * 0.34, rgb(0xFFFFFF));
        img.fillEllipse(size - r * 0.42, r * 0.42, r * 0.27, r * 0.27, dc);
    }
    return img;
}

Image pillButton(int w, int h, const TextFont& font, const std::string& text, Rgba face) {
    Image img(w, h);
    // The radius is half the body's height, which is 2 less than h to leave room for the shadow.
    // At h = 40 the body is 38 high and r is 19, so both ends are half circles.
    roundedCard(img, 0, 2, w, h, h / 2.0 - 1, rgb(0x000000, 0.3f));
    roundedCard(img, 0, 0, w, h - 2, h / 2.0 - 1, face);
    img.fillRect(h / 2.0, 3, w - h / 2.0, h * 0.4, rgb(0xFFFFFF, 0.15f));
    centreText(img, font, text, w / 2.0, (h - 2) / 2.0, rgb(0xFFFFFF));
    return img;
}

}  // namespace

// Returns false before writing anything if the font fails to load at any size; otherwise true only
// if every output succeeded.
bool drawPartnerArt(const std::string& serifFont, const fs::path& assets,
                    const fs::path& overlayWork) {
    TextFont title(serifFont, 44), small(serifFont, 24), button(serifFont, 18);
    if (!title.ok() || !small.ok() || !button.ok()) return false;
    const Palette shop{0x2E5E4E, 0x163A30, 0xE9B949};
    const Palette reward{0x6A3E8C, 0x3A1F55, 0xE9A23B};
    // The &= operator does not short-circuit, so every later picture is still drawn and saved
    // after a failure.
    bool ok = true;
    ok &= save(panel(600, 1024, title, small, "Shop", "Treasures are on their way", shop, true),
               assets / "pocketPortrait.png");
    ok &= save(panel(1024, 600, title, small, "Shop", "Treasures are on their way", shop, true),
               assets / "pocketLandscape.png");
    ok &= save(panel(600, 1024, title, small, "Daily Reward", "Come back tomorrow for more", reward,
                     false),
               assets / "dailyRewardPortrait.png");
    ok &= save(panel(1024, 600, title, small, "Daily Reward", "Come back tomorrow for more", reward,
                     false),
               assets / "dailyRewardLandscape.png");
    const Rgba giftFace = rgb(0xD9344F), giftMark = rgb(0xFFF1E0);
    ok &= save(roundButton(72, giftFace, giftMark, 0, true), assets / "giftiz_logo.png");
    ok &= save(roundButton(72, giftFace, giftMark, 1, true), assets / "giftiz_logo_badge.png");
    ok &= save(roundButton(72, giftFace, giftMark, 2, true), assets / "giftiz_logo_warning.png");
    ok &=
        save(roundButton(72, rgb(0x2F6FB5), rgb(0xFFE08A), 0, false), assets / "grambleButton.png");

    // The overlay module beside the banner: its two buttons and where they sit.
    ok &= save(pillButton(150, 40, button, "More Games", rgb(0x2E7D5B)),
               overlayWork / "btn_morepocketchangegames.png");
    ok &= save(pillButton(150, 40, button, "Shop", rgb(0xC07A1E)),
               overlayWork / "btn_showPocketChangeShop.png");
    {
        std::ofstream layout(overlayWork / "layout.txt", std::ios::binary);
        // Each line holds a name and its x and y. The second button starts at 160, which is 10
        // pixels past the first one's width of 150. The names must match those in the manifest,
        // where the second differs from its file name by the _1 ending.
        layout << "btn_morepocketchangegames 0 0\nbtn_showPocketChangeShop_1 160 0\n";
        std::ofstream manifest(overlayWork / "pcGameOverlay.manifest", std::ios::binary);
        manifest << "root PocketChangeOverlay\n"
                    "bitmap\tbtn_morepocketchangegames\tbtn_morepocketchangegames.png\n"
                    "bitmap\tbtn_showPocketChangeShop_1\tbtn_showPocketChangeShop.png\n"
                    "data\tlayout\tlayout.txt\n";
        ok &= bool(layout) && bool(manifest);
    }
    return ok;
}

}  // namespace tools
