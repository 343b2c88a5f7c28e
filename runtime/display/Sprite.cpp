/*
 * Hit tests and draws the sprite's own graphics alone; nothing here visits the children, which the
 * container handles.
 */
#include "runtime/display/Sprite.h"

namespace rt {

bool Sprite::hitContent(double lx, double ly, bool shapeFlag) const {
    return shapeFlag ? graphics_.hitTest(lx, ly) : graphics_.bounds().contains(lx, ly);
}

void Sprite::drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) {
    graphics_.render(canvas, world, ct);
}

}  // namespace rt
