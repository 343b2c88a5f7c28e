#include "runtime/render/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

// A GL driver that rasterises on the processor makes every present a pass
// over the whole window on it, however little changed.
bool softwareGL(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Copies a row into the window's pixels. Only the display server reads
// them, so the stores bypass the cache: their old contents are not fetched
// and nothing of the frame is evicted for them.
void streamRow(Uint8* to, const Uint8* from, std::size_t bytes) {
#if defined(__SSE2__)
    const std::size_t head = (16 - (reinterpret_cast<std::uintptr_t>(to) & 15)) & 15;
    if (bytes >= head + 64) {
        std::memcpy(to, from, head);
        std::size_t i = head;
        for (; i + 16 <= bytes; i += 16)
            _mm_stream_si128(reinterpret_cast<__m128i*>(to + i),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)));
        std::memcpy(to + i, from + i, bytes - i);
        return;
    }
#endif
    std::memcpy(to, from, bytes);
}

// Copies a part of the frame into the window's pixels at (x, y); rows are
// copied as they are where the window's pixels are laid out as the frame's
// (SDL's general blit converts pixel by pixel otherwise, alpha included).
void copyPart(SDL_Surface* src, const SDL_Rect& part, SDL_Surface* to, int x, int y) {
    const Uint32 f = to->format->format;
    if ((f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888) && x >= 0 && y >= 0 &&
        x + part.w <= to->w && y + part.h <= to->h && part.x >= 0 && part.y >= 0 &&
        part.x + part.w <= src->w && part.y + part.h <= src->h) {
        if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return;
        for (int r = 0; r < part.h; ++r)
            streamRow(static_cast<Uint8*>(to->pixels) + std::ptrdiff_t(y + r) * to->pitch +
                          std::ptrdiff_t(x) * 4,
                      static_cast<const Uint8*>(src->pixels) +
                          std::ptrdiff_t(part.y + r) * src->pitch + std::ptrdiff_t(part.x) * 4,
                      std::size_t(part.w) * 4);
#if defined(__SSE2__)
        _mm_sfence();
#endif
        if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
        return;
    }
    SDL_Rect from = part, at{x, y, part.w, part.h};
    SDL_BlitSurface(src, &from, to, &at);
}

}  // namespace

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
    if (renderer_ && softwareGL(renderer_)) {
        // Drawn into the window's own pixels instead, which can be shown a
        // rectangle at a time; those must not be a texture of a GL renderer again.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) logError(std::string("cannot create a renderer: ") + SDL_GetError());
    SDL_RendererInfo info;
    direct_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    bool resized = frame_.get() != before;
    bool redrawn = resized || !changedRects().empty();
    if (direct_ && presentDirect(stage, resized)) return;
    if (!redrawn && !stale_ && !lost_ && texture_ && !shownDirect_) return;
    int w = frame_->width(), h = frame_->height();
    if (!texture_ || texW_ != w || texH_ != h || lost_ || textureBehind_) {
        if (texture_ && (texW_ != w || texH_ != h || lost_)) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
        if (!texture_)
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STREAMING, w, h);
        texW_ = w;
        texH_ = h;
        if (!texture_) {
            logError(std::string("cannot create the frame texture: ") + SDL_GetError());
            return;
        }
        SDL_UpdateTexture(texture_, nullptr, frame_->pixels(), w * 4);
        textureBehind_ = false;
    } else {
        // The texture holds the last frame: only the redrawn parts go up.
        for (const IntRect& r : changedRects()) {
            SDL_Rect part{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_UpdateTexture(texture_, &part, frame_->row(r.y0) + r.x0, w * 4);
        }
    }
    stale_ = lost_ = false;
    shownDirect_ = false;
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

bool WindowBackend::presentDirect(Stage& stage, bool resized) {
    const int w = frame_->width(), h = frame_->height();
    const Matrix m = stage.frameToWindow();
    // Only a frame shown at its own size, on whole pixels; a scaled one goes
    // through the renderer, which filters it.
    if (m.a != 1 || m.b != 0 || m.c != 0 || m.d != 1 || m.tx != std::round(m.tx) ||
        m.ty != std::round(m.ty))
        return false;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return false;
    const SDL_Rect dst{int(m.tx), int(m.ty), w, h};
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(frame_->pixels(), w, h, 32, w * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (!src) return false;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    const bool all = stale_ || lost_ || resized || !shownDirect_ || surface != shownSurface_ ||
                     surface->w != shownW_ || surface->h != shownH_ || dst.x != shownX_ ||
                     dst.y != shownY_;
    if (all) {
        std::uint32_t bg = stage.letterboxColor();
        SDL_FillRect(surface, nullptr,
                     SDL_MapRGB(surface->format, Uint8(bg >> 16), Uint8(bg >> 8), Uint8(bg)));
        copyPart(src, {0, 0, w, h}, surface, dst.x, dst.y);
        SDL_UpdateWindowSurface(window_);
    } else if (!changedRects().empty()) {
        std::vector<SDL_Rect> shown;
        shown.reserve(changedRects().size());
        for (const IntRect& r : changedRects()) {
            SDL_Rect part{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            copyPart(src, part, surface, dst.x + r.x0, dst.y + r.y0);
            shown.push_back({dst.x + r.x0, dst.y + r.y0, part.w, part.h});
        }
        SDL_UpdateWindowSurfaceRects(window_, shown.data(), int(shown.size()));
    }
    SDL_FreeSurface(src);
    stale_ = lost_ = false;
    shownDirect_ = true;
    textureBehind_ = true;
    shownSurface_ = surface;
    shownW_ = surface->w;
    shownH_ = surface->h;
    shownX_ = dst.x;
    shownY_ = dst.y;
    return true;
}

}  // namespace rt
