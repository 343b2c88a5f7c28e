#pragma once
#include <memory>

#include "engine/menu/MenuItemBase.h"

namespace engine {

// One scene picture in a box ("sceneViewer"), chosen by an index
// expression that may follow a game variable.
class SceneViewItem : public MenuItemBase {
public:
    static constexpr const char* MODE_ORIGINAL_IMAGE = "originalImage";

    using MenuItemBase::MenuItemBase;

    void create() override;
    void checkStates() override;
    // Shows the picture at the index shown now.
    void showPicture();

    double shownIndex() const { return shownIndex_; }
    const std::shared_ptr<rt::BitmapData>& bitmapData() const { return bitmapData_; }
    const std::shared_ptr<rt::Sprite>& pictureLayer() const { return pictureLayer_; }

private:
    void fit();
    double evaluateIndex() const;

    std::string mode_ = MODE_ORIGINAL_IMAGE;
    double boxWidth_ = 1000, boxHeight_ = 650;
    double index_ = 0;
    double shownIndex_ = 0;
    std::shared_ptr<rt::BitmapData> bitmapData_;
    std::shared_ptr<rt::Sprite> pictureLayer_;
};

}  // namespace engine
