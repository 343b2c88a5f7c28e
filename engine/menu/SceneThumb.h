#pragma once
#include <memory>

#include "engine/core/EmulatedMouseClickInterface.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"

namespace engine {

// One scene's thumbnail in a selector grid: locked under a dark cover
// beyond the player's progress, otherwise a tap starts the scene.
class SceneThumb : public rt::Sprite, public EmulatedMouseClickInterface {
public:
    static constexpr const char* ACTION_SET_SCENE = "setScene";
    static constexpr const char* RESET_MOVE_AMOUNT = "setVar,mouseEmulatedMoveAmount,25";
    static constexpr std::uint32_t LOCK_COLOR = 0x000000;
    static constexpr double LOCK_ALPHA = 0.95;
    static constexpr std::uint32_t HOVER_COLOR = 0xFFFFFF;
    static constexpr double HOVER_ALPHA = 0.5;
    // Drawn over a locked thumbnail's cover, centred, when the library has it.
    static constexpr const char* LOCK_PICTURE = "images/menu/padlock.png";
    static constexpr double LOCK_PICTURE_SHARE = 0.6;  // of the thumbnail's smaller side

    explicit SceneThumb(double index);
    ~SceneThumb() override;
    static std::shared_ptr<SceneThumb> create(double index);

    // Shows the picture and settles the lock against the player's progress.
    void receiveBitmapData(std::shared_ptr<rt::BitmapData> picture);
    void constrain(double maxWidth, double maxHeight);
    void enable();
    void disable();
    void mouseClick();
    void mouseIn();
    void mouseOut();
    // False when the object or one of its ancestors is hidden or transparent.
    static bool isVisible(const rt::DisplayObject* container);
    bool registerClick(double x, double y) override;
    void dispose();

    double index() const { return index_; }
    bool locked() const { return locked_; }
    bool isActive() const { return active_; }
    bool hovered() const { return hovered_; }
    bool emulatedMouse() const { return emulatedMouse_; }
    double unscaledWidth() const { return unscaledWidth_; }
    double unscaledHeight() const { return unscaledHeight_; }
    const std::shared_ptr<rt::BitmapData>& picture() const { return picture_; }
    const std::shared_ptr<rt::Shape>& overlay() const { return overlay_; }
    const std::shared_ptr<rt::Bitmap>& padlock() const { return padlock_; }

private:
    void enterFrame();
    void fillOverlay(std::uint32_t color, double alpha);
    void showPadlock();

    double index_;
    std::shared_ptr<rt::BitmapData> picture_;
    std::shared_ptr<rt::Bitmap> bitmap_;
    std::shared_ptr<rt::Shape> overlay_;
    std::shared_ptr<rt::Bitmap> padlock_;
    double unscaledWidth_ = 0;
    double unscaledHeight_ = 0;
    bool locked_ = true;
    bool active_ = false;
    bool hovered_ = false;
    bool emulatedMouse_ = false;
    bool disposed_ = false;
    rt::ListenerId frameListener_ = 0;
    rt::ListenerId clickListener_ = 0;
    rt::ListenerId overListener_ = 0;
    rt::ListenerId outListener_ = 0;
};

using SceneThumbPtr = std::shared_ptr<SceneThumb>;

}  // namespace engine
