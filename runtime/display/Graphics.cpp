/*
 * Records drawing calls as a list of items (fills, strokes, textured triangles) and replays them
 * on a Canvas under a world matrix. One pen feeds two builders at once: path_ gathers the subpaths
 * of the open fill, stroke_ the current polyline, and flushFill and flushStroke turn them into
 * items. Item order is paint order, so strokes drawn during a fill are marked and the finished
 * fill is inserted below them. path_ holds points only while fill_ is set. bounds and render also
 * read what is not flushed yet, so a drawing shows before endFill.
 */
#include "runtime/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/core/Log.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Pixel.h"

namespace rt {
namespace {

constexpr double kPi = std::numbers::pi;

// One segment for about 3 units of circumference, between 24 and 256: radius 50 gives 105, radius
// 10 would give 21 and gets 24. The radius is in local units, so a larger world scale adds no
// segments.
int arcSegments(double r) { return std::clamp(int(std::ceil(2 * kPi * std::fabs(r) / 3.0)), 24, 256); }

// Shoelace formula; the sign tells the winding. The square 0,0 1,0 1,1 0,1 gives +1, the same
// corners in reverse give -1.
double signedArea(const std::vector<Point>& p) {
    double a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& u = p[i];
        const Point& v = p[(i + 1) % n];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Gives overlapping stroke pieces one common winding; opposite windings would cancel out where
// they overlap when windings are summed.
void orientPositive(std::vector<Point>& p) {
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
}

// Even-odd test over all polygons together, so a polygon inside another is a hole.
bool pointInPolys(const std::vector<std::vector<Point>>& polys, double x, double y) {
    bool inside = false;
    for (auto& p : polys) {
        for (std::size_t i = 0, n = p.size(), j = n - 1; i < n; j = i++) {
            // Both ends are compared with the same strict test, so a vertex shared by two edges
            // counts once. Horizontal edges fail it, which keeps the division below from dividing
            // by zero.
            if ((p[i].y > y) != (p[j].y > y) &&
                x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
                inside = !inside;
        }
    }
    return inside;
}

double segDistance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double l2 = dx * dx + dy * dy;
    // Projects p on the segment and clamps to its ends: for 0,0 to 10,0 and p 13,4, t is 1.3,
    // clamped to 1, and the distance is 5. A segment of zero length acts as the point a.
    double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0;
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Builds the 256 premultiplied colours of a gradient, indexed by ratio. The shortest of the three
// lists sets the number of stops; with no stops the ramp stays transparent.
std::vector<std::uint32_t> makeRamp(const Graphics::FillStyle& f) {
    std::vector<std::uint32_t> ramp(256, 0);
    std::size_t n = std::min({f.colors.size(), f.alphas.size(), f.ratios.size()});
    if (n == 0) return ramp;
    auto stop = [&](std::size_t i) { return std::clamp(f.ratios[i], 0.0, 255.0); };
    for (int i = 0; i < 256; ++i) {
        std::size_t k = 0;
        while (k + 1 < n && stop(k + 1) < i) ++k;
        double t = 0;
        std::size_t k2 = k;
        if (i <= stop(0)) {
            k = k2 = 0;
        } else if (k + 1 < n) {
            // Past the last stop this branch is not taken: k2 stays k and the last colour holds.
            k2 = k + 1;
            double span = stop(k2) - stop(k);
            t = span > 0 ? (i - stop(k)) / span : 1;
        }
        auto ch = [&](int shift) {
            double a = (f.colors[k] >> shift) & 0xFF, b = (f.colors[k2] >> shift) & 0xFF;
            return std::uint32_t(std::lround(a + (b - a) * t));
        };
        // Alphas are stored as the caller gave them, so the blend is clamped here to fit one byte.
        // Blending comes before premultiplying.
        double al = std::clamp(f.alphas[k] + (f.alphas[k2] - f.alphas[k]) * t, 0.0, 1.0);
        std::uint32_t argb = (std::uint32_t(std::lround(al * 255)) << 24) | (ch(16) << 16) |
                             (ch(8) << 8) | ch(0);
        ramp[std::size_t(i)] = px::premul(argb);
    }
    return ramp;
}

}  // namespace

// The owner is optional; without one there is nothing to invalidate.
void Graphics::changed() {
    if (owner_) owner_->invalidate();
}

// Drops the open fill and stroke without flushing them and puts the pen back at the origin.
void Graphics::clear() {
    items_.clear();
    fill_.reset();
    line_.reset();
    path_.clear();
    stroke_.clear();
    pen_ = {};
    changed();
}

// Ends the current polyline and stores it; a single point is discarded. stroke_ is left empty, so
// a caller that goes on stroking has to seed it with the pen again.
void Graphics::flushStroke() {
    if (line_ && stroke_.size() >= 2) {
        // A stroke of the same style as the last item joins it, and render then paints both in one
        // fillPolygons call.
        if (items_.empty() || items_.back().kind != Item::Kind::Stroke ||
            items_.back().line.thickness != line_->thickness || items_.back().line.color != line_->color ||
            items_.back().line.alpha != line_->alpha) {
            Item it{Item::Kind::Stroke, {}, *line_, {}, {}, {}, {}, {}};
            items_.push_back(std::move(it));
        }
        items_.back().polys.push_back(stroke_);
        items_.back().closed.push_back(false);
        // On a stroke item fill.alpha is no opacity but a marker that flushFill looks for;
        // renderStroke never reads it.
        if (fill_) items_.back().fill.alpha = -1;  // drawn over the fill once it ends
    }
    stroke_.clear();
}

// Stores the collected subpaths as one item, leaving out those with fewer than 3 points. fill_
// stays set, so drawTriangles can flush and carry on with the same fill.
void Graphics::flushFill() {
    if (!fill_) return;
    std::vector<std::vector<Point>> polys;
    for (auto& p : path_)
        if (p.size() >= 3) polys.push_back(std::move(p));
    path_.clear();
    if (polys.empty()) return;
    // The fill goes under the strokes drawn while it was open.
    std::size_t at = items_.size();
    while (at > 0 && items_[at - 1].kind == Item::Kind::Stroke && items_[at - 1].fill.alpha < 0) --at;
    Item it{Item::Kind::Fill, *fill_, {}, std::move(polys), {}, {}, {}, {}};
    // With items fill, marked stroke, marked stroke, the index is 1 and the new fill lands between
    // the old fill and the strokes. The walk back stops at the first item that is not a marked
    // stroke.
    items_.insert(items_.begin() + long(at), std::move(it));
    // Clears the markers, or the next fill would slide under these strokes too.
    for (std::size_t i = at + 1; i < items_.size(); ++i) items_[i].fill.alpha = 1;
}

// Ends an earlier fill first, since only one can be open. The top byte of color is dropped because
// the opacity comes from alpha; a non-finite alpha means opaque.
void Graphics::beginFill(std::uint32_t color, double alpha) {
    endFill();
    FillStyle f;
    f.color = color & 0xFFFFFF;
    f.alpha = std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1;
    fill_ = f;
    // The subpath starts at the pen, so a lineTo without a moveTo has a start point.
    path_.push_back({pen_});
    changed();
}

void Graphics::beginGradientFill(const std::string& type, const std::vector<std::uint32_t>& colors,
                                 const std::vector<double>& alphas, const std::vector<double>& ratios,
                                 const Matrix& matrix) {
    endFill();
    FillStyle f;
    // An unknown type is logged and drawn as linear.
    f.kind = type == "radial" ? FillStyle::Kind::Radial : FillStyle::Kind::Linear;
    if (type != "radial" && type != "linear") logWarn("beginGradientFill: unknown type '" + type + "'");
    f.colors = colors;
    f.alphas = alphas;
    f.ratios = ratios;
    f.matrix = matrix;
    fill_ = f;
    path_.push_back({pen_});
    changed();
}

// A missing or empty bitmap still ends the previous fill and leaves none open, so following shapes
// are not filled. An open bitmap fill therefore has a non-null bitmap, which render relies on for
// triangles. The pixels are shared, not copied.
void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix, bool repeat,
                               bool smooth) {
    endFill();
    if (!bitmap || bitmap->width() == 0 || bitmap->height() == 0) {
        logError("beginBitmapFill: no bitmap");
        return;
    }
    FillStyle f;
    f.kind = FillStyle::Kind::Bitmap;
    f.bitmap = std::move(bitmap);
    f.matrix = matrix;
    f.repeat = repeat;
    f.smooth = smooth;
    fill_ = f;
    path_.push_back({pen_});
    changed();
}

void Graphics::endFill() {
    // Has to run before flushFill, which empties path_. After 0,0 10,0 10,10 the pen is back at
    // 0,0.
    if (fill_ && !path_.empty() && path_.back().size() >= 3) {
        // An open subpath closes back to its start.
        pen_ = path_.back().front();
    }
    flushFill();
    fill_.reset();
    changed();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha) {
    // The points gathered so far belong to the old style, so they are stored before line_ changes.
    flushStroke();
    if (!std::isfinite(thickness)) {
        line_.reset();
        return;
    }
    line_ = LineStyle{std::clamp(thickness, 0.0, 255.0), color & 0xFFFFFF,
                      std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1};
    // The new polyline starts at the pen, ready for the next lineTo.
    stroke_.push_back(pen_);
}

void Graphics::lineStyle() {
    flushStroke();
    line_.reset();
}

// Begins a new fill subpath. A last subpath that holds just its start point is replaced, so
// repeated moveTo calls leave no stray points behind.
void Graphics::startSubpath(double x, double y) {
    if (fill_) {
        if (!path_.empty() && path_.back().size() <= 1)
            path_.back() = {Point(x, y)};
        else
            path_.push_back({Point(x, y)});
    }
}

// Breaks the stroke, but not the fill: earlier subpaths stay in path_ and combine with the new one
// by the even-odd rule.
void Graphics::moveTo(double x, double y) {
    flushStroke();
    pen_ = {x, y};
    startSubpath(x, y);
    if (line_) stroke_.push_back(pen_);
    changed();
}

// Adds the same point to the fill and to the stroke, whichever of them are active.
void Graphics::lineTo(double x, double y) {
    pen_ = {x, y};
    if (fill_) {
        if (path_.empty()) path_.push_back({});
        path_.back().push_back(pen_);
    }
    if (line_) {
        if (stroke_.empty()) stroke_.push_back(pen_);
        stroke_.push_back(pen_);
    }
    changed();
}

// Flattens a quadratic curve into 16 equal steps of t, whatever its length. From 0,0 with control
// 10,0 and end 10,10, step 8 gives 7.5,2.5.
void Graphics::curveTo(double cx, double cy, double x, double y) {
    // Copied because each lineTo below moves pen_.
    Point p0 = pen_;
    for (int i = 1; i <= 16; ++i) {
        double t = i / 16.0, u = 1 - t;
        lineTo(u * u * p0.x + 2 * u * t * cx + t * t * x, u * u * p0.y + 2 * u * t * cy + t * t * y);
    }
}

// Common end of the closed shapes. The polygon must not repeat its first point, as the closing
// edge is implied; it becomes a fill subpath and a closed stroke as the active styles ask.
void Graphics::addShape(std::vector<Point> poly) {
    if (poly.size() < 3) return;
    // Earlier line segments have to be stored first to stay below this outline.
    flushStroke();
    if (fill_) {
        // Drops a subpath that has only its start point, then opens a fresh one after the shape.
        // Without that one, a following lineTo would extend the shape's own polygon.
        if (!path_.empty() && path_.back().size() <= 1) path_.pop_back();
        path_.push_back(poly);
        path_.push_back({poly.front()});
    }
    if (line_) {
        Item it{Item::Kind::Stroke, {}, *line_, {poly}, {true}, {}, {}, {}};
        if (fill_) it.fill.alpha = -1;  // drawn over the fill once it ends
        items_.push_back(std::move(it));
    }
    pen_ = poly.front();
    changed();
}

void Graphics::drawRect(double x, double y, double w, double h) {
    // The sum is non-finite as soon as one argument is, so one test covers all four.
    if (!std::isfinite(x + y + w + h)) return;
    addShape({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}

// ew and eh are the full width and height of the corner ellipse; a negative eh takes the value of
// ew.
void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh) {
    if (eh < 0) eh = ew;
    // Radii are limited to half a side so that corners cannot overlap: 100 x 20 with ellipse 40 x
    // 40 gives rx 20 and ry 10.
    double rx = std::min(std::fabs(ew) / 2, std::fabs(w) / 2), ry = std::min(std::fabs(eh) / 2, std::fabs(h) / 2);
    if (rx <= 0 || ry <= 0) {
        drawRect(x, y, w, h);
        return;
    }
    std::vector<Point> p;
    int n = std::max(6, arcSegments(std::max(rx, ry)) / 4);
    auto arc = [&](double cx, double cy, double a0) {
        // Both ends of the quarter are included, so the straight sides arise from joining one arc
        // to the next.
        for (int i = 0; i <= n; ++i) {
            double a = a0 + (kPi / 2) * i / n;
            p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
        }
    };
    // Top right, bottom right, bottom left, top left, with y pointing down. Another order would
    // make the outline cross itself.
    arc(x + w - rx, y + ry, -kPi / 2);
    arc(x + w - rx, y + h - ry, 0);
    arc(x + rx, y + h - ry, kPi / 2);
    arc(x + rx, y + ry, kPi);
    addShape(std::move(p));
}

void Graphics::drawCircle(double x, double y, double r) { drawEllipse(x - r, y - r, 2 * r, 2 * r); }

void Graphics::drawEllipse(double x, double y, double w, double h) {
    if (!std::isfinite(x + y + w + h) || w == 0 || h == 0) return;
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
    int n = arcSegments(std::max(std::fabs(rx), std::fabs(ry)));
    std::vector<Point> p;
    p.reserve(std::size_t(n));
    // Stops before the full turn, which would repeat the first point. That point is at the right
    // end of the ellipse, and addShape leaves the pen there.
    for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        p.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    addShape(std::move(p));
}

// Stores a copy of the current bitmap fill with the triangles, so a later change of fill does not
// affect them.
void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices,
                             const std::vector<double>& uvt) {
    if (!fill_ || fill_->kind != FillStyle::Kind::Bitmap) {
        logWarn("drawTriangles: needs a bitmap fill");
        return;
    }
    Item it{Item::Kind::Triangles, *fill_, {}, {}, {}, {}, {}, {}};
    std::size_t n = vertices.size() / 2;
    for (std::size_t i = 0; i < n; ++i) it.verts.push_back({vertices[2 * i], vertices[2 * i + 1]});
    // For 4 vertices, 12 values are read as u,v,t and 8 as u,v with t 1; with fewer than 8 each
    // vertex gets 0,0,1. The item always stores triples, which render indexes by 3 * i.
    bool hasT = uvt.size() >= n * 3 && n > 0 && uvt.size() != n * 2;
    for (std::size_t i = 0; i < n; ++i) {
        double u = 0, v = 0, t = 1;
        if (hasT) {
            u = uvt[3 * i];
            v = uvt[3 * i + 1];
            t = uvt[3 * i + 2];
        } else if (uvt.size() >= 2 * n) {
            u = uvt[2 * i];
            v = uvt[2 * i + 1];
        }
        it.uvt.insert(it.uvt.end(), {u, v, t});
    }
    if (indices.empty()) {
        // Six vertices give 0 1 2 and 3 4 5; one or two left over are ignored.
        for (std::size_t i = 0; i + 2 < n; i += 3) it.indices.insert(it.indices.end(), {int(i), int(i + 1), int(i + 2)});
    } else {
        it.indices = indices;
    }
    // Shapes already filled go below the triangles. This empties path_, so it is seeded with the
    // pen again afterwards.
    flushFill();
    items_.push_back(std::move(it));
    path_.push_back({pen_});
    changed();
}

// Box in local coordinates. Strokes add half their thickness, at least 0.5, so hairlines count as
// 1 wide.
Rectangle Graphics::bounds() const {
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    auto add = [&](const Point& p, double pad) {
        l = std::min(l, p.x - pad);
        t = std::min(t, p.y - pad);
        r = std::max(r, p.x + pad);
        b = std::max(b, p.y + pad);
    };
    for (auto& it : items_) {
        double pad = it.kind == Item::Kind::Stroke ? std::max(it.line.thickness, 1.0) / 2 : 0;
        for (auto& poly : it.polys)
            for (auto& p : poly) add(p, pad);
        for (auto& p : it.verts) add(p, 0);
    }
    for (auto& poly : path_)
        if (poly.size() >= 3)
            for (auto& p : poly) add(p, 0);
    if (line_ && stroke_.size() >= 2)
        for (auto& p : stroke_) add(p, std::max(line_->thickness, 1.0) / 2);
    // The limits start inverted; if no point was added they still are, and the result is an empty
    // rectangle.
    if (r < l) return {};
    return {l, t, r - l, b - t};
}

// Takes local coordinates and looks at geometry alone: a fully transparent fill is still hit.
bool Graphics::hitTest(double x, double y) const {
    for (auto& it : items_) {
        if (it.kind == Item::Kind::Fill && pointInPolys(it.polys, x, y)) return true;
        if (it.kind == Item::Kind::Stroke) {
            double half = std::max(it.line.thickness, 1.0) / 2;
            for (std::size_t k = 0; k < it.polys.size(); ++k) {
                auto& p = it.polys[k];
                std::size_t n = p.size();
                // A closed polyline has one more segment, back to its first point. Open ones have
                // at least 2 points, as flushStroke stores no shorter ones.
                std::size_t segs = it.closed[k] ? n : n - 1;
                for (std::size_t i = 0; i < segs; ++i)
                    if (segDistance({x, y}, p[i], p[(i + 1) % n]) <= half) return true;
            }
        }
        if (it.kind == Item::Kind::Triangles) {
            for (std::size_t i = 0; i + 2 < it.indices.size(); i += 3) {
                std::vector<std::vector<Point>> tri(1);
                bool ok = true;
                for (int k = 0; k < 3; ++k) {
                    int idx = it.indices[i + std::size_t(k)];
                    // A triangle with an index out of range is skipped.
                    if (idx < 0 || std::size_t(idx) >= it.verts.size()) ok = false;
                    else tri[0].push_back(it.verts[std::size_t(idx)]);
                }
                if (ok && pointInPolys(tri, x, y)) return true;
            }
        }
    }
    std::vector<std::vector<Point>> open;
    for (auto& p : path_)
        if (p.size() >= 3) open.push_back(p);
    return fill_ && pointInPolys(open, x, y);
}

namespace {

// Moves the polygons to device space and sets up the matching paint. The final false, against true
// for strokes, selects the even-odd rule.
void renderFill(Canvas& canvas, const Graphics::FillStyle& f, const std::vector<std::vector<Point>>& polys,
                const Matrix& world, const ColorTransform& ct) {
    std::vector<std::vector<Point>> dev;
    dev.reserve(polys.size());
    for (auto& p : polys) {
        std::vector<Point> q;
        q.reserve(p.size());
        for (auto& pt : p) q.push_back(world.transformPoint(pt));
        dev.push_back(std::move(q));
    }
    Paint paint;
    switch (f.kind) {
        case Graphics::FillStyle::Kind::Solid:
            // Alpha goes in the top byte, 0.5 becoming 128; beginFill has already cleared that
            // byte in color.
            paint.color = (std::uint32_t(std::lround(f.alpha * 255)) << 24) | f.color;
            break;
        case Graphics::FillStyle::Kind::Linear:
        case Graphics::FillStyle::Kind::Radial:
            paint.kind = f.kind == Graphics::FillStyle::Kind::Linear ? Paint::Kind::Linear : Paint::Kind::Radial;
            paint.ramp = makeRamp(f);
            // Maps device pixels back into the gradient's space, so the fill matrix applies before
            // world and the product is inverted. If it has no inverse, inverted() sends all pixels
            // to 0,0.
            paint.toPaint = (f.matrix * world).inverted();
            break;
        case Graphics::FillStyle::Kind::Bitmap:
            paint.kind = Paint::Kind::Bitmap;
            paint.bitmap = f.bitmap;
            paint.toPaint = (f.matrix * world).inverted();
            paint.repeat = f.repeat;
            paint.smooth = f.smooth;
            break;
    }
    canvas.fillPolygons(dev, paint, ct, false);
}

// Builds a stroke from one rectangle per segment and round discs at the vertices, all filled in a
// single call so that overlaps are not painted twice.
void renderStroke(Canvas& canvas, const Graphics::LineStyle& line, const std::vector<std::vector<Point>>& polys,
                  const std::vector<bool>& closed, const Matrix& world, const ColorTransform& ct) {
    // One scale for all directions, from the area factor: a 4 x 1 stretch gives 2, so thickness 3
    // becomes 6 pixels everywhere.
    double scale = std::sqrt(std::fabs(world.a * world.d - world.b * world.c));
    // A line is never thinner than one device pixel, and thickness 0 stays at one pixel at any
    // scale.
    double half = line.thickness <= 0 ? 0.5 : std::max(0.5, line.thickness * scale / 2);
    std::vector<std::vector<Point>> shapes;
    auto cap = [&](Point c) {
        int n = std::clamp(int(half * 2), 8, 32);
        std::vector<Point> p;
        for (int i = 0; i < n; ++i) {
            double a = 2 * kPi * i / n;
            p.push_back({c.x + half * std::cos(a), c.y + half * std::sin(a)});
        }
        shapes.push_back(std::move(p));
    };
    for (std::size_t k = 0; k < polys.size(); ++k) {
        std::vector<Point> d;
        for (auto& p : polys[k]) d.push_back(world.transformPoint(p));
        std::size_t n = d.size();
        bool cl = k < closed.size() && closed[k];
        std::size_t segs = cl ? n : n - 1;
        for (std::size_t i = 0; i < segs; ++i) {
            Point a = d[i], b = d[(i + 1) % n];
            double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
            // A segment without length has no direction, and the next line would divide by zero.
            if (len <= 0) continue;
            // Normal of length half. For 0,0 to 10,0 with half 2 the corners are 0,2 10,2 10,-2
            // 0,-2, which wind negatively, unlike the discs, until orientPositive reverses them.
            double nx = -dy / len * half, ny = dx / len * half;
            std::vector<Point> q{{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}};
            orientPositive(q);
            shapes.push_back(std::move(q));
        }
        // Each vertex gets a disc, which rounds joins as well as ends. Up to 1.5 pixels of width
        // they are left out.
        if (half > 0.75)
            for (std::size_t i = 0; i < n; ++i) cap(d[i]);
    }
    for (auto& s : shapes) orientPositive(s);
    Paint paint;
    paint.color = (std::uint32_t(std::lround(line.alpha * 255)) << 24) | line.color;
    canvas.fillPolygons(shapes, paint, ct, true);
}

}  // namespace

// Paints the items in order, then the fill and stroke still open. Being const, it copies the open
// parts instead of flushing them.
void Graphics::render(Canvas& canvas, const Matrix& world, const ColorTransform& ct) const {
    for (auto& it : items_) {
        switch (it.kind) {
            case Item::Kind::Fill:
                renderFill(canvas, it.fill, it.polys, world, ct);
                break;
            case Item::Kind::Stroke:
                renderStroke(canvas, it.line, it.polys, it.closed, world, ct);
                break;
            case Item::Kind::Triangles: {
                const BitmapData& tex = *it.fill.bitmap;
                std::vector<TexVertex> tv;
                for (std::size_t i = 0; i < it.verts.size(); ++i) {
                    Point d = world.transformPoint(it.verts[i]);
                    // u and v are scaled from 0..1 to texels. t is 1 / w, so its reciprocal is
                    // handed on: 0.5 gives 2, while zero or less falls back to 1.
                    double t = it.uvt[3 * i + 2];
                    tv.push_back({d.x, d.y, it.uvt[3 * i] * tex.width(), it.uvt[3 * i + 1] * tex.height(),
                                  t > 0 ? 1 / t : 1});
                }
                canvas.drawTriangles(tex, tv, it.indices, ct, it.fill.smooth);
                break;
            }
        }
    }
    if (fill_) {
        std::vector<std::vector<Point>> open;
        for (auto& p : path_)
            if (p.size() >= 3) open.push_back(p);
        if (!open.empty()) renderFill(canvas, *fill_, open, world, ct);
    }
    if (line_ && stroke_.size() >= 2) renderStroke(canvas, *line_, {stroke_}, {false}, world, ct);
}

}  // namespace rt
