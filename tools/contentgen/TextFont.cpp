/*
 * Turns a line of text into a picture through SDL_ttf, tinted with the given colour. Text with an
 * inner hyphen is drawn in pieces and joined so that the clear columns on both sides of the hyphen
 * match, while other text is drawn as a single run. The ink helpers find the columns those gaps
 * are measured from. The lock is taken inside a run and not around the join, because the join
 * draws several runs and calls itself.
 */
#include "TextFont.h"

#include <SDL_ttf.h>

#include <algorithm>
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

namespace {

bool inked(const Image& img, int x) {
    for (int y = 0; y < img.height(); ++y)
        if (img.at(x, y).a > 0.2f) return true;
    return false;
}

int lastInk(const Image& img) {
    for (int x = img.width() - 1; x >= 0; --x)
        if (inked(img, x)) return x;
    return -1;
}

int firstInk(const Image& img, int from = 0) {
    for (int x = std::max(0, from); x < img.width(); ++x)
        if (inked(img, x)) return x;
    return img.width();
}

// A hyphen inside a word ("hidden-object"), not one standing alone.
std::size_t innerHyphen(const std::string& text) {
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == '-' && text[i - 1] != ' ' && text[i + 1] != ' ') return i;
    return std::string::npos;
}

}  // namespace

Image TextFont::render(const std::string& text, Rgba c) const {
    // The serif's hyphen sits left in its advance, which reads as a space
    // after it: the word goes on as close after the hyphen as it stands before.
    const std::size_t at = innerHyphen(text);
    if (at == std::string::npos) return renderRun(text, c);
    Image before = renderRun(text.substr(0, at), c);
    Image left = renderRun(text.substr(0, at + 1), c);
    // Calling render again deals with further hyphens; what is left gets shorter each time, so
    // this ends.
    Image right = render(text.substr(at + 1), c);
    if (before.empty() || left.empty() || right.empty()) return renderRun(text, c);
    const int wordEnd = lastInk(before);
    const int gap = std::max(0, firstInk(left, wordEnd + 1) - wordEnd - 1);
    // If the word's ink ends at 40 and the hyphen spans 43 to 50, the gap is 2. With the right
    // part's ink starting at its column 1, x is 52 and that ink lands at 53.
    const int x = std::max(0, lastInk(left) + 1 + gap - firstInk(right));
    Image out(std::max(left.width(), x + right.width()), std::max(left.height(), right.height()));
    out.drawAt(left, 0, 0);
    out.drawAt(right, x, 0);
    return out;
}

Image TextFont::renderRun(const std::string& text, Rgba c) const {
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
            // Coverage scales the colour as well as the alpha: for opaque c, a half-covered pixel
            // gets half of all four channels.
            img.at(x, y) = {c.r * a, c.g * a, c.b * a, c.a * a};
        }
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return img;
}

}  // namespace tools
