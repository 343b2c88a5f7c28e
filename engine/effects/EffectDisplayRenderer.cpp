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
    // rest are passed over here, a pixel short of where they could touch it.
    const bool axis = world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0;
    const rt::IntRect& clip = canvas.clip();
    for (const Shown& s : shown_) {
        if (axis && (s.box.right() * world.a + world.tx < clip.x0 - 1 ||
                     s.box.x * world.a + world.tx > clip.x1 + 1 ||
                     s.box.bottom() * world.d + world.ty < clip.y0 - 1 ||
                     s.box.y * world.d + world.ty > clip.y1 + 1))
            continue;
        rt::ColorTransform c = s.tint;
        c.concat(ct);
        // What the renderer passes over as unseen.
        if (c.alphaOnly() && c.alphaMultiplier <= 0.5 / 255) continue;
        canvas.drawImage(*s.image, s.image->rect(), s.placement * world, c, true);
    }
}

}  // namespace engine
