#include "runtime/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace rt {

WindowBackend::WindowBackend(const std::string& title, int width, int height, bool resizable, int x,
                             int y) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");  // the scaled frame is filtered
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(title.c_str(), x < 0 ? int(SDL_WINDOWPOS_CENTERED) : x,
                               y < 0 ? int(SDL_WINDOWPOS_CENTERED) : y, width, height, flags);
    if (!window_) {
        logError(std::string("cannot open a window: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) logError(std::string("cannot create a renderer: ") + SDL_GetError());
}

WindowBackend::~WindowBackend() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void WindowBackend::outputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
}

double WindowBackend::pointerScale() const {
    int ow = 0, oh = 0, ww = 0, wh = 0;
    outputSize(ow, oh);
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    return ww > 0 && ow > 0 ? double(ow) / ww : 1.0;
}

void WindowBackend::setFullScreen(bool on) {
    if (!window_ || on == fullScreen_) return;
    // A borderless window over the whole display rather than the window
    // system's full-screen state: that state needs a window manager to
    // honour it, and where none does the renderer takes the display's size
    // while the window keeps its own.
    if (on) {
        int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) {
            logError(std::string("full screen switch failed: ") + SDL_GetError());
            return;
        }
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
        windowed_.resizable = (SDL_GetWindowFlags(window_) & SDL_WINDOW_RESIZABLE) != 0;
        SDL_SetWindowResizable(window_, SDL_FALSE);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowResizable(window_, windowed_.resizable ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    fullScreen_ = on;
    stale_ = true;
}

void WindowBackend::invalidate(bool lost) {
    stale_ = true;
    lost_ = lost_ || lost;
}

std::uint32_t WindowBackend::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void WindowBackend::raise() {
    if (!window_) return;
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
}

void WindowBackend::hide() {
    if (window_) SDL_HideWindow(window_);
}

void WindowBackend::present(Stage& stage) {
    if (!ok()) return;
    const BitmapData* before = frame_.get();
    drawFrame(stage);
    bool redrawn = frame_.get() != before || !changedRects().empty();
    if (!redrawn && !stale_ && !lost_ && texture_) return;
    int w = frame_->width(), h = frame_->height();
    if (!texture_ || texW_ != w || texH_ != h || lost_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, w, h);
        texW_ = w;
        texH_ = h;
        if (!texture_) {
            logError(std::string("cannot create the frame texture: ") + SDL_GetError());
            return;
        }
        SDL_UpdateTexture(texture_, nullptr, frame_->pixels(), w * 4);
    } else {
        // The texture holds the last frame: only the redrawn parts go up.
        for (const IntRect& r : changedRects()) {
            SDL_Rect part{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_UpdateTexture(texture_, &part, frame_->row(r.y0) + r.x0, w * 4);
        }
    }
    stale_ = lost_ = false;
    std::uint32_t bg = stage.letterboxColor();
    SDL_SetRenderDrawColor(renderer_, Uint8(bg >> 16), Uint8(bg >> 8), Uint8(bg), 255);
    SDL_RenderClear(renderer_);
    // The window scales the finished frame (borders show the letterbox colour).
    Rectangle r = stage.frameToWindow().transformRect({0, 0, double(w), double(h)});
    SDL_Rect dst{int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)),
                 int(std::lround(r.height))};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    SDL_RenderPresent(renderer_);
}

}  // namespace rt
