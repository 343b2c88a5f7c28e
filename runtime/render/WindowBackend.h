#pragma once
#include <string>

#include "runtime/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

// An SDL window showing the frame through one streaming texture.
class WindowBackend : public RenderBackend {
public:
    WindowBackend(const std::string& title, int width, int height);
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
    bool fullScreen() const { return fullScreen_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texW_ = 0, texH_ = 0;
    bool fullScreen_ = false;
    struct {
        int x = 0, y = 0, w = 0, h = 0;
    } windowed_;
};

}  // namespace rt
