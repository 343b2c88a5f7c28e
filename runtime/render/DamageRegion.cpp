/*
 * Gathers changed rectangles and reduces them to a short list to redraw. add clips each one to the
 * frame and merges it with its neighbours; rects cuts a copy of the list further, leaving the
 * stored one alone. Once whole_ is set it stays set and add does nothing more.
 */
#include "runtime/render/DamageRegion.h"

#include <limits>

namespace rt {

void DamageRegion::add(const IntRect& in) {
    if (whole_) return;
    IntRect r = in.intersect(frame_);
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            // A gap of 7 pixels merges, one of 8 does not. The merged r may now reach rectangles
            // already passed over, so the scan starts again.
            if (!rects_[i].grown(kNear).intersects(r)) continue;
            r = r.united(rects_[i]);
            rects_.erase(rects_.begin() + std::ptrdiff_t(i));
            merged = true;
            break;
        }
    }
    rects_.push_back(r);
    if (double(r.area()) >= kWholeShare * double(frame_.area())) whole_ = true;
}

std::vector<IntRect> DamageRegion::rects() const {
    if (whole_) return {frame_};
    std::vector<IntRect> out = rects_;
    // Too many: merge the pair whose union adds the least area, until few are left.
    while (out.size() > kMaxRects) {
        std::size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                long long extra = out[i].united(out[j]).area() - out[i].area() - out[j].area();
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        out[bi] = out[bi].united(out[bj]);
        out.erase(out.begin() + std::ptrdiff_t(bj));
    }
    long long total = 0;
    for (auto& r : out) total += r.area();
    if (double(total) >= kWholeShare * double(frame_.area())) return {frame_};
    return out;
}

}  // namespace rt
