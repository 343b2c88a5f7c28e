#pragma once
#include <vector>

#include "runtime/render/Canvas.h"

namespace rt {

// The parts of a frame to redraw, gathered as rectangles. Rectangles that
// overlap or nearly touch are merged; past a few rectangles the closest
// pairs are merged, and past a share of the frame the whole frame counts.
class DamageRegion {
public:
    static constexpr int kNear = 8;  // pixels between rectangles merged anyway
    static constexpr std::size_t kMaxRects = 8;
    static constexpr double kWholeShare = 0.5;  // of the frame's area

    explicit DamageRegion(const IntRect& frame) : frame_(frame) {}
    void add(const IntRect& r);
    void addWhole() { whole_ = true; }
    bool whole() const { return whole_; }
    // The rectangles to redraw, inside the frame: none when nothing changed.
    std::vector<IntRect> rects() const;

private:
    IntRect frame_;
    bool whole_ = false;
    std::vector<IntRect> rects_;
};

}  // namespace rt
