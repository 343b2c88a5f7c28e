/*
 * Simulates waves on a coarse height grid and uses their slopes to shift the pixels of a picture.
 * The constructor puts a copy in the layer and keeps the original as the source; drop() raises
 * heights, and update() advances the grid before redrawing the copy. The outermost cells stay at
 * zero, so neighbour lookups need no edge tests. After destroy(), drop() and update() do nothing.
 */
#include "engine/effects/WaterRipple.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

constexpr float kDamping = 0.97f;

}  // namespace

WaterRipple::WaterRipple(std::shared_ptr<rt::Bitmap> layer, double strength, double scale)
    : layer_(std::move(layer)),
      strength_(std::isfinite(strength) ? strength : 0),
      scale_(std::isfinite(scale) && scale >= 1 ? scale : 1) {
    // Without a layer or a picture the object stays inert, as the other methods test layer_ first.
    if (!layer_ || !layer_->bitmapData()) {
        layer_.reset();
        return;
    }
    source_ = layer_->bitmapData();
    output_ = source_->clone();
    layer_->setBitmapData(output_);
    // One cell of border on each side keeps the stencil inside the grid.
    gw_ = int(std::ceil(source_->width() / scale_)) + 2;
    gh_ = int(std::ceil(source_->height() / scale_)) + 2;
    const std::size_t n = std::size_t(gw_) * gh_;
    cur_.assign(n, 0);
    prev_.assign(n, 0);
    dispX_.assign(n, 0);
    dispY_.assign(n, 0);
}

WaterRipple::~WaterRipple() { destroy(); }

void WaterRipple::destroy() {
    // The source goes back only if the layer still shows the output, so a picture set by someone
    // else meanwhile is kept.
    if (layer_ && layer_->bitmapData() == output_) layer_->setBitmapData(source_);
    layer_.reset();
}

void WaterRipple::setFactor(double factor) {
    factor_ = std::isfinite(factor) ? std::clamp(factor, 0.0, 1.0) : 0;
}

void WaterRipple::drop(double x, double y, double size, double strength) {
    if (!layer_ || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(size) ||
        !std::isfinite(strength))
        return;
    // The added 1 skips the border cell: at scale 4, x = 40 falls on cell 11.
    const double cx = x / scale_ + 1, cy = y / scale_ + 1;
    // At least one cell of radius, so that a tiny drop still reaches the grid.
    const double r = std::max(1.0, size / 2 / scale_);
    const int x0 = std::max(1, int(std::floor(cx - r))),
              x1 = std::min(gw_ - 2, int(std::ceil(cx + r)));
    const int y0 = std::max(1, int(std::floor(cy - r))),
              y1 = std::min(gh_ - 2, int(std::ceil(cy + r)));
    const double s = std::clamp(strength, 0.0, 1.0);
    for (int gy = y0; gy <= y1; ++gy)
        for (int gx = x0; gx <= x1; ++gx) {
            double d = std::hypot(gx - cx, gy - cy);
            // A smooth bump added to what is there: the full s at the centre, half of it at half
            // the radius, and 0 at the rim.
            if (d < r)
                cur_[std::size_t(gy) * gw_ + gx] +=
                    float(s * 0.5 * (1 + std::cos(std::numbers::pi * d / r)));
        }
}

void WaterRipple::simulate() {
    for (int gy = 1; gy < gh_ - 1; ++gy) {
        for (int gx = 1; gx < gw_ - 1; ++gx) {
            std::size_t i = std::size_t(gy) * gw_ + gx;
            // Half the sum of the four neighbours minus the cell's own height one step earlier.
            // prev_ is read only at this cell, so the result can overwrite it; a lone height of 1
            // gives each inner neighbour 0.485 after damping.
            float next =
                (cur_[i - 1] + cur_[i + 1] + cur_[i - gw_] + cur_[i + gw_]) * 0.5f - prev_[i];
            prev_[i] = next * kDamping;
        }
    }
    // The new heights were written to prev_, so the swap makes them current before the slopes are
    // taken.
    std::swap(cur_, prev_);
    for (int gy = 1; gy < gh_ - 1; ++gy)
        for (int gx = 1; gx < gw_ - 1; ++gx) {
            std::size_t i = std::size_t(gy) * gw_ + gx;
            dispX_[i] = (cur_[i + 1] - cur_[i - 1]) * 0.5f;
            dispY_[i] = (cur_[i + gw_] - cur_[i - gw_]) * 0.5f;
        }
}

void WaterRipple::draw() {
    const int w = source_->width(), h = source_->height();
    if (output_->width() != w || output_->height() != h) output_ = source_->clone();
    const float amount = float(strength_ * factor_);
    // With no displacement the source is copied as it is; the waves have still advanced, because
    // update() simulates first.
    if (amount == 0) {
        output_->assign(*source_);
        return;
    }
    const float inv = float(1 / scale_);
    const std::uint32_t* src = std::as_const(*source_).pixels();
    std::uint32_t* dst = output_->pixels();
    for (int y = 0; y < h; ++y) {
        const float gyf = y * inv + 0.5f;  // cell centres sit at half a cell
        // Stops one short of the last row so that the interpolation can read row gy + 1.
        const int gy = std::min(gh_ - 2, int(gyf));
        const float fy = gyf - gy;
        for (int x = 0; x < w; ++x) {
            const float gxf = x * inv + 0.5f;
            const int gx = std::min(gw_ - 2, int(gxf));
            const float fx = gxf - gx;
            const std::size_t i = std::size_t(gy) * gw_ + gx;
            // Blends the four surrounding cells, so the displacement changes smoothly between
            // pixels that share a cell.
            auto lerp2 = [&](const std::vector<float>& v) {
                float top = v[i] + (v[i + 1] - v[i]) * fx;
                float bottom = v[i + gw_] + (v[i + gw_ + 1] - v[i + gw_]) * fx;
                return top + (bottom - top) * fy;
            };
            // Each output pixel looks up its source pixel, which leaves no holes. Rounding picks
            // the nearest one, and lookups beyond the picture repeat its edge.
            const int sx = std::clamp(int(std::lround(x + lerp2(dispX_) * amount)), 0, w - 1);
            const int sy = std::clamp(int(std::lround(y + lerp2(dispY_) * amount)), 0, h - 1);
            dst[std::size_t(y) * w + x] = src[std::size_t(sy) * w + sx];
        }
    }
    output_->touch();
}

void WaterRipple::update() {
    if (!layer_) return;
    simulate();
    draw();
}

}  // namespace engine
