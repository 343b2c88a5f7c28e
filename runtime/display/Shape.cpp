/*
 * Hands hit tests and drawing to the shape's graphics; without shapeFlag only the bounding
 * rectangle is tested.
 */
#include "runtime/display/Shape.h"

namespace rt {

bool Shape::hitContent(double lx, double ly, bool shapeFlag) const {
    return shapeFlag ? graphics_.hitTest(lx, ly) : graphics_.bounds().contains(lx, ly);
}

void Shape::drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) {
    graphics_.render(canvas, world, ct);
}

}  // namespace rt
