/*
 * Draws a display tree into a bitmap, either whole or only where it changed since a tracker's last
 * frame. For the latter, visit() compares nodes with the records in their caches, collects damaged
 * rectangles and renews the records; the drawing walk then runs once per rectangle and skips nodes
 * whose new box misses it. Nodes with a filter, mask or cacheAsBitmap go through a cached layer,
 * and 3D nodes are projected as triangle meshes. sync() has to run before change stamps are
 * compared: renderStage() and drawInto() call it themselves, renderChanges() leaves it to its
 * caller.
 */
#include "runtime/render/Renderer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapFilter.h"
#include "runtime/render/DamageRegion.h"
#include "runtime/render/Pixel.h"

namespace rt {
namespace {

// Counts layers built by renderLayered() in the whole process, until resetCounters().
int gRebuilds = 0;
constexpr int kMaxLayerSide = 4096;
// Cells per side of a projected plane: 8 gives 81 vertices and 128 triangles.
constexpr int kMeshSteps = 8;

// A node's picture after its mask and filters, kept between frames. The stamps and matrices tell
// whether it can be used again; the node's colour transform is not among them because it is
// applied when the layer is composited.
struct Layer {
    std::uint64_t stamp = 0;
    std::uint64_t maskStamp = 0;
    Matrix world;
    Matrix maskWorld;
    std::shared_ptr<BitmapData> pixels;
    int x = 0, y = 0;  // device position of the layer's top-left when built
};

// The own drawing of a 3D node, without its children, in local pixels. The bounds are the local
// rectangle those pixels stand for, so the mesh can place them.
struct Flat {
    std::uint64_t stamp = 0;
    std::shared_ptr<BitmapData> pixels;
    Rectangle bounds;
};

// What a tracker last drew of a node, in frame pixels.
struct Record {
    // Zero means never recorded, as newTracker() starts at 1.
    std::uint64_t tracker = 0;
    // The first stamp decides whether the whole subtree can be skipped, the content stamp only
    // whether the node's own drawing has changed.
    std::uint64_t stamp = 0, contentStamp = 0, maskStamp = 0;
    Matrix world, maskWorld;
    ColorTransform ct;
    std::array<double, 25> shape3D{};  // transform and projection of a 3D node
    bool drawn = false, layered = false, threeD = false;
    IntRect content;  // the node's own drawing
    IntRect box;      // the node and all below it
    struct Kid {
        std::uint64_t serial;
        IntRect box;
    };
    // In drawing order as last visited. The boxes are kept here as well as in the children's own
    // records, so that the area of a child that has left can still be redrawn.
    std::vector<Kid> kids;
};

struct NodeCache {
    Layer layer;
    Flat flat;
    Record rec;
};

// Makes the cache on first use. The cast is unchecked, so nothing but a NodeCache may ever be put
// into this slot.
NodeCache& cacheOf(DisplayObject& o) {
    auto& slot = o.renderCache();
    if (!slot) slot = std::make_shared<NodeCache>();
    return *static_cast<NodeCache*>(slot.get());
}

struct Ctx {
    Canvas* canvas;
    DisplayObject* root;
    Matrix rootWorld;  // root local -> device
    double viewWidth;
    // Set while redrawing parts of a tracked frame: nodes whose recorded
    // box misses the part are passed over.
    std::uint64_t cullTracker = 0;
    // A picture that hides the whole part: nothing is drawn before it.
    DisplayObject* cover = nullptr;
};

// The node's alpha is folded into the multiplier, so the rest of the walk carries one transform.
ColorTransform ownCT(const DisplayObject& o) {
    ColorTransform ct = o.colorTransform();
    ct.alphaMultiplier *= o.alpha();
    return ct;
}

ColorTransform combine(const ColorTransform& inner, const ColorTransform& outer) {
    ColorTransform c = inner;
    c.concat(outer);
    return c;
}

// Half an alpha step, about 0.002, counts as invisible. A transform that does more than scale
// alpha is not hidden, however small its multiplier.
bool hidden(const ColorTransform& ct) { return ct.alphaOnly() && ct.alphaMultiplier <= 0.5 / 255; }

void renderNode(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& parentWorld,
                const ColorTransform& parentCT);

void renderChildren(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& world,
                    const ColorTransform& ct) {
    // The node's own drawing comes first, so its children lie over it.
    o.drawContent(canvas, world, ct);
    if (auto* c = o.asContainer()) {
        // Children may be removed by nothing here, but hold them for safety of the walk.
        for (auto& child : c->children()) renderNode(ctx, canvas, *child, world, ct);
    }
}

// A layer survives any move: it is drawn at the nearest whole pixel, as a
// cached picture would be.
bool sameLinear(const Matrix& a, const Matrix& b) {
    // The translation is left out on purpose. The comparison is exact, so the slightest change of
    // scale or rotation makes a new layer.
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d;
}

// Goes from the mask up to the top of the tree, back down into the root's space and on to the
// device. The mask's own place in the tree counts here, not that of the node it masks.
Matrix maskDeviceMatrix(DisplayObject* root, const Matrix& rootWorld, DisplayObject& mask) {
    Matrix m = mask.concatenatedMatrix();
    m.concat(root->concatenatedMatrix().inverted());
    m.concat(rootWorld);
    return m;
}

Matrix maskDeviceMatrix(Ctx& ctx, DisplayObject& mask) {
    return maskDeviceMatrix(ctx.root, ctx.rootWorld, mask);
}

// Filters run one after the other on each other's output, so their paddings add up: two glows of 6
// pixels need 12 on each side.
FilterPadding paddingOf(const DisplayObject& o) {
    FilterPadding pad;
    for (auto& f : o.filters()) {
        FilterPadding p = f->padding();
        pad.left += p.left;
        pad.top += p.top;
        pad.right += p.right;
        pad.bottom += p.bottom;
    }
    return pad;
}

bool layeredNode(const DisplayObject& o) {
    return !o.filters().empty() || o.mask() || o.cacheAsBitmap();
}

void renderLayered(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& world,
                   const ColorTransform& ct) {
    Rectangle local = o.localBounds();
    if (local.isEmpty()) return;
    Rectangle dev = world.transformRect(local);
    // Only what can be seen is drawn; growth for the filters comes after.
    // The layer covers the whole extent, not the part being redrawn, so it
    // is the same layer whichever part is drawn.
    FilterPadding pad = paddingOf(o);
    IntRect clip = canvas.extent();
    // The sides are swapped because growth to the right matters for content off the left edge.
    // With a right padding of 10, an object ending 4 pixels left of the clip still reaches into
    // it, so the area starts 10 pixels earlier.
    IntRect area = IntRect::around(dev).intersect(
        {clip.x0 - pad.right, clip.y0 - pad.bottom, clip.x1 + pad.left, clip.y1 + pad.top});
    if (area.empty()) return;
    if (area.x1 - area.x0 > kMaxLayerSide || area.y1 - area.y0 > kMaxLayerSide) {
        // An oversized area keeps its top-left corner and loses what lies beyond the limit on the
        // right and at the bottom.
        area.x1 = std::min(area.x1, area.x0 + kMaxLayerSide);
        area.y1 = std::min(area.y1, area.y0 + kMaxLayerSide);
    }

    NodeCache& cache = cacheOf(o);
    Layer& L = cache.layer;
    DisplayObject* mask = o.mask().get();
    Matrix maskWorld = mask ? maskDeviceMatrix(ctx, *mask) : Matrix();
    // Whole pixels the node has moved since the layer was built. Without a layer yet the values
    // mean nothing, and the rebuild below sets them to zero.
    int shiftX = int(std::lround(world.tx - L.world.tx));
    int shiftY = int(std::lround(world.ty - L.world.ty));
    // The mask must have moved by exactly the same whole-pixel shift as the node, or it would cut
    // the picture elsewhere. If both move by 0.3 pixels the shift is 0 while the mask's matrix
    // differs, so the layer is built again.
    bool valid = L.pixels && L.stamp == o.changeStamp() && sameLinear(L.world, world) &&
                 (!mask || (L.maskStamp == mask->changeStamp() &&
                            L.maskWorld == maskWorld * Matrix(1, 0, 0, 1, -shiftX, -shiftY)));
    // A layer cut by the canvas edge is remade once the cut area matters.
    if (valid) {
        IntRect have{L.x + shiftX, L.y + shiftY, L.x + shiftX + L.pixels->width(),
                     L.y + shiftY + L.pixels->height()};
        IntRect need = IntRect::around(dev).intersect(clip);
        if (need.x0 < have.x0 - pad.left || need.y0 < have.y0 - pad.top ||
            need.x1 > have.x1 + pad.right || need.y1 > have.y1 + pad.bottom)
            valid = false;
    }
    if (!valid) {
        ++gRebuilds;
        auto layer = BitmapData::create(area.x1 - area.x0, area.y1 - area.y0, true, 0);
        Canvas lc(*layer);
        Matrix w = world;
        // Puts the area's top-left device pixel at (0, 0) of the layer; the mask's matrix gets the
        // same offset below, so both pictures line up pixel for pixel.
        w.translate(-area.x0, -area.y0);
        Ctx inner = ctx;
        inner.cullTracker = 0;  // recorded boxes are frame pixels, not the layer's
        // Drawn with a neutral colour transform. The node's real one is applied once, in
        // compositeLayer() at the end, after mask and filters.
        renderChildren(inner, lc, o, w, ColorTransform());
        if (mask) {
            auto mlayer = BitmapData::create(layer->width(), layer->height(), true, 0);
            Canvas mc(*mlayer);
            Matrix mw = maskWorld;
            mw.translate(-area.x0, -area.y0);
            ColorTransform opaque;
            renderChildren(inner, mc, *mask, mw, opaque);
            for (int y = 0; y < layer->height(); ++y) {
                std::uint32_t* d = layer->row(y);
                const std::uint32_t* m = mlayer->row(y);
                // Only the mask's alpha counts, not its colour. The pixels are premultiplied, so
                // all four channels are scaled: under a mask alpha of 128, a channel of 255
                // becomes 128.
                for (int x = 0; x < layer->width(); ++x) d[x] = px::scale(d[x], m[x] >> 24);
            }
        }
        int lx = area.x0, ly = area.y0;
        std::shared_ptr<BitmapData> out = layer;
        for (auto& f : o.filters()) {
            int ox = 0, oy = 0;
            auto next = f->apply(*out, ox, oy);
            // A filter that returns no picture is passed over, and the next one gets the previous
            // output.
            if (!next) continue;
            out = next;
            // A filter may return a picture with another origin; adding up the offsets keeps the
            // object itself in place on the device.
            lx += ox;
            ly += oy;
        }
        L.pixels = out;
        L.stamp = o.changeStamp();
        L.maskStamp = mask ? mask->changeStamp() : 0;
        L.world = world;
        L.maskWorld = maskWorld;
        L.x = lx;
        L.y = ly;
        // The stored position is already the current one, so the old shift must not be added
        // again.
        shiftX = shiftY = 0;
    }
    canvas.compositeLayer(*L.pixels, L.x + shiftX, L.y + shiftY, ct);
}

// ---- 3D ----

struct Projection {
    // The focal length and the centre of projection, in the space of the node that owns the
    // projection.
    double focal, cx, cy;
    Matrix toDevice;  // projection space -> device
};

// Maps a flat rectangle through the 3D matrix as a grid of small triangles. Texture coordinates
// run evenly over the grid, and each vertex carries its depth factor w along for drawTriangles().
void drawMesh(Canvas& canvas, const BitmapData& tex, const Rectangle& quad,
              const Rectangle& texRect, const Matrix3D& m, const Projection& p,
              const ColorTransform& ct, bool smooth) {
    std::vector<TexVertex> verts;
    std::vector<int> idx;
    const int n = kMeshSteps;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            double fx = double(i) / n, fy = double(j) / n;
            Vec3 q = m.transform({quad.x + quad.width * fx, quad.y + quad.height * fy, 0});
            // Depth relative to the focal length: with focal 500 and z 500, w is 2, and a point
            // 100 right of the centre lands 50 right of it.
            double w = (p.focal + q.z) / p.focal;
            // Points at the eye, behind it or not a number are marked with -1. They are projected
            // with a divisor of 1, which avoids dividing by zero or flipping them over. The
            // negated test is what catches NaN.
            if (!(w > 0.01)) w = -1;
            double sx = p.cx + (q.x - p.cx) / (w > 0 ? w : 1);
            double sy = p.cy + (q.y - p.cy) / (w > 0 ? w : 1);
            Point d = p.toDevice.transformPoint({sx, sy});
            verts.push_back(
                {d.x, d.y, texRect.x + texRect.width * fx, texRect.y + texRect.height * fy, w});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // Corners of a cell, with n + 1 vertices to a row. The first cell has 0, 1, 9 and 10
            // and gives the triangles 0-1-9 and 1-10-9, which share the edge 1-9.
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, b, c, b, d, c});
        }
    canvas.drawTriangles(tex, verts, idx, ct, smooth);
}

// Draws a node and its descendants as planes under one shared projection, in child order without
// sorting by depth. Bitmaps are used as textures directly; other content is first drawn into the
// node's flat picture.
void render3DNode(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix3D& m,
                  const Projection& p, const ColorTransform& parentCT) {
    if (!o.visible() || o.isMaskOf()) return;
    ColorTransform ct = combine(ownCT(o), parentCT);
    if (hidden(ct)) return;
    if (auto* b = dynamic_cast<Bitmap*>(&o)) {
        if (b->bitmapData()) {
            const BitmapData& bd = *b->bitmapData();
            drawMesh(canvas, bd, bd.rect(), bd.rect(), m, p, ct, b->smoothing());
        }
    } else {
        Rectangle cb = o.contentBounds();
        if (!cb.isEmpty()) {
            Flat& f = cacheOf(o).flat;
            IntRect box = IntRect::around(cb);
            // The flat is drawn in local space, so the 3D matrix and the projection play no part
            // in whether it is still good.
            if (!f.pixels || f.stamp != o.changeStamp()) {
                f.pixels = BitmapData::create(std::min(box.x1 - box.x0, kMaxLayerSide),
                                              std::min(box.y1 - box.y0, kMaxLayerSide), true, 0);
                Canvas fc(*f.pixels);
                o.drawContent(fc, Matrix(1, 0, 0, 1, -box.x0, -box.y0), ColorTransform());
                f.stamp = o.changeStamp();
                f.bounds = {double(box.x0), double(box.y0), double(f.pixels->width()),
                            double(f.pixels->height())};
            }
            drawMesh(canvas, *f.pixels, f.bounds, f.pixels->rect(), m, p, ct, true);
        }
    }
    if (auto* c = o.asContainer())
        for (auto& child : c->children())
            render3DNode(ctx, canvas, *child, child->transform3D().then(m), p, ct);
}

// The projection belongs to the nearest ancestor that has one, else to the root.
Matrix3D projectionOf(DisplayObject* root, double viewWidth, DisplayObject& o,
                      const Matrix& parentWorld, Projection& p) {
    DisplayObject* owner = nullptr;
    Matrix parentToOwner;
    for (DisplayObject* a = o.parent(); a; a = a->parent()) {
        // The owner's own matrix is not added: the search stops first, so the result is in the
        // owner's local space.
        if (a->perspectiveProjection() || a == root) {
            owner = a;
            break;
        }
        parentToOwner.concat(a->transformMatrix());
    }
    PerspectiveProjection def;
    const PerspectiveProjection* pp =
        owner && owner->perspectiveProjection() ? owner->perspectiveProjection().get() : &def;
    p.focal = pp->focalLength(viewWidth);
    Stage* st = o.stage();
    p.cx = pp->centerSet ? pp->centerX : (st ? st->stageWidth() / 2.0 : viewWidth / 2);
    p.cy = pp->centerSet ? pp->centerY : (st ? st->stageHeight() / 2.0 : 0);
    // Undoes the way from parent to owner, then applies the parent's device matrix. The projected
    // point thus goes from the owner's space to the device.
    p.toDevice = parentToOwner.inverted() * parentWorld;
    return o.transform3D().then(Matrix3D::fromAffine(parentToOwner.a, parentToOwner.b,
                                                     parentToOwner.c, parentToOwner.d,
                                                     parentToOwner.tx, parentToOwner.ty));
}

void render3D(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& parentWorld,
              const ColorTransform& parentCT) {
    Projection p;
    Matrix3D m = projectionOf(ctx.root, ctx.viewWidth, o, parentWorld, p);
    Ctx inner = ctx;
    inner.cullTracker = 0;
    render3DNode(inner, canvas, o, m, p, parentCT);
}

// Gathers all that decides where a 3D node lands, so that visit() also notices a changed
// projection or a moved ancestor. The 16 matrix values come first, then 3 of the projection and 6
// of its device matrix, 25 in all.
std::array<double, 25> shape3DOf(DisplayObject* root, double viewWidth, DisplayObject& o,
                                 const Matrix& parentWorld) {
    Projection p;
    Matrix3D m = projectionOf(root, viewWidth, o, parentWorld, p);
    std::array<double, 25> s{};
    std::copy(m.m.begin(), m.m.end(), s.begin());
    const Matrix& d = p.toDevice;
    double rest[] = {p.focal, p.cx, p.cy, d.a, d.b, d.c, d.d, d.tx, d.ty};
    std::copy(std::begin(rest), std::end(rest), s.begin() + 16);
    return s;
}

// A node this tracker has not recorded is drawn rather than skipped. The box takes in all that is
// below the node, so one miss passes over the whole subtree.
bool culled(const Ctx& ctx, const Canvas& canvas, DisplayObject& o) {
    if (!ctx.cullTracker) return false;
    const Record& r = cacheOf(o).rec;
    return r.tracker == ctx.cullTracker && !r.box.intersects(canvas.clip());
}

void renderNode(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& parentWorld,
                const ColorTransform& parentCT) {
    if (!o.visible() || o.isMaskOf()) return;
    if (culled(ctx, canvas, o)) return;
    ColorTransform ct = combine(ownCT(o), parentCT);
    if (hidden(ct)) return;
    if (ctx.cover) {
        // Beneath the cover: only the way down to it is walked.
        if (&o == ctx.cover) {
            // From here on the walk draws normally: this picture and whatever comes after it.
            ctx.cover = nullptr;
        } else {
            // 3D and layered nodes are not entered, since findCover() finds no cover inside them.
            // The container's own drawing is left out too, because it lies beneath its children
            // and so beneath the cover.
            if (auto* c = o.asContainer(); c && !o.is3D() && !layeredNode(o)) {
                Matrix world = o.transformMatrix() * parentWorld;
                for (auto& child : c->children()) renderNode(ctx, canvas, *child, world, ct);
            }
            return;
        }
    }
    if (o.is3D()) {
        // Takes the parent's transform, because render3DNode() combines the node's own with it;
        // passing ct would apply that twice.
        render3D(ctx, canvas, o, parentWorld, parentCT);
        return;
    }
    Matrix world = o.transformMatrix() * parentWorld;
    if (layeredNode(o)) {
        renderLayered(ctx, canvas, o, world, ct);
        return;
    }
    renderChildren(ctx, canvas, o, world, ct);
}

// The last node, in drawing order, that is an opaque picture drawn as a
// plain copy over the whole of the canvas's clip (as the full-stage
// backgrounds of menus are): the same walk as renderNode.
void findCover(const Ctx& ctx, const Canvas& canvas, DisplayObject& o, const Matrix& parentWorld,
               const ColorTransform& parentCT, DisplayObject*& cover) {
    if (!o.visible() || o.isMaskOf() || culled(ctx, canvas, o)) return;
    ColorTransform ct = combine(ownCT(o), parentCT);
    if (hidden(ct) || o.is3D() || layeredNode(o)) return;
    Matrix world = o.transformMatrix() * parentWorld;
    // Needs an untinted picture at scale 1 on whole pixels. An offset of 10.5 is refused, as its
    // edge pixels may not be plain copies.
    if (Bitmap* b = o.asBitmap();
        b && b->bitmapData() && ct.isIdentity() && world.a == 1 && world.d == 1 && world.b == 0 &&
        world.c == 0 && world.tx == std::floor(world.tx) && world.ty == std::floor(world.ty)) {
        const BitmapData& bd = *b->bitmapData();
        const IntRect at{int(world.tx), int(world.ty), int(world.tx) + bd.width(),
                         int(world.ty) + bd.height()};
        // Opacity last: it may decode the picture, which the part draws anyway.
        if (at.intersect(canvas.clip()) == canvas.clip() &&
            (!bd.transparent() || bd.decodedOpaque()))
            cover = &o;
    }
    // Children are drawn later than their parent, so a cover found among them replaces one found
    // before. The last one standing is the topmost.
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) findCover(ctx, canvas, *child, world, ct, cover);
}

// ---- what changed since a tracker's last frame ----

struct Walk {
    std::uint64_t tracker;
    DisplayObject* root;
    Matrix rootWorld;
    double viewWidth;
    IntRect view;
    DamageRegion& region;
    // Once set, the whole frame is redrawn, but the walk still goes on: the records must be right
    // for the next frame.
    bool whole = false;

    void damage(const IntRect& r) { region.add(r); }
};

// Device pixels of a local rectangle, with a pixel to spare for edge smoothing and rounding.
IntRect deviceBox(const Matrix& world, const Rectangle& local, const IntRect& view) {
    if (local.isEmpty()) return {};
    return IntRect::around(world.transformRect(local)).grown(1).intersect(view);
}

IntRect visit(Walk& w, DisplayObject& o, const Matrix& parentWorld, const ColorTransform& parentCT,
              bool force);

// Children: those that left give back what they covered, those that came or
// changed places are drawn anew; the rest say for themselves what changed.
IntRect visitChildren(Walk& w, DisplayObjectContainer& c, Record& r, bool known,
                      const Matrix& world, const ColorTransform& ct, bool force) {
    const auto& kids = c.children();
    std::vector<Record::Kid> old;
    // Takes the previous list and leaves the record's empty, to be filled again below.
    old.swap(r.kids);
    if (!known) old.clear();
    // With the same children in the same order, the sorting below is not needed at all.
    bool same = old.size() == kids.size();
    for (std::size_t i = 0; same && i < kids.size(); ++i) same = old[i].serial == kids[i]->serial();
    // Sorted serials rather than hash sets: lists of particles change every
    // frame, and a set would allocate for each of them.
    std::vector<std::uint64_t> before;
    auto had = [&before](std::uint64_t s) {
        return std::binary_search(before.begin(), before.end(), s);
    };
    bool reordered = false;
    if (!same) {
        before.reserve(old.size());
        for (auto& k : old) before.push_back(k.serial);
        std::sort(before.begin(), before.end());
        std::vector<std::uint64_t> now;
        now.reserve(kids.size());
        for (auto& k : kids) now.push_back(k->serial());
        std::sort(now.begin(), now.end());
        auto stays = [&now](std::uint64_t s) {
            return std::binary_search(now.begin(), now.end(), s);
        };
        // The order of those that stayed.
        std::size_t j = 0;
        // Steps through both lists, passing over newcomers and those that left. From A B C to A C
        // D the order holds: only B's box is damaged and only D is forced. From A B to B A it does
        // not, so all old boxes are damaged and all children forced.
        for (auto& k : kids) {
            if (!had(k->serial())) continue;
            while (j < old.size() && !stays(old[j].serial)) ++j;
            if (j >= old.size() || old[j].serial != k->serial()) {
                reordered = true;
                break;
            }
            ++j;
        }
        for (auto& k : old)
            if (reordered || !stays(k.serial)) w.damage(k.box);
    }
    IntRect box;
    r.kids.reserve(kids.size());
    // Nothing the walk calls dispatches events, so the list holds still.
    for (const auto& child : kids) {
        bool f = force || reordered || (!same && !had(child->serial()));
        IntRect kb = visit(w, *child, world, ct, f);
        box = box.united(kb);
        r.kids.push_back({child->serial(), kb});
    }
    return box;
}

// Brings the node's record up to date, adds what must be redrawn to the region and returns the box
// that the node and all below it now cover. With force the node counts as new even if its record
// matches.
IntRect visit(Walk& w, DisplayObject& o, const Matrix& parentWorld, const ColorTransform& parentCT,
              bool force) {
    Record& r = cacheOf(o).rec;
    const bool known = r.tracker == w.tracker;
    // Recorded by another tracker: what this frame shows of it is unknown.
    if (r.tracker && !known) w.whole = true;
    // The root is placed by the frame's matrix and taken as drawn, whatever its own transform,
    // alpha or visibility.
    const bool isRoot = &o == w.root;
    ColorTransform ct = isRoot ? ColorTransform() : combine(ownCT(o), parentCT);
    Matrix world = isRoot ? w.rootWorld : o.transformMatrix() * parentWorld;
    bool drawn = isRoot || (o.visible() && !o.isMaskOf() && !hidden(ct));
    bool threeD = drawn && !isRoot && o.is3D();
    bool layered = drawn && !isRoot && !threeD && layeredNode(o);
    DisplayObject* mask = layered ? o.mask().get() : nullptr;
    Matrix maskWorld = mask ? maskDeviceMatrix(w.root, w.rootWorld, *mask) : Matrix();
    std::uint64_t maskStamp = mask ? mask->changeStamp() : 0;
    std::array<double, 25> shape3D{};
    if (threeD) shape3D = shape3DOf(w.root, w.viewWidth, o, parentWorld);

    const bool placed = known && r.drawn == drawn && r.layered == layered && r.threeD == threeD &&
                        r.world == world && r.ct == ct && r.maskWorld == maskWorld &&
                        r.shape3D == shape3D;
    // Skips the whole subtree, which relies on a change further down also changing this node's
    // stamp. A moved or recoloured ancestor shows up in world or ct instead.
    if (placed && !force && r.stamp == o.changeStamp() && r.maskStamp == maskStamp) return r.box;

    // The old values have to be read before the record is overwritten below.
    const IntRect oldBox = known ? r.box : IntRect{};
    const IntRect oldContent = known && r.drawn ? r.content : IntRect{};
    const std::uint64_t oldContentStamp = known ? r.contentStamp : 0;
    r.tracker = w.tracker;
    r.stamp = o.changeStamp();
    r.contentStamp = o.contentStamp();
    r.maskStamp = maskStamp;
    r.world = world;
    r.maskWorld = maskWorld;
    r.ct = ct;
    r.shape3D = shape3D;
    r.drawn = drawn;
    r.layered = layered;
    r.threeD = threeD;
    auto* bitmap = o.asBitmap();

    if (!drawn || threeD || layered) {
        // Nothing below is drawn on its own: it comes back as new when it is.
        r.kids.clear();
        r.content = {};
        if (bitmap) bitmap->takeChangedPixels();
        if (!drawn) {
            w.damage(oldBox);
            r.box = {};
        } else if (threeD) {
            // Projected planes are not bounded here: the whole frame is redrawn.
            w.whole = true;
            // Culling by this box keeps the node in all parts of the frame.
            r.box = w.view;
        } else {
            FilterPadding pad = paddingOf(o);
            // The view is not applied until the padding is added, or an object just outside would
            // lose its glow. One ending at x = -5 with 10 pixels of padding reaches -5 + 1 + 10 =
            // 6, so it still shows in the frame.
            IntRect b =
                deviceBox(world, o.localBounds(), {-(1 << 28), -(1 << 28), 1 << 28, 1 << 28});
            if (!b.empty())
                b = IntRect{b.x0 - pad.left, b.y0 - pad.top, b.x1 + pad.right, b.y1 + pad.bottom};
            r.box = b.intersect(w.view);
            w.damage(oldBox);
            w.damage(r.box);
        }
        return r.box;
    }

    // Also handed down as force, since a node that moved or changed colour takes its children with
    // it.
    const bool renew = force || !placed;
    IntRect content = isRoot ? IntRect{} : deviceBox(world, o.contentBounds(), w.view);
    // Moved, shown again or no longer a layer: all it covered goes, whatever
    // the records below say (they may be older than that).
    if (renew && !isRoot) w.damage(oldBox);
    if (isRoot) {
        // The stage's own look (colour, size, scaling) is behind everything.
        if (renew || oldContentStamp != o.contentStamp()) w.whole = true;
    } else if (renew || oldContentStamp != o.contentStamp()) {
        Rectangle area;
        // If the bitmap can tell which of its pixels changed since the recorded stamp, only that
        // area is redrawn; otherwise the old and the new content both are.
        if (!renew && bitmap && bitmap->changedPixelsSince(oldContentStamp, area)) {
            w.damage(deviceBox(world, area, w.view));
        } else {
            w.damage(oldContent);
            w.damage(content);
        }
    }
    if (bitmap) bitmap->takeChangedPixels();
    r.content = content;
    IntRect box = content;
    if (auto* c = o.asContainer())
        box = box.united(visitChildren(w, *c, r, known, world, ct, renew));
    // Stored after the children are visited, because the box has to cover them for culling.
    r.box = box;
    return box;
}
}  // namespace

// Reaches the bitmaps of the subtree and also the masks, which may sit outside it.
void Renderer::sync(DisplayObject& node) {
    if (auto* b = node.asBitmap()) b->syncVersion();
    if (node.mask()) sync(*node.mask());
    if (auto* c = node.asContainer())
        for (auto& child : c->children()) sync(*child);
}

void Renderer::renderStage(Stage& stage, BitmapData& target) {
    sync(stage);
    Canvas canvas(target);
    target.fillRect(target.rect(), 0xFF000000 | stage.color());
    // The last zero turns culling off: a whole drawing must not depend on a tracker's records.
    Ctx ctx{&canvas, &stage, stage.frameMatrix(), double(stage.stageWidth()), 0};
    ColorTransform ct;
    for (auto& child : stage.children()) renderNode(ctx, canvas, *child, ctx.rootWorld, ct);
    target.touch();
}

// Counts up from 1, so that 0 stays free to mean no tracker. The counter is atomic, so two threads
// cannot get the same number.
std::uint64_t Renderer::newTracker() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

// A tracker belongs to one target, because its records describe what that bitmap already shows.
// Redrawing only the damage over another picture would leave foreign pixels standing.
void Renderer::renderChanges(Stage& stage, BitmapData& target, std::uint64_t tracker, bool whole,
                             std::vector<IntRect>& changed) {
    const IntRect view{0, 0, target.width(), target.height()};
    DamageRegion region(view);
    Walk w{tracker, &stage, stage.frameMatrix(), double(stage.stageWidth()), view, region, whole};
    // The visit must be finished before anything is drawn: culling relies on the boxes it records.
    visit(w, stage, Matrix(), ColorTransform(), false);
    if (w.whole) region.addWhole();
    changed = region.rects();
    if (changed.empty()) return;
    Canvas canvas(target);
    Ctx ctx{&canvas, &stage, w.rootWorld, w.viewWidth, tracker};
    const std::uint32_t background = 0xFF000000 | stage.color();
    ColorTransform ct;
    // Each part is built up by itself from the bottom, with the canvas clipped to it so that
    // pixels outside stay as they were.
    for (const IntRect& part : changed) {
        canvas.restrictTo(part);
        // A cover holds for one part only; a picture that hides this part may miss the next.
        ctx.cover = nullptr;
        for (auto& child : stage.children())
            findCover(ctx, canvas, *child, ctx.rootWorld, ct, ctx.cover);
        // A cover overwrites the whole part with opaque pixels, so filling the background first
        // would be wasted.
        if (!ctx.cover)
            target.fillRect({double(part.x0), double(part.y0), double(part.x1 - part.x0),
                             double(part.y1 - part.y0)},
                            background);
        for (auto& child : stage.children()) renderNode(ctx, canvas, *child, ctx.rootWorld, ct);
    }
    target.touch();
}

// The matrix and colour transform given here stand in for the node's own. Its visibility, filters
// and mask are not looked at either, since the walk starts at its content; those of its
// descendants count as usual.
void Renderer::drawInto(Canvas& canvas, DisplayObject& node, const Matrix& m,
                        const ColorTransform& ct) {
    sync(node);
    Stage* st = node.stage();
    Ctx ctx{&canvas, &node, m, st ? double(st->stageWidth()) : double(canvas.target().width()), 0};
    if (node.is3D()) {
        // A 3D root is drawn flat: its own transform is ignored like any other.
    }
    renderChildren(ctx, canvas, node, m, ct);
}

int Renderer::layerRebuilds() { return gRebuilds; }
void Renderer::resetCounters() { gRebuilds = 0; }

}  // namespace rt
