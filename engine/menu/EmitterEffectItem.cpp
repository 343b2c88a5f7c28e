/*
 * Builds a renderer and its emitters for the effect named in the item's data, and stops the
 * renderer on disposal. Snow uses a display renderer, while smoke and fire draw on a square bitmap
 * canvas. The item keeps its own shared pointers to the emitters for emitters().
 */
#include "engine/menu/EmitterEffectItem.h"

#include "engine/effects/EffectBitmapRenderer.h"
#include "engine/effects/EffectDisplayRenderer.h"
#include "engine/effects/Fire.h"
#include "engine/effects/Smoke.h"
#include "engine/effects/Snowfall.h"

namespace engine {

void EmitterEffectItem::create() {
    MenuItemBase::create();
    // A missing name becomes empty text, matches no branch and leaves renderer_ null.
    const std::string name = attr("effectName").value_or("");
    if (name == EFFECT_SNOW) {
        renderer_ = std::make_shared<EffectDisplayRenderer>();
        addChild(renderer_);
        auto snow = std::make_shared<Snowfall>();
        renderer_->addEmitter(snow);
        emitters_.push_back(snow);
        // The emitter is started before it is run ahead.
        snow->start();
        // The area starts full of snow.
        snow->runAhead(SNOW_RUN_AHEAD_SECONDS);
        renderer_->step(0);
    } else if (name == EFFECT_SMOKE) {
        renderer_ = std::make_shared<EffectBitmapRenderer>(0, 0, CANVAS_SIZE, CANVAS_SIZE);
        auto smoke = std::make_shared<Smoke>();
        smoke->x = 280;
        smoke->y = 189;
        smoke->start();
        renderer_->addEmitter(smoke);
        emitters_.push_back(smoke);
        addChild(renderer_);
    } else if (name == EFFECT_FIRE) {
        renderer_ = std::make_shared<EffectBitmapRenderer>(0, 0, CANVAS_SIZE, CANVAS_SIZE);
        // Four fires share one renderer; their positions lie within the 400 x 400 canvas.
        for (auto [x, y] :
             {std::pair{268, 295}, std::pair{243, 293}, std::pair{312, 294}, std::pair{291, 294}}) {
            auto fire = std::make_shared<Fire>();
            fire->x = x;
            fire->y = y;
            fire->start();
            renderer_->addEmitter(fire);
            emitters_.push_back(fire);
        }
        addChild(renderer_);
    }
}

void EmitterEffectItem::dispose() {
    // Null when no effect matched.
    if (renderer_) renderer_->stop();
    MenuItemBase::dispose();
}

}  // namespace engine
