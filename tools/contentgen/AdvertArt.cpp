/*
 * Draws a 300 by 250 banner for each promotion, a round close button and a small XML list per
 * platform, and writes them into the ads directory under the output path. writeAdverts drives it
 * all: it opens one font at two sizes, then produces banners, button and lists in that order,
 * stopping at the first failure with the reason in error. The lists refer to banners by file name
 * alone, so the two tables must be kept in agreement by hand.
 */
#include "AdvertArt.h"

#include <fstream>
#include <vector>

#include "Image.h"
#include "TextFont.h"

namespace fs = std::filesystem;

namespace tools {

namespace {

constexpr int BANNER_W = 300;
constexpr int BANNER_H = 250;
constexpr int CLOSE_SIZE = 48;

struct Promotion {
    const char* picture;  // under ads/
    const char* title;
    const char* caption;
    // Packed as 0xRRGGBB. The first two are the ends of the background gradient; accent colours
    // the glow, the emblem and the caption.
    uint32_t top, bottom, accent;
};

// One list per store the host knows, each with one advert "1".
struct AdvertList {
    const char* platform;
    // Must match the picture of some Promotion, since nothing checks that the named file was
    // drawn.
    const char* picture;
    // Copied verbatim into a double-quoted XML attribute, so an ampersand or quote has to be
    // entered already escaped.
    const char* link;
};

const Promotion PROMOTIONS[] = {
    {"lanternquay.jpg", "Lanternquay", "Light the harbour", 0x1B2A4A, 0x3E5C8A, 0xFFC45A},
    {"tillerbay.jpg", "Tillerbay", "Sail the hidden coves", 0x17414A, 0x3C8C8A, 0xFFE39A},
    {"default.jpg", "Wispmeadow", "More hidden-object games", 0x2E4A22, 0x7FAF55, 0xFFF1B8},
};

const AdvertList LISTS[] = {
    {"appworld", "lanternquay.jpg", "https://appworld.example.com/webstore/content/lanternquay"},
    {"kindle", "tillerbay.jpg", "https://kindle.example.com/apps/tillerbay"},
    {"nook", "tillerbay.jpg", "nookdetails://2940043000001"},
    {"na", "default.jpg", ""},
};

// Paints back to front, each layer blended over the last, so the order of the calls decides what
// covers what.
Image banner(const Promotion& p, TextFont& title, TextFont& caption) {
    Image img(BANNER_W, BANNER_H);
    img.verticalGradient(rgb(p.top), rgb(p.bottom), 0, BANNER_H);
    img.glow(BANNER_W * 0.5, BANNER_H * 0.42, 120, rgb(p.accent, 0.35f));
    // A lantern-like emblem above the name.
    img.fillEllipse(BANNER_W * 0.5, 78, 26, 34, rgb(p.accent));
    img.fillRect(BANNER_W * 0.5 - 14, 40, BANNER_W * 0.5 + 14, 48, rgb(0x2B1D0E));
    img.fillRect(BANNER_W * 0.5 - 14, 108, BANNER_W * 0.5 + 14, 116, rgb(0x2B1D0E));
    Image name = title.render(p.title, rgb(0xFFFFFF));
    // Centres by the rendered width: a name 200 pixels wide starts at x = 50. One 340 wide starts
    // at -20 and loses 20 pixels on each side.
    if (!name.empty()) img.drawAt(name, (BANNER_W - name.width()) / 2, 128);
    Image line = caption.render(p.caption, rgb(p.accent));
    if (!line.empty()) img.drawAt(line, (BANNER_W - line.width()) / 2, 190);
    // Comes last so that the text darkens with the background; at strength 0.35 the extreme
    // corners drop to about 0.65 of their brightness.
    img.vignette(0.35f);
    return img;
}

Image closeButton() {
    Image img(CLOSE_SIZE, CLOSE_SIZE);
    img.clear({0, 0, 0, 0});
    const double c = CLOSE_SIZE / 2.0;
    img.fillEllipse(c, c, c - 1, c - 1, rgb(0xFFFFFF));
    // Radius 20 inside the white disc of radius 23 leaves a white ring 3 pixels wide.
    img.fillEllipse(c, c, c - 4, c - 4, rgb(0x202020));
    // Shifting the corners by w along both axes makes each stroke 2 * 3.2 * sqrt(2), about 9
    // pixels, thick. The farthest corner lies about 15.6 from the centre, within the dark disc.
    const double arm = CLOSE_SIZE * 0.22, w = 3.2;
    // The two strokes of the cross, as thin turned rectangles.
    img.fillPolygon({{c - arm - w, c - arm + w},
                     {c - arm + w, c - arm - w},
                     {c + arm + w, c + arm - w},
                     {c + arm - w, c + arm + w}},
                    rgb(0xFFFFFF));
    img.fillPolygon({{c + arm - w, c - arm - w},
                     {c + arm + w, c - arm + w},
                     {c - arm + w, c + arm + w},
                     {c - arm - w, c + arm - w}},
                    rgb(0xFFFFFF));
    return img;
}

std::string listDocument(const AdvertList& list) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<adverts>\n") +
           "  <advert id=\"1\" imageUrl=\"ads/" + list.picture + "\" link=\"" + list.link +
           "\"/>\n</adverts>\n";
}

}  // namespace

bool writeAdverts(const fs::path& out, const std::string& serifFont, std::string& error) {
    const fs::path ads = out / "ads";
    std::error_code ec;
    fs::create_directories(ads, ec);
    TextFont title(serifFont, 40), caption(serifFont, 20);
    if (!title.ok() || !caption.ok()) {
        error = "cannot open the font " + serifFont;
        return false;
    }
    for (const Promotion& p : PROMOTIONS) {
        const fs::path file = ads / p.picture;
        if (!banner(p, title, caption).saveJpg(file.string(), 90)) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    if (!closeButton().savePng((ads / "closeButton.png").string())) {
        error = "cannot write " + (ads / "closeButton.png").string();
        return false;
    }
    for (const AdvertList& list : LISTS) {
        const fs::path file = ads / (std::string("adverts-") + list.platform + ".xml");
        std::ofstream f(file, std::ios::binary);
        f << listDocument(list);
        // A failed open also sets the stream's fail state, so this test covers opening as well as
        // writing.
        if (!f) {
            error = "cannot write " + file.string();
            return false;
        }
    }
    return true;
}

}  // namespace tools
