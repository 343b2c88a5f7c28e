#include "runtime/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"
#include "runtime/render/BitmapFilter.h"
#include "runtime/render/Pixel.h"

namespace rt {
namespace {

int gRebuilds = 0;
constexpr int kMaxLayerSide = 4096;
constexpr int kMeshSteps = 8;

struct Layer {
    std::uint64_t stamp = 0;
    std::uint64_t maskStamp = 0;
    Matrix world;
    Matrix maskWorld;
    std::shared_ptr<BitmapData> pixels;
    int x = 0, y = 0;  // device position of the layer's top-left when built
};

struct Flat {
    std::uint64_t stamp = 0;
    std::shared_ptr<BitmapData> pixels;
    Rectangle bounds;
};

struct NodeCache {
    Layer layer;
    Flat flat;
};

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
};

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

bool hidden(const ColorTransform& ct) { return ct.alphaOnly() && ct.alphaMultiplier <= 0.5 / 255; }

void renderNode(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& parentWorld,
                const ColorTransform& parentCT);

void renderChildren(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& world, const ColorTransform& ct) {
    o.drawContent(canvas, world, ct);
    if (auto* c = o.asContainer()) {
        // Children may be removed by nothing here, but hold them for safety of the walk.
        for (auto& child : c->children()) renderNode(ctx, canvas, *child, world, ct);
    }
}

// A layer survives any move: it is drawn at the nearest whole pixel, as a
// cached picture would be.
bool sameLinear(const Matrix& a, const Matrix& b) { return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d; }

Matrix maskDeviceMatrix(Ctx& ctx, DisplayObject& mask) {
    Matrix m = mask.concatenatedMatrix();
    m.concat(ctx.root->concatenatedMatrix().inverted());
    m.concat(ctx.rootWorld);
    return m;
}

void renderLayered(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& world, const ColorTransform& ct) {
    Rectangle local = o.localBounds();
    if (local.isEmpty()) return;
    Rectangle dev = world.transformRect(local);
    // Only what can be seen is drawn; growth for the filters comes after.
    FilterPadding pad;
    for (auto& f : o.filters()) {
        FilterPadding p = f->padding();
        pad.left += p.left;
        pad.top += p.top;
        pad.right += p.right;
        pad.bottom += p.bottom;
    }
    IntRect clip = canvas.clip();
    IntRect area = IntRect::around(dev).intersect(
        {clip.x0 - pad.right, clip.y0 - pad.bottom, clip.x1 + pad.left, clip.y1 + pad.top});
    if (area.empty()) return;
    if (area.x1 - area.x0 > kMaxLayerSide || area.y1 - area.y0 > kMaxLayerSide) {
        area.x1 = std::min(area.x1, area.x0 + kMaxLayerSide);
        area.y1 = std::min(area.y1, area.y0 + kMaxLayerSide);
    }

    NodeCache& cache = cacheOf(o);
    Layer& L = cache.layer;
    DisplayObject* mask = o.mask().get();
    Matrix maskWorld = mask ? maskDeviceMatrix(ctx, *mask) : Matrix();
    int shiftX = int(std::lround(world.tx - L.world.tx));
    int shiftY = int(std::lround(world.ty - L.world.ty));
    bool valid = L.pixels && L.stamp == o.changeStamp() && sameLinear(L.world, world) &&
                 (!mask || (L.maskStamp == mask->changeStamp() && L.maskWorld == maskWorld * Matrix(1, 0, 0, 1, -shiftX, -shiftY)));
    // A layer cut by the canvas edge is remade once the cut area matters.
    if (valid) {
        IntRect have{L.x + shiftX, L.y + shiftY, L.x + shiftX + L.pixels->width(), L.y + shiftY + L.pixels->height()};
        IntRect need = IntRect::around(dev).intersect(clip);
        if (need.x0 < have.x0 - pad.left || need.y0 < have.y0 - pad.top || need.x1 > have.x1 + pad.right ||
            need.y1 > have.y1 + pad.bottom)
            valid = false;
    }
    if (!valid) {
        ++gRebuilds;
        auto layer = BitmapData::create(area.x1 - area.x0, area.y1 - area.y0, true, 0);
        Canvas lc(*layer);
        Matrix w = world;
        w.translate(-area.x0, -area.y0);
        renderChildren(ctx, lc, o, w, ColorTransform());
        if (mask) {
            auto mlayer = BitmapData::create(layer->width(), layer->height(), true, 0);
            Canvas mc(*mlayer);
            Matrix mw = maskWorld;
            mw.translate(-area.x0, -area.y0);
            ColorTransform opaque;
            renderChildren(ctx, mc, *mask, mw, opaque);
            for (int y = 0; y < layer->height(); ++y) {
                std::uint32_t* d = layer->row(y);
                const std::uint32_t* m = mlayer->row(y);
                for (int x = 0; x < layer->width(); ++x) d[x] = px::scale(d[x], m[x] >> 24);
            }
        }
        int lx = area.x0, ly = area.y0;
        std::shared_ptr<BitmapData> out = layer;
        for (auto& f : o.filters()) {
            int ox = 0, oy = 0;
            auto next = f->apply(*out, ox, oy);
            if (!next) continue;
            out = next;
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
        shiftX = shiftY = 0;
    }
    canvas.compositeLayer(*L.pixels, L.x + shiftX, L.y + shiftY, ct);
}

// ---- 3D ----

struct Projection {
    double focal, cx, cy;
    Matrix toDevice;  // projection space -> device
};

void drawMesh(Canvas& canvas, const BitmapData& tex, const Rectangle& quad, const Rectangle& texRect,
              const Matrix3D& m, const Projection& p, const ColorTransform& ct, bool smooth) {
    std::vector<TexVertex> verts;
    std::vector<int> idx;
    const int n = kMeshSteps;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            double fx = double(i) / n, fy = double(j) / n;
            Vec3 q = m.transform({quad.x + quad.width * fx, quad.y + quad.height * fy, 0});
            double w = (p.focal + q.z) / p.focal;
            if (!(w > 0.01)) w = -1;
            double sx = p.cx + (q.x - p.cx) / (w > 0 ? w : 1);
            double sy = p.cy + (q.y - p.cy) / (w > 0 ? w : 1);
            Point d = p.toDevice.transformPoint({sx, sy});
            verts.push_back({d.x, d.y, texRect.x + texRect.width * fx, texRect.y + texRect.height * fy, w});
        }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int a = j * (n + 1) + i, b = a + 1, c = a + n + 1, d = c + 1;
            idx.insert(idx.end(), {a, b, c, b, d, c});
        }
    canvas.drawTriangles(tex, verts, idx, ct, smooth);
}

void render3DNode(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix3D& m, const Projection& p,
                  const ColorTransform& parentCT) {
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
            if (!f.pixels || f.stamp != o.changeStamp()) {
                f.pixels = BitmapData::create(std::min(box.x1 - box.x0, kMaxLayerSide),
                                              std::min(box.y1 - box.y0, kMaxLayerSide), true, 0);
                Canvas fc(*f.pixels);
                o.drawContent(fc, Matrix(1, 0, 0, 1, -box.x0, -box.y0), ColorTransform());
                f.stamp = o.changeStamp();
                f.bounds = {double(box.x0), double(box.y0), double(f.pixels->width()), double(f.pixels->height())};
            }
            drawMesh(canvas, *f.pixels, f.bounds, f.pixels->rect(), m, p, ct, true);
        }
    }
    if (auto* c = o.asContainer())
        for (auto& child : c->children()) render3DNode(ctx, canvas, *child, child->transform3D().then(m), p, ct);
}

void render3D(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& parentWorld, const ColorTransform& parentCT) {
    // The projection belongs to the nearest ancestor that has one, else to the root.
    DisplayObject* owner = nullptr;
    Matrix parentToOwner;
    for (DisplayObject* a = o.parent(); a; a = a->parent()) {
        if (a->perspectiveProjection() || a == ctx.root) {
            owner = a;
            break;
        }
        parentToOwner.concat(a->transformMatrix());
    }
    PerspectiveProjection def;
    const PerspectiveProjection* pp = owner && owner->perspectiveProjection() ? owner->perspectiveProjection().get() : &def;
    Projection p;
    p.focal = pp->focalLength(ctx.viewWidth);
    Stage* st = o.stage();
    p.cx = pp->centerSet ? pp->centerX : (st ? st->stageWidth() / 2.0 : ctx.viewWidth / 2);
    p.cy = pp->centerSet ? pp->centerY : (st ? st->stageHeight() / 2.0 : 0);
    p.toDevice = parentToOwner.inverted() * parentWorld;
    Matrix3D m = o.transform3D().then(Matrix3D::fromAffine(parentToOwner.a, parentToOwner.b, parentToOwner.c,
                                                           parentToOwner.d, parentToOwner.tx, parentToOwner.ty));
    render3DNode(ctx, canvas, o, m, p, parentCT);
}

void renderNode(Ctx& ctx, Canvas& canvas, DisplayObject& o, const Matrix& parentWorld,
                const ColorTransform& parentCT) {
    if (!o.visible() || o.isMaskOf()) return;
    ColorTransform ct = combine(ownCT(o), parentCT);
    if (hidden(ct)) return;
    if (o.is3D()) {
        render3D(ctx, canvas, o, parentWorld, parentCT);
        return;
    }
    Matrix world = o.transformMatrix() * parentWorld;
    if (!o.filters().empty() || o.mask() || o.cacheAsBitmap()) {
        renderLayered(ctx, canvas, o, world, ct);
        return;
    }
    renderChildren(ctx, canvas, o, world, ct);
}

}  // namespace

void Renderer::sync(DisplayObject& node) {
    if (auto* b = dynamic_cast<Bitmap*>(&node)) b->syncVersion();
    if (node.mask()) sync(*node.mask());
    if (auto* c = node.asContainer())
        for (auto& child : c->children()) sync(*child);
}

void Renderer::renderStage(Stage& stage, BitmapData& target) {
    sync(stage);
    Canvas canvas(target);
    target.fillRect(target.rect(), 0xFF000000 | stage.color());
    Ctx ctx{&canvas, &stage, stage.frameMatrix(), double(stage.stageWidth())};
    ColorTransform ct;
    for (auto& child : stage.children()) renderNode(ctx, canvas, *child, ctx.rootWorld, ct);
    target.touch();
}

void Renderer::drawInto(Canvas& canvas, DisplayObject& node, const Matrix& m, const ColorTransform& ct) {
    sync(node);
    Stage* st = node.stage();
    Ctx ctx{&canvas, &node, m, st ? double(st->stageWidth()) : double(canvas.target().width())};
    if (node.is3D()) {
        // A 3D root is drawn flat: its own transform is ignored like any other.
    }
    renderChildren(ctx, canvas, node, m, ct);
}

int Renderer::layerRebuilds() { return gRebuilds; }
void Renderer::resetCounters() { gRebuilds = 0; }

}  // namespace rt
