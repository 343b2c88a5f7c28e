#pragma once
#include "engine/menu/SceneSelectorItem.h"

namespace engine {

// The scene grid of the hidden-object game ("hoSceneSelector"): one
// thumbnail per level, from the menu pack's ready thumbnails.
class HiddenObjectSceneSelectorItem : public SceneSelectorItem {
public:
    static constexpr const char* READY_PREFIX = "images/thumbs/";
    static constexpr const char* READY_SUFFIX = ".jpg";

    using SceneSelectorItem::SceneSelectorItem;

protected:
    double sceneCount() const override;
    std::shared_ptr<rt::BitmapData> thumbPicture(int index) override;
};

}  // namespace engine
