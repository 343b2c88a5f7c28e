#pragma once
#include <cstdint>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/render/Canvas.h"

namespace rt {

class Stage;

// Walks a display tree into a Canvas. Subtrees with filters, a mask or
// cacheAsBitmap are drawn into a layer cached on the node and remade only
// when the subtree's change stamp or its scale or rotation changes (a
// moved layer is drawn at the nearest whole pixel). 3D nodes are drawn as textured meshes through
// the nearest perspective projection.
class Renderer {
public:
    // Draws the stage into a frame (see Stage::frameMatrix): background, then the tree.
    static void renderStage(Stage& stage, BitmapData& target);
    // A tracker names one frame kept from one present to the next.
    static std::uint64_t newTracker();
    // Redraws into target, which holds this tracker's last frame, only the
    // parts that changed since then (all of it with `whole`), and lists them
    // in `changed`: none when nothing changed. The pixels are those of
    // renderStage. One stage is tracked by one tracker at a time; a node
    // last drawn by another makes the whole frame redrawn. The caller syncs
    // the tree first (sync).
    static void renderChanges(Stage& stage, BitmapData& target, std::uint64_t tracker, bool whole,
                              std::vector<IntRect>& changed);
    // Draws a node and its children, ignoring the node's own transform, colour and filters.
    static void drawInto(Canvas& canvas, DisplayObject& node, const Matrix& m,
                         const ColorTransform& ct);
    // Propagates changed bitmap pixels into the change stamps (once before drawing).
    static void sync(DisplayObject& node);
    // Statistics of the last frames, for tests and benchmarks.
    static int layerRebuilds();
    static void resetCounters();
};

}  // namespace rt
