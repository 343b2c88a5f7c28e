#pragma once
#include <memory>
#include <vector>

#include "engine/core/AssetLibrary.h"
#include "engine/menu/MenuItemBase.h"
#include "engine/menu/SceneThumb.h"

namespace engine {

// A grid of scene thumbnails ("sceneSelector"), made from the scene
// pictures of the data list "images" unless a ready thumbnail exists.
class SceneSelectorItem : public MenuItemBase {
public:
    static constexpr const char* THUMB_AREA_TRACE = "THERE IS A THUMB AREA!!!";
    static constexpr const char* GENERATED_KEY = "sceneThumb";
    static constexpr const char* READY_PREFIX = "images/thumb_";
    static constexpr const char* READY_SUFFIX = ".png";
    static constexpr const char* PORTRAIT = "portrait";

    using MenuItemBase::MenuItemBase;

    void create() override;
    void dispose() override;
    void fillSceneThumbArray();
    void positionThumbs();

    const std::vector<SceneThumbPtr>& thumbs() const { return sceneThumbArray_; }
    double totalScenes() const { return totalScenes_; }
    double maxSceneWidth() const { return maxSceneWidth_; }
    double maxSceneHeight() const { return maxSceneHeight_; }

protected:
    // How many thumbnails to build.
    virtual double sceneCount() const;
    // The picture of thumbnail i; none shows an empty thumbnail.
    virtual std::shared_ptr<rt::BitmapData> thumbPicture(int index);
    void computeSizes();
    pugi::xml_node cropOffset(int index) const;
    // The portrait strip of a full picture, fitted into twice the cell.
    std::shared_ptr<rt::BitmapData> portraitStrip(const rt::BitmapData& full, int index) const;
    // The generated picture is kept under "sceneThumb" + i; the first render's stays.
    static void registerGenerated(int index, const std::shared_ptr<rt::BitmapData>& picture);
    int fitWidth() const { return int(2 * maxSceneWidth_); }
    int fitHeight() const { return int(2 * maxSceneHeight_); }

    AssetList images_;
    double totalScenes_ = 0;
    std::vector<SceneThumbPtr> sceneThumbArray_;
    double width_ = 1000, height_ = 650, hCount_ = 7, vCount_ = 4, hMargin_ = 10, vMargin_ = 10;
    double maxSceneWidth_ = 0, maxSceneHeight_ = 0;
};

}  // namespace engine
