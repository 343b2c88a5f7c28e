#include "engine/effects/EffectDisplayRenderer.h"

#include "runtime/render/Canvas.h"

namespace engine {

EffectDisplayRenderer::EffectDisplayRenderer() : placer_(rt::Bitmap::create(nullptr, true)) {}

void EffectDisplayRenderer::show() {
    if (shown_.empty() && [this] {
            for (auto& e : emitters_)
                for (auto& p : e->particles())
                    if (drawable(p)) return false;
            return true;
        }())
        return;
    shown_.clear();
    bounds_ = {};
    for (auto& e : emitters_)
        for (auto& p : e->particles()) {
            if (!drawable(p)) continue;
            // A display object keeps its transform as position, scale and
            // rotation, and rebuilds the matrix from them; unturned and
            // unmirrored, that gives back the same numbers.
            const double w = p.image->width(), h = p.image->height();
            rt::Matrix m;
            rt::Rectangle box;
            if (p.rotation == 0 && p.scale > 0) {
                // placement() and transformRect() worked out for a mote only
                // scaled, to the same numbers: the common case, a thousand
                // times a frame.
                m = rt::Matrix(p.scale, 0.0 * p.scale, -0.0 * p.scale, p.scale,
                               (-w / 2.0) * p.scale + p.x, (-h / 2.0) * p.scale + p.y);
                box = {m.tx, m.ty, (p.scale * w + m.tx) - m.tx, (p.scale * h + m.ty) - m.ty};
            } else {
                m = placement(p);
                if (m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0) {
                    m.b = 0.0 * m.a;
                    m.c = -0.0 * m.d;
                } else {
                    placer_->setTransformMatrix(m);
                    m = placer_->transformMatrix();
                }
                box = m.transformRect(p.image->rect());
            }
            bounds_ = bounds_.united(box);
            shown_.push_back({p.image, m, tintOf(p), box});
        }
    invalidate();
}

rt::Rectangle EffectDisplayRenderer::contentBounds() const {
    rt::Rectangle own = Sprite::contentBounds();
    if (own.isEmpty()) return bounds_;
    return bounds_.isEmpty() ? own : own.united(bounds_);
}

void EffectDisplayRenderer::drawContent(rt::Canvas& canvas, const rt::Matrix& world,
                                        const rt::ColorTransform& ct) {
    Sprite::drawContent(canvas, world, ct);
    // A part of the frame redrawn alone meets only the motes near it; the
    // rest are passed over here, a little short of where they could touch it.
    const bool axis = world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0;
    const rt::IntRect& clip = canvas.clip();
    // Where a mote may land on the frame, in whole pixels and a pixel or two
    // more on every side; far-off or undefined places count as far off.
    auto whole = [](double v) { return int(v > -1e8 ? (v < 1e8 ? v : 1e8) : -1e8); };
    auto landing = [&](const Shown& s) {
        return rt::IntRect{whole(s.box.x * world.a + world.tx) - 2,
                           whole(s.box.y * world.d + world.ty) - 2,
                           whole(s.box.right() * world.a + world.tx) + 2,
                           whole(s.box.bottom() * world.d + world.ty) + 2}
            .intersect(clip);
    };
    // The frame's pixels under the motes a few ahead are asked for while
    // this one is drawn: the motes lie scattered over a band larger than
    // the processor's nearest cache, and would otherwise each wait on them.
    rt::BitmapData& frame = canvas.target();
    std::uint32_t* pixels = axis && !shown_.empty() ? frame.pixels() : nullptr;
    const std::size_t stride = std::size_t(frame.width());
    constexpr std::size_t kAhead = 3;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const Shown& s = shown_[i];
        if (pixels && i + kAhead < shown_.size()) {
            rt::IntRect next = landing(shown_[i + kAhead]);
            for (int y = next.y0; y < next.y1; ++y) {
                __builtin_prefetch(pixels + std::size_t(y) * stride + next.x0, 1);
                __builtin_prefetch(pixels + std::size_t(y) * stride + next.x1 - 1, 1);
            }
        }
        if (axis && landing(s).empty()) continue;
        rt::ColorTransform c = s.tint;
        c.concat(ct);
        // What the renderer passes over as unseen.
        if (c.alphaOnly() && c.alphaMultiplier <= 0.5 / 255) continue;
        canvas.drawImage(*s.image, s.image->rect(), s.placement * world, c, true);
    }
}

}  // namespace engine
