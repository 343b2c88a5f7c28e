#include "TextFont.h"

#include <SDL_ttf.h>

#include <cstdio>

namespace tools {

TextFont::TextFont(const std::string& path, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    font_ = TTF_OpenFont(path.c_str(), size);
    if (!font_) std::fprintf(stderr, "contentgen: cannot open font %s\n", path.c_str());
}

TextFont::~TextFont() {
    if (font_) TTF_CloseFont(static_cast<TTF_Font*>(font_));
}

Image TextFont::render(const std::string& text, Rgba c) const {
    std::lock_guard<std::mutex> guard(lock_);
    if (!font_) return {};
    SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = TTF_RenderUTF8_Blended(static_cast<TTF_Font*>(font_), text.c_str(), white);
    if (!s) return {};
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!conv) return {};
    Image img(conv->w, conv->h);
    SDL_LockSurface(conv);
    for (int y = 0; y < conv->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < conv->w; ++x) {
            float a = ((row[x] >> 24) & 255) / 255.f;
            img.at(x, y) = {c.r * a, c.g * a, c.b * a, c.a * a};
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

}  // namespace tools
