/*
 * Supplies level thumbnails to the scene selector, taking a ready picture where one exists and
 * otherwise making one from the full scene picture.
 */
#include "engine/menu/HiddenObjectSceneSelectorItem.h"

#include "engine/GameState.h"
#include "engine/menu/MenuAssets.h"
#include "engine/menu/ScenePictures.h"
#include "runtime/display/ImageResize.h"

namespace engine {

double HiddenObjectSceneSelectorItem::sceneCount() const {
    return GameState::getNumber("totalScenes");
}

std::shared_ptr<rt::BitmapData> HiddenObjectSceneSelectorItem::thumbPicture(int i) {
    const std::string n = std::to_string(i);
    // Index 3 looks up "images/thumbs/3.jpg"; a hit returns before registerGenerated(), which gets
    // only pictures made here.
    if (auto ready = MenuAssets::getBitmap(READY_PREFIX + n + READY_SUFFIX)) return ready;
    auto full = ScenePictures::at(images_, i);
    if (!full) return nullptr;
    std::shared_ptr<rt::BitmapData> thumb =
        std::string(PORTRAIT) == cropOffset(i).attribute("mode").value()
            ? portraitStrip(*full, i)
            : rt::ImageResize::resize(*full, fitWidth(), fitHeight());
    registerGenerated(i, thumb);
    return thumb;
}

}  // namespace engine
