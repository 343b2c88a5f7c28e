#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Rectangle.h"

namespace rt {

class Canvas;
class DisplayObject;

// A small vector drawing API. Paths are flattened to polygons as they are
// drawn; fills use the even-odd rule, strokes are filled outlines.
class Graphics {
public:
    explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}

    void clear();
    void beginFill(std::uint32_t color, double alpha = 1);
    // type "linear" or "radial"; ratios 0..255; matrix maps the gradient box.
    void beginGradientFill(const std::string& type, const std::vector<std::uint32_t>& colors,
                           const std::vector<double>& alphas, const std::vector<double>& ratios,
                           const Matrix& matrix = Matrix());
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix& matrix = Matrix(),
                         bool repeat = true, bool smooth = false);
    void endFill();
    // thickness NaN (or lineStyle() without arguments) ends stroking; 0 is a hairline.
    void lineStyle(double thickness, std::uint32_t color = 0, double alpha = 1);
    void lineStyle();
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double cx, double cy, double x, double y);
    void drawRect(double x, double y, double w, double h);
    void drawRoundRect(double x, double y, double w, double h, double ellipseW, double ellipseH = -1);
    void drawCircle(double x, double y, double r);
    void drawEllipse(double x, double y, double w, double h);
    // Textured triangles with the current bitmap fill: vertices as x,y pairs,
    // indices in threes (none: consecutive), uvtData as u,v (0..1) or u,v,t
    // triples (t = 1 / w for perspective).
    void drawTriangles(const std::vector<double>& vertices, const std::vector<int>& indices = {},
                       const std::vector<double>& uvtData = {});

    bool empty() const { return items_.empty() && path_.empty(); }
    Rectangle bounds() const;
    bool hitTest(double x, double y) const;
    void render(Canvas& canvas, const Matrix& world, const class ColorTransform& ct) const;

    struct FillStyle {
        enum class Kind { Solid, Linear, Radial, Bitmap } kind = Kind::Solid;
        std::uint32_t color = 0;
        double alpha = 1;
        std::vector<std::uint32_t> colors;
        std::vector<double> alphas, ratios;
        Matrix matrix;
        std::shared_ptr<BitmapData> bitmap;
        bool repeat = true, smooth = false;
    };
    struct LineStyle {
        double thickness = 1;
        std::uint32_t color = 0;
        double alpha = 1;
    };

private:
    struct Item {
        enum class Kind { Fill, Stroke, Triangles } kind;
        FillStyle fill;
        LineStyle line;
        std::vector<std::vector<Point>> polys;  // fill: closed polygons; stroke: polylines
        std::vector<bool> closed;               // stroke: per polyline
        std::vector<double> uvt;                // triangles: u,v,w per vertex
        std::vector<Point> verts;
        std::vector<int> indices;
    };
    DisplayObject* owner_;
    std::vector<Item> items_;
    std::optional<FillStyle> fill_;
    std::optional<LineStyle> line_;
    std::vector<std::vector<Point>> path_;  // fill subpaths being built
    std::vector<Point> stroke_;             // the open stroke polyline
    Point pen_;

    void changed();
    void flushFill();
    void flushStroke();
    void addShape(std::vector<Point> poly);
    void startSubpath(double x, double y);
    friend class GraphicsTestPeer;
};

}  // namespace rt
