#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A display object that only draws vector graphics; not a pointer target
// by itself (its interactive parent is).
class Shape : public DisplayObject {
public:
    Shape() : graphics_(this) {}
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(double lx, double ly, bool shapeFlag) const override;
    void drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) override;

private:
    Graphics graphics_;
};

using ShapePtr = std::shared_ptr<Shape>;

}  // namespace rt
