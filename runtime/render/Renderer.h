#pragma once
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/Canvas.h"

namespace rt {

class Stage;

// Walks a display tree into a Canvas. Subtrees with filters, a mask or
// cacheAsBitmap are drawn into a layer cached on the node and remade only
// when the subtree's change stamp or its scale or rotation changes (a
// moved layer is drawn at the nearest whole pixel). 3D nodes are drawn as textured meshes through the
// nearest perspective projection.
class Renderer {
public:
    // Draws the stage into a frame (see Stage::frameMatrix): background, then the tree.
    static void renderStage(Stage& stage, BitmapData& target);
    // Draws a node and its children, ignoring the node's own transform, colour and filters.
    static void drawInto(Canvas& canvas, DisplayObject& node, const Matrix& m, const ColorTransform& ct);
    // Propagates changed bitmap pixels into the change stamps (once before drawing).
    static void sync(DisplayObject& node);
    // Statistics of the last frames, for tests and benchmarks.
    static int layerRebuilds();
    static void resetCounters();
};

}  // namespace rt
