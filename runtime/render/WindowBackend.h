#pragma once
#include <cstdint>
#include <string>

#include "runtime/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

// An SDL window showing the frame through one streaming texture or, with
// a renderer that draws on the processor and a frame at the window's own
// scale, by copying the changed parts into the window's pixels. A frame
// that did not change is neither uploaded nor presented again, unless the
// window asked to be shown anew (invalidate()).
class WindowBackend : public RenderBackend {
public:
    // A resizable window centred on the screen unless a position is given.
    WindowBackend(const std::string& title, int width, int height, bool resizable = true,
                  int x = -1, int y = -1);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    bool ok() const { return window_ && renderer_; }
    void present(Stage& stage) override;
    SDL_Window* window() const { return window_; }
    // Window size in drawing pixels, and the factor from pointer coordinates to them.
    void outputSize(int& w, int& h) const;
    double pointerScale() const;
    // Covers the display, or gives the window back its place and size.
    void setFullScreen(bool on);
    // The next present shows the frame even if it did not change (exposed,
    // resized, focused); with `lost`, the texture is uploaded whole again.
    void invalidate(bool lost = false);
    bool fullScreen() const { return fullScreen_; }
    std::uint32_t windowId() const;
    void raise();
    void hide();

private:
    // Shows the frame by copying what changed into the window's own pixels;
    // false when the frame is scaled or the window has none.
    bool presentDirect(Stage& stage, bool resized);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    bool stale_ = true, lost_ = false;
    // With a software renderer an unscaled frame skips the texture, which then lags behind.
    bool direct_ = false, shownDirect_ = false, textureBehind_ = false;
    const void* shownSurface_ = nullptr;
    int shownW_ = 0, shownH_ = 0, shownX_ = 0, shownY_ = 0;
    bool fullScreen_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
        bool resizable = true;
    } windowed_;
};

}  // namespace rt
