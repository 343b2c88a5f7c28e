/*
 * Turns a scene design into a stack of placed pictures, from a background at the bottom to a
 * foreground at the top, plus one flattened composite. compose() drives the work: painting the
 * background also fills a Layout with the surfaces that can hold things and the boxes to avoid,
 * items are then placed against that Layout, and four passes adjust the finished stack. Those
 * passes rely on row 0 being the background and the last row the foreground. One random generator
 * and one glyph count run through the steps, so an added draw changes what follows.
 */
#include "SceneComposer.h"

#include <algorithm>

#include "Fmath.h"

namespace tools {

using namespace fmath;

namespace {

constexpr double kGlyph = 136.0;  // width of the font's bitmap strike

// Draws from the list without counting the pick, so a glyph can come up again and again; pickProp
// is the one that rations. An empty list returns the fallback and takes nothing from the
// generator.
uint32_t pickFrom(const std::vector<uint32_t>& v, Rng& rng, uint32_t fallback) {
    return v.empty() ? fallback : v[static_cast<size_t>(rng.below(static_cast<int>(v.size())))];
}

// Scales the colour channels and leaves alpha as given, so the colour darkens without turning more
// transparent. The factors passed in here stay at or below 1, so no channel grows past what rgb()
// gave.
Rgba shade(uint32_t hex, float k, float a = 1) {
    Rgba c = rgb(hex, a);
    c.r *= k;
    c.g *= k;
    c.b *= k;
    return c;
}

}  // namespace

// Scenery takes more of the scene's light than the items do, so they stand
// out a little from it.
static void sceneryLook(DrawOp& op, const SceneDesign& design, Rng& rng) {
    op.saturation = 0.72f;
    op.tint = rgb(design.ambient);
    op.tintAmount = 0.3f;
    // Two draws are taken, the brightness and then the flip. At night the range of 0.72 to 0.92 is
    // multiplied by 0.85, which gives about 0.61 to 0.78.
    op.brightness = static_cast<float>(rng.range(0.72, 0.92)) * (design.night ? 0.85f : 1.f);
    op.flip = rng.chance(0.5);
}

// Moves a row so its picture lies inside the play area. The inner max keeps the upper limit at 0
// when the picture is larger than the area, because std::clamp needs its low bound to be no
// greater than its high one; such a picture starts at 0 and runs over the far edge.
void clampInside(SceneRow& row) {
    row.x = std::clamp(row.x, 0, std::max(0, kPlayWidth - row.image.width()));
    row.y = std::clamp(row.y, 0, std::max(0, kPlayHeight - row.image.height()));
}

// Depth runs from 0 at the far edge of a support to 1 at the near edge. By day, depth 1 gives
// saturation 0.88, tint 0.2 and brightness 0.92, while depth 0 gives 0.8, 0.3 and about 0.85. The
// entry's own tint and pale settings are applied afterwards because they replace parts of this.
DrawOp SceneComposer::itemLook(const SceneDesign& design, const CatalogEntry& e,
                               double depth) const {
    // The scene's light on the item, hazier and dimmer further back.
    DrawOp op;
    op.saturation = static_cast<float>(0.8 + 0.08 * depth);
    op.tint = rgb(design.ambient);
    op.tintAmount = static_cast<float>(0.3 - 0.1 * depth);
    op.brightness = static_cast<float>((design.night ? 0.72 : 0.92) * (0.92 + 0.08 * depth));
    // A tint of 0 means the entry has none. A real one takes the place of the ambient colour
    // instead of mixing with it, but the brightness still builds on the value set from depth and
    // night.
    if (e.tint) {
        op.tint = rgb(e.tint);
        op.tintAmount = 0.75f;
        op.brightness *= 1.1f;
    }
    // This comes after the tint, so a pale entry that also has a tint ends up with the pale
    // colour. The brightness factors of both do add up in that case: 1.1 times 1.18 is about 1.3.
    if (e.pale) {
        op.tint = rgb(0xf4f8ff);
        op.tintAmount = 0.62f;
        op.saturation = 0.5f;
        op.brightness *= 1.18f;
    }
    return op;
}

// Draws one glyph centred on a scene position into a scratch picture, then crops it to its opaque
// pixels and gives the row the matching scene position. The row comes back with no picture when
// the glyph has no mips or nothing opaque was drawn, so callers that go on to use the picture test
// for that.
SceneRow SceneComposer::piece(uint32_t cp, double cx, double cy, double size, double angle,
                              const DrawOp& look, float shadow) const {
    SceneRow row;
    const std::vector<Image>& mips = emoji_.mips(cp);
    if (mips.empty()) return row;
    double scale = size / kGlyph;
    // Half the diagonal of a square is about 0.71 of its side, so 0.75 of the size leaves room for
    // the glyph at whatever angle it is turned, and the 8 pixels take the shadow's offset and
    // blur. A size of 40 gives a half width of 38 and a scratch picture of 78 by 78.
    double half = size * 0.75 + 8;
    // Floor is used because a plain cast rounds negative positions the other way, and pieces near
    // the left or top edge do start below zero. The fraction lost here is kept in op.cx and op.cy:
    // a centre of 10.5 with a half width of 38 starts at -28 and draws at 38.5.
    int ox = static_cast<int>(floorD(cx - half)), oy = static_cast<int>(floorD(cy - half));
    int dim = static_cast<int>(2 * half) + 2;
    Image pic(dim, dim);
    DrawOp op = look;
    op.cx = cx - ox;
    op.cy = cy - oy;
    op.scale = scale;
    op.angle = angle;
    // The shadow is the same glyph at the same angle, blackened, shifted and blurred. It goes into
    // the picture before the glyph so that the glyph covers it and just the offset rim shows.
    // Being part of the picture, it also counts in the crop below.
    if (shadow > 0) {
        Image sh(dim, dim);
        DrawOp so = op;
        so.cx += 2.5;
        so.cy += 3.5;
        so.brightness = 0;
        so.tintAmount = 0;
        so.alpha = shadow;
        sh.drawMip(mips, so);
        sh.boxBlur(2);
        pic.drawAt(sh, 0, 0);
    }
    pic.drawMip(mips, op);
    int x0, y0, x1, y1;
    pic.opaqueBounds(x0, y0, x1, y1);
    if (x1 < x0) return row;
    row.image = pic.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    row.x = ox + x0;
    row.y = oy + y0;
    return row;
}

// Places a glyph by its foot instead of its centre. The centre passed to piece() is a first guess
// half a size above the foot; glyphs differ in how much of their square they fill, so the real
// position is set from the cropped picture afterwards.
SceneRow SceneComposer::standing(uint32_t cp, double x, double footY, double size, double angle,
                                 const DrawOp& look, Hold hold) const {
    // The picture holds the item alone: a shadow in it would blur its
    // outline in the shape list. Shadows go into the background (castShadows).
    SceneRow g = piece(cp, x, footY - size * 0.5, size, angle, look, 0);
    if (g.image.empty()) return g;
    // The crop makes y plus h the row just below the lowest opaque one. With the foot at 600, y at
    // 540 and h at 50, the picture moves down by 10 and then 2 more, so it ends at 602.
    const int h = g.image.height();
    // The lowest opaque row is the foot; sink it a little into what holds it.
    g.y += static_cast<int>(floorD(footY - (g.y + h) + 0.5)) + 2;
    // This just records which shadow is wanted; castShadows paints it once positions are final.
    // Both Air and Hang become Drop. The Contact mark is also what nests() uses to tell resting
    // items from the others.
    g.shadow = hold == Hold::Rest    ? SceneRow::Shadow::Contact
               : hold == Hold::Water ? SceneRow::Shadow::Ripple
                                     : SceneRow::Shadow::Drop;
    return g;
}

// Hands out a glyph that has been used fewer than the permitted number of times and counts the
// use. The search starts at a random entry and wraps round, so it finds a glyph as long as one is
// left: with three entries, a start at the last one and that one used up, the first is tried next.
// The result 0 means nothing is left, and callers have to check for it. The counts live in the
// layout and cover the whole scene.
uint32_t SceneComposer::pickProp(const std::vector<uint32_t>& set, Rng& rng, Layout& layout,
                                 int most) const {
    if (set.empty()) return 0;
    size_t start = static_cast<size_t>(rng.below(static_cast<int>(set.size())));
    for (size_t k = 0; k < set.size(); ++k) {
        uint32_t cp = set[(start + k) % set.size()];
        int& used = (*layout.props)[cp];
        if (used < most) {
            ++used;
            return cp;
        }
    }
    return 0;
}

// Finds a place for one item by trying random spots on the supports that suit it and keeping the
// best scored one. The result is then drawn with standing(), given the horizontal span of its
// support so that unhide() can slide it later, and added to the taken boxes. Items placed earlier
// therefore shape where later ones go, and the order of the design's items matters.
SceneRow SceneComposer::placeItem(const SceneDesign& design, const CatalogEntry& e,
                                  const Layout& layout, std::vector<Box>& taken, Rng& rng,
                                  double boost) const {
    // Front sizes of the classes in pixels; further back is smaller.
    static constexpr double kClassPx[kSizeClassCount] = {34, 42, 52, 62, 76, 92};
    const bool outdoor = design.kind != "indoor";
    std::vector<const Support*> rest, special;
    // A habit that the scene cannot serve falls back to resting: something that flies rests
    // indoors, and something that hangs rests outdoors. Swimming is wanted in both, and an item
    // with no water to go to is handled when the pool is chosen.
    Hold want = Hold::Rest;
    if (e.habit == "swims")
        want = Hold::Water;
    else if (e.habit == "flies" && outdoor)
        want = Hold::Air;
    else if (e.habit == "hangs" && !outdoor)
        want = Hold::Hang;
    // Big things (a chair, a dog, a suitcase) stand on the floor or the ground,
    // not on a shelf, sill or seat.
    const bool floorOnly = e.size >= 3;
    // The floor or ground is recognised by its address as the first support, so the background
    // painters have to push it before the others. A big item can still use a matching water, air
    // or hanging support, since the size limit applies to resting alone.
    for (const Support& s : layout.supports) {
        if (s.hold == Hold::Rest && (!floorOnly || &s == &layout.supports.front()))
            rest.push_back(&s);
        if (want != Hold::Rest && s.hold == want) special.push_back(&s);
    }
    // Swimmers keep to the water; flyers and hangers sometimes rest too.
    double specialShare = want == Hold::Water ? 1.0 : 0.72;
    // Wide and deep supports are picked more often, so items do not crowd onto small ledges. A
    // band 500 wide and 200 deep weighs 1500, while a flat shelf 200 wide weighs 200.
    auto weight = [](const Support* s) { return (s->x1 - s->x0) * (1 + (s->y1 - s->y0) / 100); };
    // Picks in proportion to weight by walking along the pool until the drawn amount is used up.
    // The last entry is returned if rounding carries the walk past the end. The pool must not be
    // empty, which the loop below checks first.
    auto choose = [&](const std::vector<const Support*>& pool) {
        double total = 0;
        for (const Support* s : pool) total += weight(s);
        double u = rng.range(0, total);
        for (const Support* s : pool) {
            if (u < weight(s)) return s;
            u -= weight(s);
        }
        return pool.back();
    };
    struct Candidate {
        double x, foot, size, depth;
        const Support* s;
    };
    // These values are used as they stand when no spot fits: the item is drawn at x 300 with its
    // foot at 600, as a resting item, and the null support means no holding span is recorded for
    // it.
    Candidate best{300, 600, 40, 1, nullptr};
    double bestScore = -1e18;
    // Drawn once per item and not once per try, so the size variation does not change from one
    // candidate to the next.
    const double wobble = rng.range(0.95, 1.05);
    // Normally 36 spots are compared. If none of them was usable the search goes on to 200, which
    // helps items that fit in few places, and then gives up.
    for (int k = 0; k < 36 || (!best.s && k < 200); ++k) {
        // With both pools filled, the special one is taken in 72 of 100 tries, or each time for a
        // swimmer. With one pool empty the other is used, so a swimmer in a scene without water
        // rests instead of being dropped.
        const std::vector<const Support*>& pool =
            !special.empty() && (rest.empty() || rng.chance(specialShare)) ? special : rest;
        if (pool.empty()) break;
        const Support* s = choose(pool);
        // One value sets both the foot and the scale, so an item further down its band is also
        // larger. On a band scaled from 0.78 to 1.0, a value of 0.5 gives 0.89, and a class 2 item
        // of 52 pixels becomes about 46 before wobble and boost.
        double t = rng.unit();
        double foot = s->y0 + (s->y1 - s->y0) * t;
        double scale = s->s0 + (s->s1 - s->s0) * t;
        double size = kClassPx[std::clamp(e.size, 0, kSizeClassCount - 1)] * scale * wobble * boost;
        double half = size * 0.5;
        // An item may stick out by a tenth of its size on either side, but no more. At size 100 on
        // a support 80 wide, the limits below meet and x is the exact middle; a support 79 wide is
        // skipped.
        if (s->x1 - s->x0 < size * 0.8) continue;
        double x = rng.range(s->x0 + std::min(half, (s->x1 - s->x0) / 2),
                             s->x1 - std::min(half, (s->x1 - s->x0) / 2));
        Box b{x - half, foot - size, x + half, foot};
        if (b.y0 < kHudBand + 2 || b.x0 < 2 || b.x1 > kPlayWidth - 2 || b.y1 > kPlayHeight - 4)
            continue;
        bool clear = true;
        // Hanging things keep off the window and shelves, and things on the floor keep out of the
        // table's area. Other supports have no list, because shelves, sill and table top lie
        // inside those very boxes and would be ruled out by them.
        const std::vector<Box>* avoid = s->hold == Hold::Hang           ? &layout.keepClear
                                        : s == &layout.supports.front() ? &layout.floorClear
                                                                        : nullptr;
        if (avoid)
            for (const Box& c : *avoid)
                if (b.x1 > c.x0 && b.x0 < c.x1 && b.y1 > c.y0 && b.y0 < c.y1) clear = false;
        if (!clear) continue;
        // Least overlap with the items already placed, then the most room.
        double overlap = 0, room = 1e9;
        for (const Box& o : taken) {
            double ox = std::min(b.x1, o.x1) - std::max(b.x0, o.x0),
                   oy = std::min(b.y1, o.y1) - std::max(b.y0, o.y0);
            if (ox > 0 && oy > 0) overlap += ox * oy;
            double dx = std::max({0.0, o.x0 - b.x1, b.x0 - o.x1}),
                   dy = std::max({0.0, o.y0 - b.y1, b.y0 - o.y1});
            room = std::min(room, sqrtD(dx * dx + dy * dy));
        }
        // Overlap is measured as a share of the item's square, so it outweighs free room: a tenth
        // covered costs 100, while room earns at most 60. The cap also stops the search from
        // favouring far corners once there is enough space. With nothing placed yet, each spot
        // scores the full 60.
        double score = -overlap / (size * size) * 1000 + std::min(room, 60.0);
        if (score > bestScore) {
            bestScore = score;
            // A flat support has no near or far edge, so its random value says nothing about
            // distance. A fixed 0.3 gives things on shelves and sills one even look, rather far
            // back.
            double depth = s->y1 > s->y0 ? t : 0.3;
            best = {x, foot, size, depth, s};
        }
    }
    Hold hold = best.s ? best.s->hold : Hold::Rest;
    double angle = hold == Hold::Hang ? rng.range(-0.08, 0.08) : rng.range(-0.22, 0.22);
    SceneRow row = standing(e.codepoint, best.x, best.foot, best.size, angle,
                            itemLook(design, e, best.depth), hold);
    clampInside(row);
    // Clamping to the play area alone would allow row 0, which lies under the band kept free at
    // the top. The candidate test worked on an estimated square, so the drawn picture is checked
    // again.
    row.y = std::max(row.y, kHudBand);
    if (best.s) {
        row.holdX0 = static_cast<int>(best.s->x0);
        row.holdX1 = static_cast<int>(best.s->x1);
    }
    // The box of the cropped picture is stored, not the estimated square, so later items are
    // scored against what is really drawn. A narrow glyph leaves its unused sides free.
    taken.push_back({static_cast<double>(row.x), static_cast<double>(row.y),
                     static_cast<double>(row.x + row.image.width()),
                     static_cast<double>(row.y + row.image.height())});
    return row;
}

// Picks the point with the widest gap to the circles placed so far, out of 14 random ones. With
// none placed, the first point wins because the later ones only tie. If each point overlaps a
// circle by a pixel or more, the starting point of 300, 400 stands. Half the radius is stored, so
// two spots of radius 60 count as touching at a distance of 90.
Pt SceneComposer::spot(std::vector<Placed>& placed, double r, Rng& rng, double top,
                       const SceneDesign& design, const Layout& layout) const {
    (void)design;
    (void)layout;
    Pt best{300, 400};
    double bestScore = -1;
    for (int k = 0; k < 14; ++k) {
        Pt p{rng.range(r * 0.6 + 4, kPlayWidth - r * 0.6 - 4),
             rng.range(top + r * 0.6, kPlayHeight - r * 0.5 - 6)};
        double score = 1e9;
        for (const Placed& q : placed) {
            double dx = p.x - q.cx, dy = p.y - q.cy;
            score = std::min(score, sqrtD(dx * dx + dy * dy) - q.r - r);
        }
        if (score > bestScore) {
            bestScore = score;
            best = p;
        }
    }
    placed.push_back({best.x, best.y, r * 0.5});
    return best;
}

// Painting and planning happen together: the chosen painter adds a support or a box to avoid
// beside the code that draws the thing. It must therefore run before items are placed. The
// vignette comes last so that it darkens the scenery as well as the walls or sky.
Image SceneComposer::background(const SceneDesign& design, Rng& rng, Layout& layout) const {
    Image bg(kPlayWidth, kPlayHeight);
    bg.clear(rgb(design.wall[1]));
    if (design.kind == "indoor")
        indoor(bg, design, rng, layout);
    else
        outdoor(bg, design, rng, layout);
    bg.vignette(design.night ? 0.55f : 0.4f);
    return bg;
}

// Paints from back to front: wall, window, shelves, floor, furniture, table and finally loose
// clutter. The later parts cover the earlier ones, so moving a block changes what hides what. The
// row where wall meets floor, hy, is the base for most heights here.
void SceneComposer::indoor(Image& bg, const SceneDesign& design, Rng& rng, Layout& layout) const {
    const int W = kPlayWidth, H = kPlayHeight;
    int hy = static_cast<int>(H * design.horizon);
    uint32_t seed = static_cast<uint32_t>(rng.next());
    bg.verticalGradient(rgb(design.wall[0]), rgb(design.wall[1]), 0, hy);
    // Wallpaper: soft stripes with a small repeating motif.
    for (int sx = 10; sx < W; sx += 40) {
        bg.fillRect(sx, 0, sx + 14, hy, rgb(0xffffff, 0.045f));
        // Odd columns start 28 pixels lower, half of the 56 between motifs, so the pattern is
        // staggered. The columns are 40 apart, so the division by 40 gives the column number.
        for (int sy = 30; sy < hy - 80; sy += 56)
            bg.fillEllipse(sx + 27, sy + (sx / 40 % 2) * 28, 4, 6, rgb(0xffffff, 0.06f));
    }
    bg.noiseShade(90, 0.22f, seed, 0, hy);
    // Window with a view.
    double wx = rng.range(70, 360), wy = 70, ww = 160, wh = std::min(210.0, hy - 150.0);
    // The view is painted on its own small picture in local coordinates, so clouds and hills that
    // run past its sides are cut where the window ends. The frame is drawn over the seam
    // afterwards.
    Image view(static_cast<int>(ww), static_cast<int>(wh));
    view.verticalGradient(rgb(design.sky[0]), rgb(design.sky[1]), 0, view.height());
    if (design.night) {
        for (int i = 0; i < 40; ++i)
            view.fillEllipse(rng.range(0, ww), rng.range(0, wh), 0.9, 0.9,
                             rgb(0xffffff, static_cast<float>(rng.range(0.4, 1))));
        view.glow(ww * 0.7, wh * 0.3, 60, rgb(0xfff6d0, 0.5f));
        view.fillEllipse(ww * 0.7, wh * 0.3, 16, 16, rgb(0xfff4d8));
    } else {
        view.glow(ww * 0.3, wh * 0.3, 90, rgb(design.light, 0.6f));
        for (int i = 0; i < 3; ++i) {
            double cx = rng.range(0, ww), cy = rng.range(20, wh * 0.6);
            for (int k = 0; k < 4; ++k)
                view.fillEllipse(cx + k * 14 - 20, cy + (k % 2) * 5, 22, 12, rgb(0xffffff, 0.6f));
        }
        std::vector<Pt> hill;
        for (int x = 0; x <= static_cast<int>(ww); x += 8)
            hill.push_back({static_cast<double>(x), wh * 0.72 - 22 * fbm(x / 50.0, 1, seed, 3)});
        hill.push_back({ww, wh});
        hill.push_back({0, wh});
        view.fillPolygon(hill, shade(0x5f8f4a, 1, 0.9f));
    }
    bg.glow(wx + ww / 2, wy + wh / 2, 300, rgb(design.light, 0.22f));
    bg.drawAt(view, static_cast<int>(wx), static_cast<int>(wy));
    Rgba wood = shade(design.floor[0], 0.8f);
    bg.fillRect(wx - 10, wy - 10, wx + ww + 10, wy, wood);
    bg.fillRect(wx - 10, wy + wh, wx + ww + 10, wy + wh + 14, wood);
    bg.fillRect(wx - 10, wy, wx, wy + wh, wood);
    bg.fillRect(wx + ww, wy, wx + ww + 10, wy + wh, wood);
    bg.fillRect(wx + ww / 2 - 4, wy, wx + ww / 2 + 4, wy + wh, wood);
    bg.fillRect(wx, wy + wh * 0.45 - 4, wx + ww, wy + wh * 0.45 + 4, wood);
    // Drapes either side of the window.
    for (int side = 0; side < 2; ++side) {
        double x0 = side == 0 ? wx - 48 : wx + ww + 6;
        std::vector<Pt> drape{{x0, wy - 20}, {x0 + 42, wy - 20}};
        for (int k = 0; k <= 10; ++k)
            drape.push_back({x0 + 42 + 6 * sinD(k * 1.3), wy - 20 + (wh + 80) * k / 10.0});
        drape.push_back({x0 - 4, wy + wh + 60});
        bg.fillPolygon(drape, shade(design.wall[0], 0.55f));
        for (int f = 0; f < 3; ++f)
            bg.fillRect(x0 + 6 + f * 12, wy - 20, x0 + 10 + f * 12, wy + wh + 56,
                        rgb(0x000000, 0.12f));
    }
    // Shelves on the calmer side of the wall, and the window sill.
    double sx0 = wx > 250 ? 30 : 340;
    // The floor first: the band a moved item may always go back to.
    const double farScale = 0.74;
    layout.supports.push_back(
        {14, W - 14.0, hy + 26.0, H - 40.0, farScale + 0.04, 1.0, Hold::Rest});
    // The sill has equal top and bottom values, which makes it a line and not a band. Items there
    // share one foot height and one scale, and placeItem gives them its fixed depth.
    layout.supports.push_back(
        {wx - 4, wx + ww + 4, wy + wh + 2, wy + wh + 2, farScale, farScale, Hold::Rest});
    layout.supports.push_back({24, W - 24.0, 108, hy - 76.0, farScale, farScale, Hold::Hang});
    // The box is wider than the window because the drapes reach 48 pixels past it on both sides.
    // Hanging items test against this list, so they do not end up in front of glass or cloth.
    layout.keepClear.push_back({wx - 60, wy - 30, wx + ww + 60, wy + wh + 16});
    for (int shelf = 0; shelf < 2; ++shelf) {
        double sy = hy * (shelf == 0 ? 0.42 : 0.2), sx = sx0 + (shelf ? 30 : 0),
               len = shelf ? 170 : 230;
        bg.fillRect(sx, sy + 12, sx + len, sy + 18, rgb(0x000000, 0.3f));
        bg.fillRect(sx, sy, sx + len, sy + 12, wood);
        bg.fillRect(sx, sy, sx + len, sy + 2, rgb(0xffffff, 0.15f));
        bg.fillPolygon({{sx + 16, sy + 12}, {sx + 24, sy + 12}, {sx + 24, sy + 40}}, wood);
        bg.fillPolygon(
            {{sx + len - 24, sy + 12}, {sx + len - 16, sy + 12}, {sx + len - 24, sy + 40}}, wood);
        // A shelf too close to the top band is still painted and still kept clear of hanging
        // items, but it is not offered as a support, since things on it would reach into the band.
        if (sy - 40 > kHudBand)
            layout.supports.push_back(
                {sx + 6, sx + len - 6, sy + 2, sy + 2, farScale, farScale, Hold::Rest});
        layout.keepClear.push_back({sx - 4, sy - 6, sx + len + 4, sy + 40});
        // A few things already stand there, leaving room for the findable ones.
        for (double cx = sx + 20; cx < sx + len - 20; cx += rng.range(50, 90)) {
            // The limit on uses is shared with the clutter, nests and foreground drawn later, so
            // filling shelves here leaves fewer glyphs for them. An empty result ends the row of
            // things, as asking again would give the same answer.
            uint32_t cp = pickProp(design.clutter, rng, layout);
            if (!cp) break;
            DrawOp op;
            double size = rng.range(28, 40);
            op.cx = cx;
            op.cy = sy - size * 0.42;
            op.scale = size / kGlyph;
            op.saturation = 0.7f;
            op.tint = rgb(design.ambient);
            op.tintAmount = 0.3f;
            op.brightness = 0.82f;
            bg.drawMip(emoji_.mips(cp), op);
        }
    }
    // Wainscot and floor boards.
    bg.fillRect(0, hy - 60, W, hy, shade(design.wall[1], 0.7f));
    for (int px = 0; px < W; px += 75)
        bg.fillRect(px + 8, hy - 52, px + 67, hy - 8, rgb(0xffffff, 0.05f));
    bg.fillRect(0, hy - 62, W, hy - 58, rgb(0xffffff, 0.12f));
    bg.verticalGradient(rgb(design.floor[0]), rgb(design.floor[1]), hy, H);
    int rows = 9;
    for (int k = 1; k <= rows; ++k) {
        double t = static_cast<double>(k) / rows;
        // Squaring the fraction crowds the lines toward the wall, which makes the floor seem to
        // recede. The third of nine lines lies a ninth of the way down, not a third.
        double y = hy + (H - hy) * t * t;
        bg.fillRect(0, y, W, y + 1.5, rgb(0x000000, 0.3f));
        double seg = 90 + 60 * t;
        for (double x = rng.range(0, seg); x < W; x += seg) {
            // Recomputes the line above with the same square, so that each upright joint runs
            // exactly between two floor lines. For the first row this is hy itself.
            double yPrev = hy + (H - hy) * ((k - 1.0) / rows) * ((k - 1.0) / rows);
            bg.fillRect(x, yPrev, x + 1.5, y, rgb(0x000000, 0.22f));
        }
    }
    bg.noiseShade(40, 0.3f, seed + 5, hy, H);
    // Rug.
    double ry = hy + (H - hy) * 0.55;
    bg.fillEllipse(300, ry + 8, 240, 74, rgb(0x000000, 0.25f));
    bg.fillEllipse(300, ry, 236, 70, shade(design.wall[0], 0.9f));
    bg.fillEllipse(300, ry, 210, 56, shade(design.light, 0.55f, 0.9f));
    bg.fillEllipse(300, ry, 196, 50, shade(design.wall[0], 0.75f));
    // Big furniture along the wall.
    int n = static_cast<int>(design.decor.size());
    for (int i = 0; i < n; ++i) {
        DrawOp op;
        double size = rng.range(190, 280);
        // Each piece gets an equal slot and is shifted by up to 30 pixels from its middle; two
        // pieces sit near one quarter and three quarters of the width. An empty list skips the
        // loop, so there is no division by zero.
        op.cx = (i + 0.5) * W / n + rng.range(-30, 30);
        op.cy = hy + rng.range(-10, 40) - size * 0.25;
        bg.fillEllipse(op.cx, op.cy + size * 0.42, size * 0.45, size * 0.1, rgb(0x000000, 0.3f));
        op.scale = size / kGlyph;
        op.saturation = 0.75f;
        op.tint = rgb(design.ambient);
        op.tintAmount = 0.3f;
        op.brightness = 0.78f;
        op.flip = rng.chance(0.5);
        uint32_t cp = design.decor[static_cast<size_t>(i)];
        bg.drawMip(emoji_.mips(cp), op);
        // Furniture is counted too, although it is not limited here. A clutter list that names the
        // same glyph then finds part of its allowance already spent.
        ++(*layout.props)[cp];
        // Seats and tops hold things, drawn at the furniture's depth.
        struct Top {
            uint32_t cp;
            double dy0, dy1, half;  // the top's band and half width, in glyph sizes
        };
        // Offsets are measured from the glyph's centre in glyph sizes, with negative values above
        // it. At size 200 the fourth entry gives a band from 52 to 24 pixels above the centre and
        // 52 to either side. A glyph that is not in the table still gets drawn but holds nothing.
        static constexpr Top kTops[] = {{0x1FA91, 0.02, 0.02, 0.2},
                                        {0x1F6CB, 0.06, 0.06, 0.3},
                                        {0x1F6CF, 0.12, 0.15, 0.3},
                                        {0x1F4E6, -0.26, -0.12, 0.26},
                                        {0x1FAB5, -0.3, -0.2, 0.24}};
        for (const Top& t : kTops)
            if (t.cp == cp) {
                // Things on top take the scale of the floor where the furniture stands, not of the
                // height they are at. A foot at the wall line gives 0.78, halfway down the floor
                // gives 0.89, and the clamp holds pieces whose foot lies outside the floor to
                // those limits.
                double foot = op.cy + size * 0.42, k = (foot - hy) / (H - hy);
                double sc = 0.78 + 0.22 * std::clamp(k, 0.0, 1.0);
                layout.supports.push_back({op.cx - size * t.half, op.cx + size * t.half,
                                           op.cy + size * t.dy0, op.cy + size * t.dy1, sc, sc,
                                           Hold::Rest});
            }
    }
    if (design.table) {
        // A table in the middle of the room, its top seen a little from above.
        double tx = 300 + rng.range(-50, 50), half = rng.range(115, 140);
        double top = hy + 58, depth = 34, legs = 120;
        Rgba wood = shade(design.floor[0], 0.95f), dark = shade(design.floor[1], 0.8f);
        bg.fillEllipse(tx, top + depth + legs, half * 1.05, 16, rgb(0x000000, 0.3f));
        for (double lx : {tx - half + 14, tx + half - 24, tx - half + 34, tx + half - 44})
            bg.fillRect(lx, top + depth, lx + 10, top + depth + legs, dark);
        bg.fillPolygon({{tx - half + 16, top},
                        {tx + half - 16, top},
                        {tx + half, top + depth},
                        {tx - half, top + depth}},
                       wood);
        bg.fillRect(tx - half, top + depth, tx + half, top + depth + 14, dark);
        bg.fillRect(tx - half + 16, top, tx + half - 16, top + 2, rgb(0xffffff, 0.18f));
        double k = (top + depth + legs - hy) / (H - hy);
        double sc = 0.78 + 0.22 * std::clamp(k, 0.0, 1.0);
        // The support is inset from the painted top so that feet land on wood even at the narrower
        // back edge. It is added after the floor, so big items, which look for the first support,
        // do not use it.
        layout.supports.push_back(
            {tx - half + 24, tx + half - 24, top + 8, top + depth - 2, sc, sc, Hold::Rest});
        // Covers the top and the legs down to just under the feet. placeItem reads it for floor
        // items and unhide for each move, so that nothing on the floor seems to stand through the
        // table.
        layout.floorClear.push_back({tx - half, top, tx + half, top + depth + legs + 8});
    }
    bg.glow(300, 120, 420, rgb(design.light, 0.12f));
    clutter(bg, design, rng, 40, hy + 6, layout);
}

// Builds the view from the sky down: sky, far ridges or water, ground, path, near trees and
// clutter. The kind of scene decides the middle part and its supports; the ground support goes in
// first in each branch, as the item placement expects.
void SceneComposer::outdoor(Image& bg, const SceneDesign& design, Rng& rng, Layout& layout) const {
    const int W = kPlayWidth, H = kPlayHeight;
    int hy = static_cast<int>(H * design.horizon);
    uint32_t seed = static_cast<uint32_t>(rng.next());
    bg.verticalGradient(rgb(design.sky[0]), rgb(design.sky[1]), 0, hy + 40);
    if (design.night) {
        for (int i = 0; i < 160; ++i)
            bg.fillEllipse(rng.range(0, W), rng.range(0, hy * 0.8), rng.range(0.6, 1.4),
                           rng.range(0.6, 1.4),
                           rgb(0xffffff, static_cast<float>(rng.range(0.3, 1))));
        double mx = rng.range(120, 480);
        bg.glow(mx, 110, 200, rgb(0xfff2c8, 0.35f));
        bg.fillEllipse(mx, 110, 34, 34, rgb(0xfff6dc));
    } else {
        double sx = rng.range(100, 500);
        bg.glow(sx, 110, 330, rgb(design.light, 0.55f));
        bg.fillEllipse(sx, 110, 36, 36, rgb(0xfffbe8, 0.9f));
        for (int c = 0; c < 5; ++c) {
            double cx = rng.range(-40, W + 40), cy = rng.range(40, hy * 0.55);
            for (int k = 0; k < 6; ++k)
                bg.fillEllipse(cx + k * 22 - 55, cy - 8 * sinD(k * 0.9), rng.range(24, 38),
                               rng.range(12, 20), rgb(0xffffff, 0.45f));
        }
    }
    Rgba ground0 = rgb(design.floor[0]);
    if (design.kind == "shore") {
        water(bg, design, rng, hy - 70, hy + 40);
        layout.supports.push_back({14, W - 14.0, hy + 58.0, H - 40.0, 0.74, 1.0, Hold::Rest});
        layout.supports.push_back({14, W - 14.0, hy - 30.0, hy + 34.0, 0.6, 0.7, Hold::Water});
        layout.supports.push_back({20, W - 20.0, hy + 10.0, H - 140.0, 0.72, 0.95, Hold::Air});
    } else if (design.kind == "harbour") {
        // The harbour paints its own ground and supports, so it leaves early and gets no path or
        // trees. Its clutter starts 20 pixels above the pier line, which uses the same 0.66 of the
        // height as quay().
        quay(bg, design, rng, hy, layout);
        clutter(bg, design, rng, 36, H * 0.66 - 20, layout);
        return;
    } else {
        layout.supports.push_back({14, W - 14.0, hy + 18.0, H - 40.0, 0.72, 1.0, Hold::Rest});
        layout.supports.push_back({20, W - 20.0, hy - 10.0, H - 140.0, 0.72, 0.95, Hold::Air});
        for (int k = 0; k < 3; ++k) {
            std::vector<Pt> ridge;
            double base = hy - 110 + k * 50;
            for (int x = -8; x <= W + 8; x += 6)
                ridge.push_back({static_cast<double>(x),
                                 base - 80 * fbm(x / 160.0 + k * 3, k * 1.7, seed + k, 4)});
            ridge.push_back({W + 8.0, static_cast<double>(H)});
            ridge.push_back({-8.0, static_cast<double>(H)});
            // The first ridge is the furthest and keeps most of the sky's colour. The share of
            // ground colour grows from 0.35 to 0.57 and 0.79, so nearer ridges stand out more.
            Rgba c = mix(rgb(design.sky[1]), ground0, 0.35f + 0.22f * k);
            bg.fillPolygon(ridge, c);
            // A row of trees on each ridge, hazier further back.
            int trees = 7 - k;
            for (int t = 0; t < trees; ++t) {
                DrawOp op;
                double size = rng.range(80, 130) * (1 + 0.35 * k);
                op.cx = rng.range(0, W);
                // The noise is read with the same arguments as the ridge line, so a tree rises and
                // falls with the ridge under it. The swing is 30 where the ridge has 80, so the
                // row of trees is flatter than the outline behind it.
                op.cy = base - 30 * fbm(op.cx / 160.0 + k * 3, k * 1.7, seed + k, 4) - size * 0.2;
                op.scale = size / kGlyph;
                op.tint = rgb(design.sky[1]);
                op.tintAmount = 0.55f - 0.15f * k;
                op.saturation = 0.7f;
                op.brightness = 0.9f;
                op.flip = rng.chance(0.5);
                bg.drawMip(emoji_.mips(pickFrom(design.decor, rng, 0x1F333)), op);
            }
        }
    }
    int groundTop = design.kind == "shore" ? hy + 40 : hy;
    bg.verticalGradient(mix(ground0, rgb(design.sky[1]), 0.2f), rgb(design.floor[1]), groundTop, H);
    if (design.kind == "shore") {
        // The lower edge waves between 4 pixels above the ground line and 16 below it, and the
        // upper edge is fixed at 4 above. The foam therefore thins to nothing at some points, but
        // its edges never cross.
        std::vector<Pt> foam;
        for (int x = -8; x <= W + 8; x += 8)
            foam.push_back({static_cast<double>(x), groundTop + 10 * sinD(x / 47.0) + 6});
        foam.push_back({W + 8.0, groundTop - 4.0});
        foam.push_back({-8.0, groundTop - 4.0});
        bg.fillPolygon(foam, rgb(0xffffff, 0.55f));
    }
    // Pale ground (snow, sand) shows noise as dirt: keep it faint there.
    Rgba g0 = rgb(design.floor[0]);
    float lightness = (g0.r + g0.g + g0.b) / 3;
    bg.noiseShade(70, lightness > 0.8f ? 0.05f : 0.18f, seed + 9, hy - 60, H);
    bg.noiseShade(7, 0.05f, seed + 10, hy - 60, H);
    // A winding path toward the horizon.
    std::vector<Pt> left, right;
    // From here on the horizon of a shore is the top of the sand, so the path, the near trees and
    // the clutter are measured from there. The ground line and the noise above used the old value,
    // so this has to stay below them.
    if (design.kind == "shore") hy += 40;
    for (int k = 0; k <= 12; ++k) {
        double t = k / 12.0, y = H - (H - hy) * t;
        // The path is 118 to each side of its middle at the bottom and 8 at the horizon. The
        // sideways swing shrinks to 0.4 of its strength over the same distance, so the bends look
        // further away too.
        double cx = 300 + 120 * sinD(t * 3.1 + 0.6) * (1 - t * 0.6), half = 110 * (1 - t) + 8;
        left.push_back({cx - half, y});
        right.push_back({cx + half, y});
    }
    std::vector<Pt> path = left;
    // The right edge is added backwards, from the horizon to the bottom, so the outline goes round
    // the path once. In the same order as the left edge it would cross itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it) path.push_back(*it);
    bg.fillPolygon(path, mix(rgb(design.light), ground0, 0.55f));
    bg.noiseShade(20, 0.15f, seed + 11, hy, H);
    // Large near trees at the sides.
    for (int i = 0; i < 3; ++i) {
        DrawOp op;
        double size = rng.range(260, 360);
        // The first two trees stand at the sides and leave the middle open. The third may stand
        // near the middle, so it is drawn at 0.6 of the scale and 60 pixels higher, which makes it
        // look further away.
        op.cx = i == 0 ? rng.range(-20, 70) : (i == 1 ? rng.range(530, 620) : rng.range(180, 420));
        op.cy = hy - size * 0.15 + (i == 2 ? -60 : 0);
        op.scale = size / kGlyph * (i == 2 ? 0.6 : 1);
        op.brightness = 0.72f;
        op.saturation = 0.8f;
        op.tint = rgb(design.ambient);
        op.tintAmount = 0.25f;
        op.flip = rng.chance(0.5);
        bg.drawMip(emoji_.mips(pickFrom(design.decor, rng, 0x1F333)), op);
    }
    // On a shore the clutter lies on the sand, not on the sea.
    clutter(bg, design, rng, 60, design.kind == "shore" ? hy + 14.0 : hy - 80.0, layout);
}

void SceneComposer::water(Image& bg, const SceneDesign& design, Rng& rng, double y0,
                          double y1) const {
    Rgba top = mix(rgb(design.sky[1]), rgb(0x2a78a8), 0.6f),
         deep = mix(rgb(design.sky[0]), rgb(0x123a5a), 0.6f);
    bg.verticalGradient(top, deep, static_cast<int>(y0), static_cast<int>(y1));
    for (int k = 0; k < 90; ++k) {
        double t = rng.unit();
        // Squaring the fraction gathers strokes at the far edge: a value of 0.5 lies a quarter of
        // the way down. The length, thickness and opacity grow with the same value, so near waves
        // are longer and clearer.
        double y = y0 + (y1 - y0) * t * t, len = rng.range(16, 60) * (1 + 2 * t);
        double x = rng.range(-20, kPlayWidth);
        bg.fillRect(x, y, x + len, y + 1 + 2 * t,
                    rgb(0xffffff, static_cast<float>(0.1 + 0.12 * t)));
    }
    // The light of the sun or moon on the water.
    for (int k = 0; k < 30; ++k) {
        double y = rng.range(y0, y1), w = rng.range(10, 40) * (1 + (y - y0) / (y1 - y0));
        double x = 300 + rng.range(-50, 50);
        bg.fillRect(x - w / 2, y, x + w / 2, y + 2, rgb(design.light, 0.35f));
    }
}

void SceneComposer::quay(Image& bg, const SceneDesign& design, Rng& rng, int hy,
                         Layout& layout) const {
    const int W = kPlayWidth, H = kPlayHeight;
    double shore = hy - 40, pier = H * 0.66;
    // The quay is added first because the first support is taken as the ground. The water support
    // starts at x 250, to the right of the jetty, whose widest edge ends at 236.
    layout.supports.push_back({14, W - 14.0, pier + 26, H - 40.0, 0.84, 1.0, Hold::Rest});
    layout.supports.push_back({250, W - 14.0, shore + 44, pier - 16, 0.6, 0.8, Hold::Water});
    layout.supports.push_back({20, W - 20.0, pier - 40, H - 140.0, 0.8, 0.95, Hold::Air});
    // Houses along the far side, windows lit.
    for (double x = -20; x < W; x += rng.range(56, 78)) {
        double hh = rng.range(60, 120), w = rng.range(50, 70);
        Rgba wall = mix(rgb(0x3a2a40), rgb(design.wall[0] ? design.wall[0] : 0x6a3a3a),
                        static_cast<float>(rng.unit() * 0.5));
        bg.fillRect(x, shore - hh, x + w, shore, wall);
        bg.fillPolygon({{x - 5, shore - hh},
                        {x + w / 2, shore - hh - rng.range(20, 36)},
                        {x + w + 5, shore - hh}},
                       rgb(0x2a1a2a));
        for (double wy = shore - hh + 14; wy < shore - 18; wy += 26)
            for (double wx = x + 8; wx < x + w - 14; wx += 18)
                if (rng.chance(0.7)) {
                    bg.glow(wx + 4, wy + 6, 14, rgb(design.light, 0.4f));
                    bg.fillRect(wx, wy, wx + 9, wy + 12, rgb(0xffd27a, 0.95f));
                }
    }
    bg.fillRect(0, shore - 4, W, shore + 2, rgb(0x1a1418));
    water(bg, design, rng, shore, pier);
    // A jetty reaching out over the water on the left, narrowing with distance.
    {
        double jy0 = shore + 70, jx1 = 236;
        std::vector<Pt> deck{{0, jy0}, {jx1 - 60, jy0}, {jx1, pier}, {0, pier}};
        for (double x = 14; x < jx1; x += 52)
            bg.fillRect(x, jy0 + 6, x + 8, pier + 10, rgb(0x1e140c));
        bg.fillPolygon(deck, shade(design.floor[0], 0.9f));
        for (double y = jy0 + 8; y < pier; y += 10 + (y - jy0) * 0.06)
            bg.fillRect(0, y, jx1 - 60 + 60 * (y - jy0) / (pier - jy0), y + 1.5,
                        rgb(0x000000, 0.35f));
        // The right limit is 166, inside the 176 of the deck's narrow far end. Feet therefore stay
        // on the boards at each depth without the support having to follow the slope.
        layout.supports.push_back({14, jx1 - 70, jy0 + 14, pier - 10, 0.66, 0.82, Hold::Rest});
    }
    // The quay: boards, posts and lamps.
    bg.verticalGradient(rgb(design.floor[0]), rgb(design.floor[1]), static_cast<int>(pier), H);
    for (double y = pier + 14; y < H; y += 18 + (y - pier) * 0.08)
        bg.fillRect(0, y, W, y + 2, rgb(0x000000, 0.35f));
    bg.noiseShade(30, 0.2f, static_cast<uint32_t>(rng.next()), static_cast<int>(pier), H);
    bg.fillRect(0, pier - 6, W, pier + 4, rgb(0x2a1a10));
    for (double x = 20; x < W; x += 110) {
        bg.fillRect(x, pier - 40, x + 14, pier + 4, rgb(0x3a2414));
        bg.fillEllipse(x + 7, pier - 40, 8, 4, rgb(0x5a3a20));
    }
    for (double x = 75; x < W; x += 220) {
        bg.fillRect(x, pier - 150, x + 5, pier - 4, rgb(0x14100c));
        bg.glow(x + 2, pier - 150, 70, rgb(design.light, 0.55f));
        bg.fillEllipse(x + 2, pier - 150, 9, 11, rgb(0xffe0a0));
    }
}

// Scatters glyphs from the clutter list over the area below yTop until the allowance runs out,
// then fills in with small plain shapes. The count is the number of tries, not of things drawn,
// because some of the later tries are skipped.
void SceneComposer::clutter(Image& bg, const SceneDesign& design, Rng& rng, int count, double yTop,
                            Layout& layout) const {
    // The comparison of the whole number works as a test of red, the highest byte, and the mask
    // tests blue. A floor of 0xe8d8b0 counts as pale; 0xf0c060 fails because its blue is too low.
    const bool pale = design.floor[0] > 0xd00000 && (design.floor[0] & 0xff) > 0x90;
    for (int i = 0; i < count; ++i) {
        DrawOp op;
        double t = rng.unit();
        op.cx = rng.range(-10, kPlayWidth + 10);
        // The square root pushes pieces toward the bottom: a value of 0.25 already lies halfway
        // down, so about three quarters fall in the lower half. The size factor uses the same root
        // and goes from 0.7 to 1.05.
        op.cy = yTop + (kPlayHeight - yTop) * sqrtD(t);
        // Nearer is bigger, like the items.
        double size = rng.range(30, 52) * (0.7 + 0.35 * sqrtD(t));
        uint32_t cp = pickProp(design.clutter, rng, layout);
        if (!cp) {
            // The pictures are used up: now and then a small plain bit of
            // ground instead (a tuft, a pebble, a sheet of paper).
            if (rng.chance(0.55)) continue;
            double r = size * rng.range(0.12, 0.3);
            if (design.kind == "indoor") {
                double a = rng.range(0, kPi), c = cosD(a) * r * 1.6, d = sinD(a) * r * 1.6;
                Rgba paper = mix(rgb(0xf4ecd8), rgb(design.ambient), 0.3f);
                paper.r *= 0.85f;
                paper.g *= 0.85f;
                paper.b *= 0.85f;
                bg.fillPolygon({{op.cx - c + d * 0.7, op.cy - d * 0.5 - c * 0.35},
                                {op.cx + c + d * 0.7, op.cy + d * 0.5 - c * 0.35},
                                {op.cx + c - d * 0.7, op.cy + d * 0.5 + c * 0.35},
                                {op.cx - c - d * 0.7, op.cy - d * 0.5 + c * 0.35}},
                               paper);
                continue;
            }
            // On pale ground the base colour is a weak mix, so marks stay faint. Elsewhere it is a
            // darker floor colour, and the blades below blend it by random amounts with the
            // lighter floor colour so that they differ.
            Rgba base = pale ? mix(rgb(design.floor[1], 0.35f), rgb(0x8a7a68, 0.35f), 0.4f)
                             : shade(design.floor[1], 0.75f, 0.7f);
            if (design.kind != "indoor" && !pale && rng.chance(0.6)) {
                for (int b = 0; b < 5; ++b) {
                    double a = rng.range(-0.6, 0.6), len = size * rng.range(0.25, 0.5);
                    bg.fillPolygon({{op.cx - 2, op.cy},
                                    {op.cx + 2, op.cy},
                                    {op.cx + sinD(a) * len, op.cy - cosD(a) * len}},
                                   mix(base, rgb(design.floor[0]), static_cast<float>(rng.unit())));
                }
            } else {
                bg.fillEllipse(op.cx + 1, op.cy + 2, r * 1.3, r * 0.7, rgb(0x000000, 0.2f));
                // A pebble, lit from above.
                Rgba stone = mix(rgb(0x8a8274, 0.85f), rgb(design.floor[0], 0.85f), 0.3f);
                bg.fillEllipse(op.cx, op.cy, r * 1.3, r * 0.7, stone);
                bg.fillEllipse(op.cx - r * 0.3, op.cy - r * 0.25, r * 0.6, r * 0.3,
                               rgb(0xffffff, 0.18f));
            }
            continue;
        }
        sceneryLook(op, design, rng);
        op.scale = size / kGlyph;
        op.angle = rng.range(-0.7, 0.7);
        bg.drawMip(emoji_.mips(cp), op);
    }
}

// Paints the frame over the scene on a full-size picture that stays transparent in the middle. The
// items are placed by then, and this row covers them, so unhide() and coverSome() both measure it.
// A frame name that matches no branch gets none of these shapes.
Image SceneComposer::foreground(const SceneDesign& design, Rng& rng, Layout& layout) const {
    const int W = kPlayWidth, H = kPlayHeight;
    Image fg(W, H);
    uint32_t seed = static_cast<uint32_t>(rng.next());
    auto leafy = [&](const std::vector<uint32_t>& set, double x, double y, double size,
                     float bright) {
        DrawOp op;
        op.cx = x;
        op.cy = y;
        op.scale = size / kGlyph;
        op.angle = rng.range(-3.1, 3.1);
        op.brightness = bright;
        op.saturation = 0.85f;
        op.tint = rgb(design.ambient);
        op.tintAmount = 0.15f;
        fg.drawMip(emoji_.mips(pickFrom(set, rng, 0x1F340)), op);
    };
    const std::string& f = design.frame;
    // Only leafy scenes frame themselves with their own cover pieces.
    std::vector<uint32_t> leaves = f == "leaves" && !design.cover.empty()
                                       ? design.cover
                                       : std::vector<uint32_t>{0x1F33F, 0x1F331, 0x1F340};
    if (f == "leaves" || f == "grass") {
        std::vector<uint32_t> set =
            f == "grass" ? std::vector<uint32_t>{0x1F33F, 0x1F33E, 0x1F331, 0x1F33F} : leaves;
        for (double x = -30; x < W + 30; x += rng.range(26, 44))
            leafy(set, x, H - rng.range(0, 30), rng.range(70, 120),
                  static_cast<float>(rng.range(0.55, 0.75)));
        for (int side = 0; side < 2; ++side)
            for (double y = H; y > H * 0.45; y -= rng.range(30, 50)) {
                // The fringe at the sides is widest at the bottom, where leaves reach up to 40
                // pixels in, and narrows to 10 where it ends at 45 percent of the height.
                double depth = (y - H * 0.45) / (H * 0.55);
                double x = side == 0 ? rng.range(-30, 10 + 30 * depth)
                                     : W - rng.range(-30, 10 + 30 * depth);
                leafy(leaves, x, y, rng.range(60, 100), static_cast<float>(rng.range(0.55, 0.72)));
            }
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 7; ++k) {
                // The leaves fill the upper corners along a slant: from the first step to the
                // last, the reach along the top falls from 130 to 58 while the drop below it grows
                // from 70 to 118.
                double x =
                    side == 0 ? rng.range(-20, 130 - k * 12) : W - rng.range(-20, 130 - k * 12);
                leafy(leaves, x, rng.range(-20, 70 + k * 8), rng.range(56, 90),
                      static_cast<float>(rng.range(0.6, 0.8)));
            }
    } else if (f == "curtain" || f == "beams" || f == "ledge") {
        Rgba cloth = mix(shade(design.wall[0], 0.8f), rgb(0x7a1428), 0.45f);
        if (f == "curtain") {
            for (int side = 0; side < 2; ++side) {
                std::vector<Pt> d;
                double edge = side == 0 ? 0 : W;
                double dir = side == 0 ? 1 : -1;
                // Gathered at the tie-back, then falling to the floor and
                // flaring a little there, so it never ends in mid-air.
                d.push_back({edge, 0});
                d.push_back({edge + dir * 140, 0});
                for (int k = 0; k <= 20; ++k) {
                    double t = k / 20.0, y = t * H;
                    // The cloth narrows from 140 to 40 at 47 percent of the height along a quarter
                    // sine, then widens in a straight line to 86 at the floor. Both formulas give
                    // 40 at the join, so the edge has no step there.
                    double w = t < 0.47 ? 140 - 100 * sinD(t / 0.47 * kPi * 0.5)
                                        : 40 + 46 * (t - 0.47) / 0.53;
                    d.push_back({edge + dir * (w + 5 * sinD(k * 2.1)), y});
                }
                d.push_back({edge, static_cast<double>(H)});
                fg.fillPolygon(d, cloth);
                // Folds: shade in strips, only where the cloth is.
                for (int s = 0; s < 7; ++s) {
                    double x = edge + dir * (8 + s * 17);
                    // On the right side dir is -1, so the strip runs leftward; min and max put its
                    // ends in order. The limits of 0 and W - 1 keep the pixel access below inside
                    // the picture.
                    int xa = std::max(0, static_cast<int>(std::min(x, x + dir * 8)));
                    int xb = std::min(W - 1, static_cast<int>(std::max(x, x + dir * 8)));
                    Rgba c = rgb(s % 2 ? 0xffffff : 0x000000, s % 2 ? 0.07f : 0.16f);
                    for (int yy = 0; yy < H; ++yy)
                        for (int xx = xa; xx <= xb; ++xx)
                            if (fg.at(xx, yy).a >= 0.99f) fg.blendPixel(xx, yy, c, 1);
                }
                fg.fillEllipse(edge + dir * 40, 380, 26, 10, rgb(0xd8a840));
                fg.fillEllipse(edge + dir * 40, 400, 8, 22, rgb(0xc89030));
            }
            for (int k = 0; k < 7; ++k) fg.fillEllipse(k * 100, 10, 62, 44, cloth);
            fg.fillRect(0, 0, W, 18, shade(0xd8a840, 0.9f));
        } else if (f == "beams") {
            Rgba beam = shade(design.floor[0], 0.7f);
            fg.fillRect(0, 0, W, 40, beam);
            fg.fillRect(0, 40, W, 46, rgb(0x000000, 0.35f));
            fg.fillPolygon({{0, 40}, {120, 40}, {0, 160}}, beam);
            fg.fillPolygon({{W, 40}, {W - 120.0, 40}, {static_cast<double>(W), 160}}, beam);
            DrawOp web;
            web.cx = 60;
            web.cy = 80;
            web.scale = 0.8;
            web.alpha = 0.7f;
            fg.drawMip(emoji_.mips(0x1F578), web);
        }
        // A ledge along the bottom with a few things standing on it.
        Rgba wood = shade(design.floor[0], 0.75f);
        fg.fillRect(0, H - 34, W, H, wood);
        fg.fillRect(0, H - 36, W, H - 32, rgb(0xffffff, 0.15f));
        for (int k = 0; k < 6; ++k) {
            // Three things stand at 20, 70 and 120 from the left edge and three at the same
            // distances from the right. The middle of the ledge stays free, so items low in the
            // scene are not hidden by them.
            double x = k < 3 ? 20 + k * 50 : W - 20 - (k - 3) * 50;
            uint32_t cp = pickProp(design.clutter, rng, layout);
            if (!cp) continue;
            DrawOp op;
            double size = rng.range(56, 72);
            op.cx = x;
            op.cy = H - 34 - size * 0.42;
            op.scale = size / kGlyph;
            op.angle = rng.range(-0.15, 0.15);
            op.brightness = 0.62f;
            op.saturation = 0.8f;
            op.tint = rgb(design.ambient);
            op.tintAmount = 0.25f;
            fg.drawMip(emoji_.mips(cp), op);
        }
    } else if (f == "snow") {
        for (int side = 0; side < 2; ++side)
            for (int k = 0; k < 3; ++k) {
                // Boughs reaching in from the sides, their trunks out of the frame.
                DrawOp op;
                double size = 250 - k * 40;
                op.cx = side == 0 ? -size * 0.3 : W + size * 0.3;
                op.cy = 150 + k * 120;
                op.scale = size / kGlyph;
                op.angle = (side == 0 ? 1 : -1) * (kPi / 2 + 0.25 - k * 0.12);
                op.tint = rgb(0xeef4ff);
                op.tintAmount = 0.35f;
                op.brightness = 0.7f;
                fg.drawMip(emoji_.mips(0x1F332), op);
            }
        for (double x = -40; x < W + 40; x += rng.range(40, 70)) {
            double r = rng.range(50, 90);
            // The darker mound is drawn first and the lighter one 4 pixels lower and a little
            // smaller, which leaves a thin shaded rim along the top of the heap.
            fg.fillEllipse(x, H + 10, r * 1.4, r * 0.55 + 10, rgb(0xc8d8ec));
            fg.fillEllipse(x, H + 14, r * 1.3, r * 0.5, rgb(0xf4f8ff));
        }
        for (int i = 0; i < 180; ++i) {
            double r = rng.range(1, 3.2);
            fg.fillEllipse(rng.range(0, W), rng.range(0, H), r, r,
                           rgb(0xffffff, static_cast<float>(rng.range(0.5, 0.9))));
        }
    }
    fg.noiseShade(50, 0.15f, seed);
    return fg;
}

// Makes the piece that hides the lower part of one item. Its centre lies near the item's foot and
// its size is 0.7 to 0.95 of the item's longer side, so the upper part tends to stay in view. It
// reads the item's picture and position, so the item must already be placed.
SceneRow SceneComposer::coverPiece(const SceneDesign& design, const SceneRow& item, Rng& rng,
                                   Layout& layout) const {
    double w = item.image.width(), h = item.image.height();
    double cx = item.x + w / 2 + rng.range(-0.3, 0.3) * w, cy = item.y + h * rng.range(0.85, 1.05);
    double size = std::max(w, h) * rng.range(0.7, 0.95);
    DrawOp look;
    look.saturation = 0.85f;
    look.tint = rgb(design.ambient);
    look.tintAmount = 0.2f;
    look.brightness = design.night ? 0.8f : 0.92f;
    if (design.frame == "snow") {
        // A heap of snow over the lower part.
        SceneRow row;
        // A size of 100 gives a picture 144 wide and 74 high. It is not cropped, and its top is
        // set at 60 percent of the item's height, so the heap lies over the lower part.
        int dim = static_cast<int>(size * 1.4) + 4;
        Image pic(dim, static_cast<int>(size * 0.7) + 4);
        for (int k = 0; k < 6; ++k) {
            double ex = dim / 2.0 + rng.range(-0.35, 0.35) * dim,
                   ey = pic.height() * rng.range(0.5, 0.7);
            double rx = size * rng.range(0.25, 0.4), ryy = size * rng.range(0.16, 0.24);
            pic.fillEllipse(ex, ey + 3, rx, ryy, rgb(0xa8bcd8));
            pic.fillEllipse(ex, ey, rx, ryy, rgb(0xf6f9ff));
        }
        row.image = pic;
        row.x = static_cast<int>(cx - dim / 2.0);
        row.y = static_cast<int>(item.y + h * 0.6);
        return row;
    }
    std::vector<uint32_t> set = design.cover;
    set.insert(set.end(), design.clutter.begin(), design.clutter.end());
    uint32_t cp = pickProp(set, rng, layout, 4);
    // When the shared allowance is used up, a leaf is taken from the cover list without counting
    // it. An item that asks for a cover thus gets one even late in a crowded scene.
    return piece(cp ? cp : pickFrom(design.cover, rng, 0x1F340), cx, cy, size, rng.range(-0.9, 0.9),
                 look, 0.3f);
}

// Draws a row of overlapping glyphs centred on the given point. The picture is 120 wider than
// asked and centres keep 50 from its ends: a width of 200 gives a picture 320 wide with centres
// from 50 up to 270. The margin keeps the end glyphs from being cut off.
SceneRow SceneComposer::band(const SceneDesign& design, double cx, double cy, double width,
                             Rng& rng, Layout& layout) const {
    // Outdoors a hedge of the cover leaves; indoors a row of odds and ends
    // standing on the floor.
    const bool indoor = design.kind == "indoor";
    SceneRow row;
    int wi = static_cast<int>(width) + 120, hi = 150;
    Image pic(wi, hi);
    for (double x = 50; x < wi - 50; x += indoor ? rng.range(40, 52) : rng.range(28, 40)) {
        uint32_t cp = indoor ? pickProp(design.clutter, rng, layout, 4)
                             : pickFrom(design.cover, rng, 0x1F340);
        // Indoors the allowance can run out partway; what has been drawn so far is kept. If that
        // happens at the first glyph, the picture is blank and the row is returned without one.
        if (!cp) break;
        DrawOp op;
        op.cx = x;
        op.cy = hi / 2.0 + (indoor ? rng.range(-4, 4) : rng.range(-22, 22));
        op.scale = (indoor ? rng.range(48, 64) : rng.range(62, 92)) / kGlyph;
        op.angle = indoor ? rng.range(-0.2, 0.2) : rng.range(-0.8, 0.8);
        op.saturation = 0.85f;
        op.tint = rgb(design.ambient);
        op.tintAmount = 0.2f;
        op.brightness = static_cast<float>(rng.range(0.8, 0.95));
        pic.drawMip(emoji_.mips(cp), op);
    }
    int x0, y0, x1, y1;
    pic.opaqueBounds(x0, y0, x1, y1);
    if (x1 < x0) return row;
    row.image = pic.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    row.x = static_cast<int>(cx - wi / 2.0) + x0;
    row.y = static_cast<int>(cy - hi / 2.0) + y0;
    return row;
}

// The picture keeps its full 80 by 80, uncropped, so the centre of the glow is always at 40, 40
// and the position is simply the given point less 40.
SceneRow SceneComposer::wisp(const SceneDesign& design, double cx, double cy) const {
    SceneRow row;
    Image pic(80, 80);
    pic.glow(40, 40, 40, rgb(design.light, 0.9f));
    pic.glow(40, 40, 22, rgb(0xffffff, 0.9f));
    pic.fillEllipse(40, 40, 7, 7, rgb(0xffffff));
    DrawOp op;
    op.cx = 54;
    op.cy = 26;
    op.scale = 24 / kGlyph;
    pic.drawMip(emoji_.mips(0x2728), op);
    row.image = pic;
    row.x = static_cast<int>(cx - 40);
    row.y = static_cast<int>(cy - 40);
    return row;
}

SceneRow SceneComposer::lightShaft(const SceneDesign& design, Rng& rng) const {
    SceneRow row;
    double top = rng.range(120, 380);
    Image pic(kPlayWidth, kPlayHeight);
    pic.fillPolygon({{top - 40, 0}, {top + 50, 0}, {top + 260, 760}, {top - 90, 760}},
                    rgb(design.light, 0.13f));
    pic.fillPolygon({{top - 10, 0}, {top + 20, 0}, {top + 150, 760}, {top - 30, 760}},
                    rgb(design.light, 0.08f));
    int x0, y0, x1, y1;
    pic.opaqueBounds(x0, y0, x1, y1);
    // The shaft is drawn on a picture the size of the play area, so the crop's corner already is
    // its scene position. Its upper edge starts between 80 and 340, inside the area, so there is
    // something to crop.
    row.image = pic.crop(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    row.x = x0;
    row.y = y0;
    return row;
}

namespace {

// These are the row types that the passes below protect and adjust. Scenery, ghosts, display
// pictures, background and foreground are not among them, though they can still cover an item if
// they lie above it.
bool findable(const std::string& type) {
    return type == "normal" || type == "always" || type == "feature";
}

}  // namespace

// Measures how much of a row is hidden by the rows after it, which are drawn on top, and how much
// of that is due to other items. Every second pixel each way is sampled, and faint pixels are left
// out so that soft edges do not count. Display rows are skipped because they are not drawn in the
// scene.
SceneComposer::Cover SceneComposer::coverage(const std::vector<SceneRow>& rows, size_t i) {
    const SceneRow& r = rows[i];
    double total = 0, covered = 0, byItems = 0;
    for (int y = 0; y < r.image.height(); y += 2)
        for (int x = 0; x < r.image.width(); x += 2) {
            if (r.image.at(x, y).a < 0.3f) continue;
            int px = r.x + x, py = r.y + y;
            float keep = 1, keepItems = 1;
            for (size_t j = i + 1; j < rows.size(); ++j) {
                const SceneRow& o = rows[j];
                if (o.type == "display") continue;
                int lx = px - o.x, ly = py - o.y;
                if (lx >= 0 && ly >= 0 && lx < o.image.width() && ly < o.image.height()) {
                    float a = o.image.at(lx, ly).a;
                    // Transparency multiplies: two layers of alpha 0.5 leave 0.25 of the item
                    // showing, so the pixel counts as 0.75 covered. The share of the items is
                    // tracked apart, since it has a stricter limit.
                    keep *= 1 - a;
                    if (findable(o.type)) keepItems *= 1 - a;
                }
            }
            total += 1;
            covered += 1 - keep;
            byItems += 1 - keepItems;
        }
    if (total <= 0) return {};
    return {covered / total, byItems / total};
}

void SceneComposer::unhide(std::vector<SceneRow>& rows, Rng& rng, const Layout& layout) const {
    // A findable item may be partly covered, never buried, and another item
    // hides no more than a sliver of it: move the ones hidden too much, with
    // their own back piece, along the same footing or back onto the floor.
    // Walking from the top down, a move can only cover rows not yet checked.
    auto bad = [](Cover c) { return c.all > kMostCovered || c.byItems > kMostCoveredByItems; };
    // Cover by other items is punished on top of the total, but only beyond its limit: each 0.1
    // over adds 0.3. A move that trades an item in front for some foliage is thus seen as a gain.
    auto cost = [](Cover c) { return c.all + 3 * std::max(0.0, c.byItems - kMostCoveredByItems); };
    const Support& floor = layout.supports.front();
    // Starts below the foreground and stops above the background. The index is unsigned, so the
    // list must have at least two rows; with exactly two the loop does not run.
    for (size_t i = rows.size() - 2; i >= 1; --i) {
        if (!findable(rows[i].type)) continue;
        Cover now = coverage(rows, i);
        if (!bad(now)) continue;
        double best = cost(now);
        // An item's own piece is found by its name in the very next row, so compose() has to keep
        // the two together. The pointer stays good because this pass moves rows but adds and
        // removes none.
        SceneRow* back = rows[i + 1].picture == rows[i].picture + "_back" ? &rows[i + 1] : nullptr;
        const int x0 = rows[i].x, y0 = rows[i].y, bx = back ? back->x : 0, by = back ? back->y : 0;
        const int w = rows[i].image.width(), h = rows[i].image.height();
        int bestX = x0, bestY = y0;
        // Each move is worked out from the starting positions, not from the last try. If the piece
        // is pushed back inside the play area in one try, that shift does not carry over into the
        // next.
        auto moveTo = [&](int nx, int ny) {
            rows[i].x = nx;
            rows[i].y = ny;
            if (back) {
                back->x = bx + nx - x0;
                back->y = by + ny - y0;
                clampInside(*back);
            }
        };
        for (int attempt = 0; attempt < 80; ++attempt) {
            // Along what holds it, or down onto the floor.
            int lo = rows[i].holdX0, hi = std::max(lo, rows[i].holdX1 - w);
            // The cast drops the fraction, so 1 is added to make the last position reachable:
            // limits of 100 and 150 draw below 151 and give 100 to 150. An item wider than its
            // support has both limits equal and starts at the left end.
            int nx = static_cast<int>(rng.range(lo, hi + 1));
            int ny = y0;
            // Every third try, 26 of the 80, puts the item's foot at a random height on the floor;
            // the others keep its height and slide it sideways. The drawn value is the foot, so
            // the height is taken off to get the top.
            if (attempt % 3 == 2) {
                nx = static_cast<int>(rng.range(floor.x0, std::max(floor.x0, floor.x1 - w)));
                ny = std::max(kHudBand, static_cast<int>(rng.range(floor.y0, floor.y1)) - h);
            }
            bool blocked = false;
            for (const Box& c : layout.floorClear)
                if (nx + w > c.x0 && nx < c.x1 && ny + h > c.y0 && ny < c.y1) blocked = true;
            if (blocked) continue;
            moveTo(nx, ny);
            Cover c = coverage(rows, i);
            // The cost at the starting place is the one to beat, so an item is never left worse
            // off than before. The search ends early only at a spot well under the limit; one that
            // barely passes is kept while better ones are tried.
            if (cost(c) < best) {
                best = cost(c);
                bestX = nx;
                bestY = ny;
                if (!bad(c) && c.all < kMostCovered * 0.6) break;
            }
        }
        // The last try may have been a poor one, so the item goes back to the best spot found,
        // which can be where it began.
        moveTo(bestX, bestY);
        // Its own piece may be what hides it: slide the piece down and aside.
        for (int step = 1; back && step <= 12 && coverage(rows, i).all > kMostCovered; ++step) {
            // Each step moves the piece down by 4 and sideways by 3 and then back by 1. All 12
            // steps come to 48 down and 12 to the right, and the loop stops as soon as the item is
            // clear enough.
            back->y += 4;
            back->x += step % 2 ? 3 : -1;
            clampInside(*back);
        }
    }
}

// Paints each row's shadow straight into the background picture, so it lies under the items and is
// never counted as cover. It uses the rows' positions as they are, so it has to run after the
// passes that move them.
void SceneComposer::castShadows(std::vector<SceneRow>& rows) const {
    Image& bg = rows.front().image;
    for (const SceneRow& r : rows) {
        // A place the level may leave empty casts nothing.
        bool mayBeEmpty = false;
        for (const auto& kv : r.extra) mayBeEmpty = mayBeEmpty || kv.first == "multiLocation";
        if (mayBeEmpty) continue;
        const double w = r.image.width(), h = r.image.height();
        if (r.shadow == SceneRow::Shadow::Contact || r.shadow == SceneRow::Shadow::Ripple) {
            // A soft contact shadow under the foot, or a ripple on water.
            double rx = w * 0.42, ry = std::max(3.0, w * 0.08);
            // The 12 extra pixels leave a margin of 6 on each side for the blur to fade into. An
            // item 50 wide gets an ellipse with radii of 21 and 4 in a picture of 54 by 20.
            int pw = static_cast<int>(2 * rx) + 12, ph = static_cast<int>(2 * ry) + 12;
            Image sh(pw, ph);
            sh.fillEllipse(
                pw / 2.0, ph / 2.0, rx, ry,
                r.shadow == SceneRow::Shadow::Contact ? rgb(0x000000, 0.42f) : rgb(0xffffff, 0.3f));
            sh.boxBlur(2);
            // The centre lies 2 pixels above the bottom of the picture, which is how far
            // standing() sinks an item, so the ellipse is centred on the line the item stands on.
            bg.drawAt(sh, static_cast<int>(r.x + w / 2 - pw / 2.0),
                      static_cast<int>(r.y + h - 2 - ph / 2.0));
        } else if (r.shadow == SceneRow::Shadow::Drop) {
            // Cast on the wall behind, or on the ground far below a flyer.
            Image sh(static_cast<int>(w) + 10, static_cast<int>(h) + 10);
            // The outline is drawn 5 pixels in so that the blur is not cut off. That margin is
            // taken off again when it is placed, which leaves a shadow 3 to the right and 4 down.
            sh.drawAt(r.image.silhouette(rgb(0x000000, 0.32f)), 5, 5);
            sh.boxBlur(2);
            bg.drawAt(sh, r.x - 5 + 3, r.y - 5 + 4);
        }
    }
}

// Adds one piece of scenery on the left and one on the right of each resting item. They are
// painted into the background and are not rows, so the item always lies above them and coverage()
// does not see them.
void SceneComposer::nests(std::vector<SceneRow>& rows, const SceneDesign& design, Rng& rng,
                          Layout& layout) const {
    // Things lie among other things: scenery beside and behind each item, in
    // the background picture, so no item stands alone on a bare floor.
    Image& bg = rows.front().image;
    for (size_t i = 1; i + 1 < rows.size(); ++i) {
        // Only what rests on something gets company; not fish or birds.
        if (!findable(rows[i].type) || rows[i].shadow != SceneRow::Shadow::Contact) continue;
        const SceneRow& item = rows[i];
        double w = item.image.width(), h = item.image.height();
        for (int k = 0; k < 2; ++k) {
            // One empty result ends the whole pass, since the list is the same for each item.
            // Items early in the list are therefore the first to get company when glyphs are
            // scarce.
            uint32_t cp = pickProp(design.clutter, rng, layout);
            if (!cp) return;
            DrawOp op;
            sceneryLook(op, design, rng);
            double size = std::max(w, h) * rng.range(0.8, 1.2);
            double side = k == 0 ? -1 : 1;
            op.cx = item.x + w / 2 + side * w * rng.range(0.45, 0.8);
            op.cy = item.y + h - size * 0.42 + rng.range(-4, 6);
            op.scale = size / kGlyph;
            op.angle = rng.range(-0.3, 0.3);
            bg.fillEllipse(op.cx, op.cy + size * 0.4, size * 0.36, size * 0.07,
                           rgb(0x000000, 0.25f));
            bg.drawMip(emoji_.mips(cp), op);
        }
    }
}

// Puts a prop partly over about half of the items that have no piece of their own. Each prop is
// added as a temporary row after the foreground so that coverage() can measure it like the rest;
// at the end the kept ones are merged into the foreground and the rows go away.
void SceneComposer::coverSome(std::vector<SceneRow>& rows, const SceneDesign& design, Rng& rng,
                              Layout& layout) const {
    std::vector<uint32_t> set = design.cover;
    set.insert(set.end(), design.clutter.begin(), design.clutter.end());
    if (set.empty()) return;
    const size_t fgRow = rows.size() - 1;
    std::vector<SceneRow> props;
    for (size_t i = 1; i < fgRow; ++i) {
        if (!findable(rows[i].type) || rows[i + 1].picture == rows[i].picture + "_back") continue;
        if (!rng.chance(0.5)) continue;
        const SceneRow& item = rows[i];
        double w = item.image.width(), h = item.image.height();
        // The glyph is chosen and counted once per item, and the tries below only change its side,
        // size and angle. It stays counted even if no try is accepted.
        uint32_t cp = pickProp(set, rng, layout, 4);
        if (!cp) break;
        for (int attempt = 0; attempt < 4; ++attempt) {
            double side = rng.chance(0.5) ? -1 : 1;
            double size = std::max(w, h) * rng.range(0.55, 0.8);
            DrawOp look;
            look.saturation = 0.8f;
            look.tint = rgb(design.ambient);
            look.tintAmount = 0.25f;
            look.brightness = design.night ? 0.74f : 0.86f;
            SceneRow prop =
                piece(cp, item.x + w / 2 + side * w * rng.range(0.35, 0.55),
                      item.y + h * rng.range(0.7, 0.95), size, rng.range(-0.3, 0.3), look, 0.3f);
            if (prop.image.empty()) break;
            prop.type = "scenery";
            clampInside(prop);
            rows.push_back(prop);
            Cover c = coverage(rows, i);
            // The measure includes what already covered the item. A prop that leaves it less than
            // a fifth covered adds too little, and one that passes the limit hides too much; both
            // are taken away and tried again.
            bool ok = c.all >= 0.2 && c.all <= kMostCovered;
            // It must not bury a neighbour either.
            for (size_t j = 1; ok && j < fgRow; ++j)
                if (j != i && findable(rows[j].type) && rows[j].x < prop.x + prop.image.width() &&
                    prop.x < rows[j].x + rows[j].image.width() &&
                    rows[j].y < prop.y + prop.image.height() &&
                    prop.y < rows[j].y + rows[j].image.height())
                    ok = coverage(rows, j).all <= kMostCovered;
            if (ok) break;
            rows.pop_back();
        }
    }
    // The accepted props become part of the foreground picture.
    for (size_t k = fgRow + 1; k < rows.size(); ++k)
        rows[fgRow].image.drawAt(rows[k].image, rows[k].x, rows[k].y);
    // Drops the temporary rows, so the foreground is the last row again. This must follow the
    // merge above, which reads their pictures.
    rows.resize(fgRow + 1);
}

// Lays out the whole scene in drawing order and then runs the finishing passes. If an item has no
// catalogue entry, it returns at once with the error set, the rows made so far and no composite,
// so the caller has to look at the error first.
ComposedScene SceneComposer::compose(const SceneDesign& design) const {
    ComposedScene out;
    // The id and title together set the seed, so changing either one gives a different
    // arrangement. Reordering the items does too, as each takes its draws in turn.
    Rng rng("scene", hashText(design.id + design.title));
    const std::string prefix = "images/scenes/" + design.id + "/";
    SceneRow bg;
    bg.name = bg.picture = "Background_back";
    bg.type = "background";
    Layout layout;
    layout.props = &out.props;
    // The background has to be painted first, because this call fills in the supports that
    // placeItem needs and unhide() takes the first of them as the floor.
    bg.image = background(design, rng, layout);
    out.rows.push_back(std::move(bg));

    std::vector<Placed> placed;
    std::vector<Box> taken;
    // Outdoors things rest on the ground or in the trees, not high in the sky.
    const double top =
        design.kind != "indoor" ? std::max(64.0, kPlayHeight * design.horizon - 220) : 64.0;
    std::map<std::string, size_t> itemRow;
    std::vector<SceneRow> later;  // second places go after every item
    auto findEntry = [&](const std::string& name) -> const CatalogEntry* {
        auto it = catalog_.find(name);
        return it == catalog_.end() ? nullptr : &it->second;
    };
    for (const ItemDesign& it : design.items) {
        if (it.type == "layer") {
            SceneRow row;
            std::string owner = it.name.size() > 5 ? it.name.substr(0, it.name.size() - 5) : "";
            if (it.name == "null") {
                row = lightShaft(design, rng);
            } else if (itemRow.count(owner)) {
                // A layer whose name is an item's name plus a five-letter ending, such as
                // lamp_back for lamp, is laid over that item. The item must come earlier in the
                // design, or the layer is put at a random place instead.
                const SceneRow& o = out.rows[itemRow[owner]];
                row = band(design, o.x + o.image.width() / 2.0, o.y + o.image.height() * 0.85,
                           o.image.width() * 0.8, rng, layout);
            } else {
                row = band(design, rng.range(200, 400), rng.range(480, 700), rng.range(220, 320),
                           rng, layout);
            }
            row.name = row.picture = it.name;
            row.type = "scenery";
            clampInside(row);
            out.rows.push_back(std::move(row));
            continue;
        }
        if (it.type == "display") {
            // A list-only picture: the owner's plain look, not placed in the scene.
            std::string owner = it.name.substr(0, it.name.find(' '));
            // The owner is the part of the name before the first space, so "lamp lit" looks up
            // "lamp". A name without a space is used whole.
            const CatalogEntry* e = findEntry(owner);
            if (!e) {
                out.error = "no catalogue entry for " + owner;
                return out;
            }
            SceneRow row = piece(e->codepoint, 300, 400, 80, 0, DrawOp{}, 0);
            row.name = row.picture = it.name;
            row.type = "display";
            clampInside(row);
            out.rows.push_back(std::move(row));
            continue;
        }
        if (it.type == "ghost") {
            Pt p = spot(placed, 60, rng, top, design, layout);
            SceneRow row = wisp(design, p.x, p.y);
            row.name = row.picture = it.name;
            row.type = "ghost";
            clampInside(row);
            out.rows.push_back(std::move(row));
            continue;
        }
        const CatalogEntry* e = findEntry(it.name);
        if (!e) {
            out.error = "no catalogue entry for " + it.name;
            return out;
        }
        const double boost = it.type == "always" ? 1.08 : 1.0;
        SceneRow row = placeItem(design, *e, layout, taken, rng, boost);
        row.name = it.name;
        row.picture = it.name;
        row.type = it.type;
        clampInside(row);
        if (!it.points.empty()) row.extra.push_back({"points", it.points});
        if (it.multi) {
            row.extra.push_back({"multiLocation", "true"});
            // Both places of an item point to the first place's picture as the original. The
            // second row copies these extras, keeps the same name and differs in its own picture
            // name.
            row.extra.push_back({"original", prefix + it.name + ".png"});
        }
        if (!it.displayAs.empty()) {
            row.extra.push_back({"customDisplay", "true"});
            row.extra.push_back({"displayBitmap", prefix + it.displayAs + ".png"});
        }
        // The row is not in the list yet, so the current size is the index it will get. Nothing
        // may be pushed between here and there; second places are held back in their own list
        // partly for this.
        itemRow[it.name] = out.rows.size();
        if (it.multi) {
            SceneRow second = placeItem(design, *e, layout, taken, rng, boost);
            second.name = it.name;
            second.picture = it.name + "_location1";
            second.type = it.type;
            second.extra = row.extra;
            clampInside(second);
            later.push_back(std::move(second));
        }
        SceneRow cover;
        // The cover has to be made while the item's row still holds its picture, since the next
        // line moves it away. It is then pushed right after the item, where unhide() and
        // coverSome() look for it.
        if (it.back) cover = coverPiece(design, row, rng, layout);
        out.rows.push_back(std::move(row));
        if (it.back) {
            cover.name = cover.picture = it.name + "_back";
            cover.type = "scenery";
            clampInside(cover);
            out.rows.push_back(std::move(cover));
        }
    }
    for (SceneRow& r : later) out.rows.push_back(std::move(r));
    SceneRow fg;
    fg.name = fg.picture = "Foreground_back";
    fg.type = "foreground";
    // Drawn after the items so that it gets the glyphs they and their covers left over. It has to
    // be the last row, as the passes below find it by that place.
    fg.image = foreground(design, rng, layout);
    out.rows.push_back(std::move(fg));

    nests(out.rows, design, rng, layout);
    // The order matters: coverSome() judges its props by where the items end up, so it follows the
    // moves made here, and the shadows are cast last for the same reason.
    unhide(out.rows, rng, layout);
    coverSome(out.rows, design, rng, layout);
    castShadows(out.rows);

    out.composite = Image(kPlayWidth, kPlayHeight);
    // Rows are drawn in list order, which is the same order coverage() assumes, so the flattened
    // picture shows just what was measured.
    for (const SceneRow& r : out.rows)
        if (r.type != "display") out.composite.drawAt(r.image, r.x, r.y);
    return out;
}

}  // namespace tools
