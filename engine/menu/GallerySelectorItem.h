#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/AssetLibrary.h"
#include "engine/menu/ImageSelectorThumb.h"
#include "engine/menu/MenuItemBase.h"

namespace engine {

// One row of selectable picture thumbnails ("gallerySelector") cut from
// the scene pictures; the choice goes into the game variable galleryScene.
class GallerySelectorItem : public MenuItemBase {
public:
    static constexpr const char* GALLERY_VAR = "galleryScene";
    static constexpr double MAX_THUMB_WIDTH = 1000;

    using MenuItemBase::MenuItemBase;

    void create() override;
    void checkStates() override;
    void dispose() override;
    void fillSceneThumbArray();
    void positionThumbs();

    // In index order; none for a picture that gave no thumbnail.
    const std::vector<ImageSelectorThumbPtr>& thumbs() const { return thumbs_; }
    const std::shared_ptr<rt::Sprite>& thumbLayer() const { return thumbLayer_; }
    double maxSceneHeight() const { return maxSceneHeight_; }

private:
    AssetList images_;
    std::size_t count_ = 0;
    std::vector<ImageSelectorThumbPtr> thumbs_;
    std::shared_ptr<rt::Sprite> thumbLayer_;
    double width_ = 1000, height_ = 650, hCount_ = 7, vCount_ = 4, hMargin_ = 10, vMargin_ = 10;
    std::optional<std::uint32_t> backgroundColor_;
    double maxSceneHeight_ = 0;
};

}  // namespace engine
