// pickergen SOURCE WORK_DIR FONT: draws a launcher picker from its compact
// source and writes its pictures, its tree (tree.json) and the manifest
// (picker.manifest) that packtool turns into the data module. Source lines:
//   size W H
//   page N "Title" TOP BOTTOM          a page; the first one shows
//   button NAME X Y W H "Label" [COLOUR]
//   field NAME X Y W H [input]         a text field (input: the player types)
//   slot NAME X Y W H "Label"          a placeholder the launcher fills
// Lines after a page belong to it; "#" starts a comment. Colours are
// 0xRRGGBB. The same source always gives the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/contentgen/Image.h"
#include "tools/contentgen/TextFont.h"

namespace fs = std::filesystem;
using tools::Image;
using tools::rgb;
using tools::Rgba;

namespace {

// Turns a parsed page list into pictures plus two text files that refer to them by key. read fills
// a Source completely before main draws anything; main then walks the pages in source order,
// saving a background for each page and a panel for each button or slot, while text fields become
// tree nodes without a picture. The tree and the manifest grow side by side in memory and are
// written last, after the pictures they name. The first failure ends the run with a nonzero exit
// code.
struct Item {
    std::string kind, name, label;
    int x = 0, y = 0, w = 0, h = 0;
    // Used when a button names no colour; slots are drawn in fixed shades and ignore it.
    std::uint32_t colour = 0xE9C46A;
    bool input = false;
};

// The number goes into the node name and the picture keys and also varies the background, while
// the order in the source decides which page shows first.
struct Page {
    int number = 0;
    std::string title;
    std::uint32_t top = 0x1D3557, bottom = 0x2A9D8F;
    std::vector<Item> items;
};

// A size line may stand anywhere and the last one wins, since drawing starts only after the whole
// source is read.
struct Source {
    int width = 600, height = 1024;
    std::vector<Page> pages;
};

// Words, with "..." kept as one word without its quotes.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
        } else if (line[i] == '"') {
            auto end = line.find('"', i + 1);
            // A quote that is never closed runs to the end of the line; i then lands past the end
            // and the loop stops.
            if (end == std::string::npos) end = line.size();
            // An empty pair of quotes still yields a word, so a button with no label can be
            // followed by its colour without shifting the positions.
            out.push_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else if (line[i] == '#') {
            break;
        } else {
            // A bare word runs to the next blank, so '#' starts a comment only where a word could
            // begin: "a#b" stays one word.
            auto end = line.find_first_of(" \t", i);
            if (end == std::string::npos) end = line.size();
            out.push_back(line.substr(i, end - i));
            i = end;
        }
    }
    return out;
}

// Base 0 lets the prefix choose: 600 is decimal, 0x1D3557 is hex and 010 is octal 8. Text left
// over, as in "12px", gives false, though out has been set to 12 by then; an empty or too large
// number throws and also gives false.
bool number(const std::string& s, long& out) {
    try {
        std::size_t used = 0;
        out = std::stol(s, &used, 0);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool read(const std::string& path, Source& src) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "pickergen: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    int lineNo = 0;
    auto bad = [&](const std::string& why) {
        std::cerr << "pickergen: " << path << ":" << lineNo << ": " << why << "\n";
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        auto w = words(line);
        if (w.empty()) continue;
        std::vector<long> n;
        // Collects count words into n, starting at word from, and fails on a missing or malformed
        // one. Callers must test the result before they index n, which the short-circuit
        // conditions below do.
        auto numbers = [&](std::size_t from, std::size_t count) {
            n.clear();
            for (std::size_t i = from; i < from + count; ++i) {
                long v = 0;
                if (i >= w.size() || !number(w[i], v)) return false;
                n.push_back(v);
            }
            return true;
        };
        if (w[0] == "size") {
            if (!numbers(1, 2) || n[0] <= 0 || n[1] <= 0 || n[0] > 4096 || n[1] > 4096)
                return bad("size W H");
            src.width = int(n[0]);
            src.height = int(n[1]);
        } else if (w[0] == "page") {
            Page p;
            long num = 0;
            if (w.size() < 3 || !number(w[1], num)) return bad("page N \"Title\" [TOP BOTTOM]");
            p.number = int(num);
            p.title = w[2];
            long c = 0;
            // A colour word that does not parse leaves the page's default in place.
            if (w.size() > 3 && number(w[3], c)) p.top = std::uint32_t(c);
            if (w.size() > 4 && number(w[4], c)) p.bottom = std::uint32_t(c);
            src.pages.push_back(p);
        } else if (w[0] == "button" || w[0] == "field" || w[0] == "slot") {
            if (src.pages.empty()) return bad("an item before the first page");
            Item it;
            it.kind = w[0];
            // Width and height must be positive, but x and y may be negative.
            if (w.size() < 6 || !numbers(2, 4) || n[2] <= 0 || n[3] <= 0)
                return bad(w[0] + " NAME X Y W H ...");
            it.name = w[1];
            it.x = int(n[0]);
            it.y = int(n[1]);
            it.w = int(n[2]);
            it.h = int(n[3]);
            // The seventh word depends on the kind: the input flag for a field, the label for a
            // button or slot.
            if (w.size() > 6) {
                if (it.kind == "field")
                    it.input = w[6] == "input";
                else
                    it.label = w[6];
            }
            long c = 0;
            if (w.size() > 7 && number(w[7], c)) it.colour = std::uint32_t(c);
            src.pages.back().items.push_back(it);
        } else {
            return bad("unknown line \"" + w[0] + "\"");
        }
    }
    if (src.pages.empty()) {
        std::cerr << "pickergen: " << path << ": no page\n";
        return false;
    }
    return true;
}

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Coverage of a rounded rectangle at the pixel's centre, softened over a pixel.
double roundedCoverage(double px, double py, double w, double h, double r) {
    // Distances past the box that remains once the corner radius is taken off; negative means
    // inside it on that axis.
    const double qx = std::fabs(px - w / 2) - (w / 2 - r);
    const double qy = std::fabs(py - h / 2) - (h / 2 - r);
    // Signed distance to the rounded edge, negative inside. With w = h = 100 and r = 18, the point
    // (100, 50) gives qx = 18 and qy = -32, so 18 + 0 - 18 = 0, right on the edge, and coverage
    // 0.5.
    const double outside =
        std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
    return clamp01(0.5 - outside);
}

// Moves each channel the fraction k of its way to white: 0.6 with k = 0.35 becomes 0.74. The
// result is opaque.
Rgba lighter(std::uint32_t hex, float k) {
    Rgba c = rgb(hex);
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, 1};
}

// Scales each channel towards black: 0.6 with k = 0.15 becomes 0.51.
Rgba darker(std::uint32_t hex, float k) {
    Rgba c = rgb(hex);
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), 1};
}

// A rounded panel with a top-lit gradient, an outline and a soft shadow.
Image panel(int w, int h, Rgba top, Rgba bottom, Rgba outline, float alpha) {
    Image img(w, h);
    // Small panels get a radius of a third of their shorter side, so a height of 30 gives 10
    // instead of 18.
    const double r = std::min(18.0, std::min(w, h) / 3.0);
    for (int y = 0; y < h; ++y) {
        // A panel one pixel high would divide by zero without the test.
        const float t = h > 1 ? float(y) / float(h - 1) : 0.f;
        Rgba fill = tools::mix(top, bottom, t);
        for (int x = 0; x < w; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The panel is 4 pixels smaller than the image each way, which leaves room for the
            // shadow, shifted 2 right and 4 down. It is blended first so that the outline and fill
            // cover it.
            const double shadow = roundedCoverage(px - 2, py - 4, w - 4, h - 4, r);
            img.blendPixel(x, y, rgb(0x000000, 0.35f), float(shadow));
            const double outer = roundedCoverage(px, py, w - 4, h - 4, r);
            // Inset by 2 pixels on each side with a radius 2 smaller; the outline is the ring left
            // between outer and inner.
            const double inner = roundedCoverage(px - 2, py - 2, w - 8, h - 8, r - 2);
            img.blendPixel(x, y, outline, float(outer * (1 - inner)));
            Rgba f = fill;
            // Colour channels are scaled along with the opacity. Buttons pass 1 and keep their
            // fill unchanged; slots pass 0.25.
            f.r *= alpha;
            f.g *= alpha;
            f.b *= alpha;
            f.a *= alpha;
            img.blendPixel(x, y, f, float(inner));
        }
    }
    return img;
}

void centreText(Image& img, const tools::TextFont& font, const std::string& text, Rgba colour,
                int cy) {
    if (text.empty()) return;
    Image t = font.render(text, colour);
    if (t.empty()) return;
    // Same text and font as the label, so it can share its position, offset by 2 pixels and drawn
    // underneath.
    Image shade = font.render(text, rgb(0x000000, 0.45f));
    const int x = (img.width() - t.width()) / 2, y = cy - t.height() / 2;
    img.drawAt(shade, x + 2, y + 2);
    img.drawAt(t, x, y);
}

Image background(const Source& src, const Page& page, const tools::TextFont& title) {
    Image img(src.width, src.height);
    img.verticalGradient(rgb(page.top), rgb(page.bottom), 0, src.height);
    // Soft lights over the gradient, placed by the page number only.
    for (int i = 0; i < 9; ++i) {
        // Each page starts 7 steps further on: page 1 uses steps 7 to 15 and page 2 uses 14 to 22,
        // so their lights fall differently.
        const double a = (page.number * 7 + i) * 2.399963;
        const double cx = src.width * (0.5 + 0.42 * std::cos(a));
        const double cy = src.height * (0.5 + 0.45 * std::sin(a * 1.3));
        img.glow(cx, cy, 40 + 12 * (i % 4), rgb(0xFFF6D5, 0.16f));
    }
    // A strip of meadow along the bottom.
    std::vector<tools::Pt> hill;
    // The ridge stays between 52 and 88 pixels above the bottom, and the page number shifts its
    // wave.
    for (int x = 0; x <= src.width; x += 8)
        hill.push_back({double(x), src.height - 70 - 18 * std::sin(x * 0.011 + page.number)});
    // The two bottom corners close the shape. They also cover a width that is not a multiple of 8,
    // where the last ridge point falls short of the right edge.
    hill.push_back({double(src.width), double(src.height)});
    hill.push_back({0.0, double(src.height)});
    img.fillPolygon(hill, rgb(0x2D6A4F, 0.85f));
    centreText(img, title, page.title, rgb(0xFFF3C4), 70);
    return img;
}

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        // Control characters are dropped, not escaped. The cast matters where char is signed:
        // UTF-8 bytes from 0x80 up would be negative and be dropped too.
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: pickergen SOURCE WORK_DIR FONT\n";
        return 2;
    }
    Source src;
    if (!read(argv[1], src)) return 1;
    const fs::path work = argv[2];
    std::error_code ec;
    fs::create_directories(work, ec);
    tools::TextFont titleFont(argv[3], 44), labelFont(argv[3], 28), smallFont(argv[3], 20);
    if (!titleFont.ok() || !labelFont.ok()) return 1;

    std::ostringstream manifest, tree;
    // packtool wants the root line before any entry.
    manifest << "root ComboPicker\n";
    // Adds the manifest line only after the picture is saved; the key doubles as the file name.
    auto save = [&](const Image& img, const std::string& key) {
        const std::string file = key + ".png";
        if (!img.savePng((work / file).string())) {
            std::cerr << "pickergen: cannot write " << (work / file).string() << "\n";
            return false;
        }
        manifest << "bitmap\t" << key << "\t" << file << "\n";
        return true;
    };

    tree << "{\"type\":\"sprite\",\"name\":\"picker\",\"children\":[\n";
    bool firstPage = true;
    for (const Page& page : src.pages) {
        const std::string pageName = "page_" + std::to_string(page.number);
        const std::string bgKey = pageName + "_background";
        if (!save(background(src, page, titleFont), bgKey)) return 1;
        tree << (firstPage ? "" : ",\n") << "{\"type\":\"sprite\",\"name\":" << jsonText(pageName)
             << ",\"visible\":" << (firstPage ? "true" : "false")
             << ",\"picture\":" << jsonText(bgKey) << ",\"children\":[";
        firstPage = false;
        int index = 0;
        for (const Item& it : page.items) {
            const std::string key = pageName + "_" + std::to_string(index);
            // Fields use up an index as well, so a key reflects the item's position on the page: a
            // button after one field on page 1 is page_1_1.
            tree << (index++ ? ",\n" : "\n");
            if (it.kind == "field") {
                tree << "{\"type\":\"text\",\"name\":" << jsonText(it.name) << ",\"x\":" << it.x
                     << ",\"y\":" << it.y << ",\"w\":" << it.w << ",\"h\":" << it.h
                     << ",\"font\":\"Arial\",\"size\":" << std::max(12, it.h * 11 / 20)
                     << ",\"color\":" << (it.input ? 0x1D3557 : 0xFFF3C4)
                     << ",\"align\":\"center\",\"input\":" << (it.input ? "true" : "false");
                // Colours are streamed as decimal numbers because JSON has no hex form.
                if (it.input) tree << ",\"background\":" << 0xFFF8E7;
                tree << "}";
                continue;
            }
            Image img;
            if (it.kind == "button") {
                // Light top, darker bottom and the darkest shade for the outline all come from the
                // button's one colour.
                img = panel(it.w, it.h, lighter(it.colour, 0.35f), darker(it.colour, 0.15f),
                            darker(it.colour, 0.55f), 1.0f);
                centreText(img, labelFont, it.label, rgb(0xFFFFFF), it.h / 2);
            } else {
                img = panel(it.w, it.h, rgb(0xFFFFFF), rgb(0xDDE6EE), rgb(0x8FA3B5), 0.25f);
                // The label keeps to the top: what fills the slot shows in its middle.
                centreText(img, smallFont, it.label, rgb(0xFFF3C4), 24);
            }
            if (!save(img, key)) return 1;
            tree << "{\"type\":\"sprite\",\"name\":" << jsonText(it.name) << ",\"x\":" << it.x
                 << ",\"y\":" << it.y << ",\"picture\":" << jsonText(key) << "}";
        }
        tree << "]}";
    }
    tree << "\n]}\n";
    {
        std::ofstream out(work / "tree.json", std::ios::binary | std::ios::trunc);
        out << tree.str();
        if (!out) {
            std::cerr << "pickergen: cannot write tree.json\n";
            return 1;
        }
    }
    // Lists the tree as a data entry under the key "tree"; tree.json has already been written at
    // this point.
    manifest << "data\ttree\ttree.json\n";
    std::ofstream out(work / "picker.manifest", std::ios::binary | std::ios::trunc);
    out << manifest.str();
    return out ? 0 : 1;
}
