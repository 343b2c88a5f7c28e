#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/EffectEmitter.h"
#include "engine/effects/EffectRenderer.h"
#include "engine/menu/MenuItemBase.h"

namespace engine {

// A menu item showing one of three fixed particle effects, named by its
// effectName: "snow", "smoke" or "fire"; any other name shows nothing more
// than the base item.
class EmitterEffectItem : public MenuItemBase {
public:
    static constexpr const char* EFFECT_SNOW = "snow";
    static constexpr const char* EFFECT_SMOKE = "smoke";
    static constexpr const char* EFFECT_FIRE = "fire";
    static constexpr double SNOW_RUN_AHEAD_SECONDS = 10;
    static constexpr int CANVAS_SIZE = 400;

    using MenuItemBase::MenuItemBase;

    void create() override;
    // The emitters stop with their screen.
    void dispose() override;

    const std::vector<std::shared_ptr<EffectEmitter>>& emitters() const { return emitters_; }
    const std::shared_ptr<EffectRenderer>& renderer() const { return renderer_; }

private:
    std::vector<std::shared_ptr<EffectEmitter>> emitters_;
    std::shared_ptr<EffectRenderer> renderer_;
};

}  // namespace engine
