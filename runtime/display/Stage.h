#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/LoopHook.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {

namespace ScaleMode {
inline constexpr const char* NO_SCALE = "noScale";
inline constexpr const char* EXACT_FIT = "exactFit";
inline constexpr const char* SHOW_ALL = "showAll";
inline constexpr const char* NO_BORDER = "noBorder";
}  // namespace ScaleMode

namespace DisplayState {
inline constexpr const char* NORMAL = "normal";
inline constexpr const char* FULL_SCREEN = "fullScreen";
inline constexpr const char* FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";
}  // namespace DisplayState

// The root of the display tree. It maps window pixels to stage coordinates
// through the scale mode and alignment, and turns pointer and key input
// into display events. A program has one stage (instance()); tests make
// their own with create().
class Stage : public DisplayObjectContainer {
public:
    Stage(int width, int height);
    static std::shared_ptr<Stage> create(int width, int height);
    // The program's stage; made at 600 x 1024 on first use when none was set.
    static std::shared_ptr<Stage> instance();
    static void setInstance(std::shared_ptr<Stage> s);

    Stage* asStage() override { return this; }

    // Authored size, as the content was laid out for.
    int authoredWidth() const { return authW_; }
    int authoredHeight() const { return authH_; }
    // The stage's size in stage coordinates: the window in "noScale", else the authored size.
    int stageWidth() const;
    int stageHeight() const;
    int windowWidth() const { return winW_; }
    int windowHeight() const { return winH_; }
    // A new window size dispatches RESIZE.
    void setWindowSize(int w, int h);

    const std::string& scaleMode() const { return scaleMode_; }
    void setScaleMode(const std::string& m);
    // Any of T, B, L, R combined ("TL", "B"); "" centres.
    const std::string& align() const { return align_; }
    void setAlign(const std::string& a);
    const std::string& quality() const { return quality_; }
    void setQuality(const std::string& q);
    double frameRate() const;
    void setFrameRate(double fps);
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb);
    // What fills the window around a scaled stage: its colour once one is set, else black.
    std::uint32_t letterboxColor() const { return colorSet_ ? color_ : 0x000000; }
    const std::string& displayState() const { return displayState_; }
    // Dispatches FULL_SCREEN and asks the window to follow.
    void setDisplayState(const std::string& s);
    std::function<void(bool fullScreen)> onDisplayStateRequest;

    // Stage -> window pixels.
    Matrix stageToWindow() const;
    // The stage is drawn into a frame of this size through frameMatrix();
    // the window shows the frame through frameToWindow(). Scaled modes draw
    // at the authored size and let the window scale the finished frame.
    int frameWidth() const;
    int frameHeight() const;
    Matrix frameMatrix() const;
    Matrix frameToWindow() const;
    Point windowToStage(double wx, double wy) const;

    std::shared_ptr<DisplayObject> focus() const { return focus_.lock(); }
    void setFocus(const std::shared_ptr<DisplayObject>& o);

    // Input, in stage coordinates.
    enum class Pointer { Move, Down, Up };
    void pointer(Pointer kind, double sx, double sy);
    void pointerInWindow(Pointer kind, double wx, double wy);
    void tap(double sx, double sy);
    double pointerX() const { return px_; }
    double pointerY() const { return py_; }
    bool pointerDown() const { return down_; }
    void keyDown(int keyCode, unsigned charCode = 0, bool shift = false, bool ctrl = false,
                 bool alt = false);
    void keyUp(int keyCode, unsigned charCode = 0, bool shift = false, bool ctrl = false,
               bool alt = false);
    void textInput(const std::string& utf8);
    // Activation of the application (window shown, focused or minimised).
    void setActive(bool active);
    bool active() const { return active_; }

    // The topmost pointer target under a stage point (the stage when none).
    std::shared_ptr<DisplayObject> hitTarget(double sx, double sy);

    // Stage properties are fixed.
    bool isInteractive() const override { return true; }

private:
    int authW_, authH_, winW_, winH_;
    std::string scaleMode_ = ScaleMode::SHOW_ALL;
    std::string align_;
    std::string quality_ = "high";
    std::string displayState_ = DisplayState::NORMAL;
    std::uint32_t color_ = 0xFFFFFF;
    bool colorSet_ = false;
    std::weak_ptr<DisplayObject> focus_, over_, downTarget_;
    // Pointer and focus targets made by a module go before its code does.
    LoopRevoker revoker_{[this](ScopeId) { dropDetachedTargets(); }};
    void dropDetachedTargets();
    double px_ = 0, py_ = 0;
    bool down_ = false, active_ = true;

    void dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type,
                       bool bubbles = true);
    void updateOver(const std::shared_ptr<DisplayObject>& target);
    void dispatchKey(const char* type, int keyCode, unsigned charCode, bool shift, bool ctrl,
                     bool alt);
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace rt
