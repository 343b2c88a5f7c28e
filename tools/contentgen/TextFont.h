#pragma once
#include <mutex>
#include <string>

#include "Image.h"

namespace tools {

// Text as a picture, through SDL_ttf (which is not thread-safe: one lock).
class TextFont {
public:
    TextFont(const std::string& path, int size);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;
    bool ok() const { return font_ != nullptr; }
    Image render(const std::string& text, Rgba colour) const;

private:
    Image renderRun(const std::string& text, Rgba colour) const;

    void* font_ = nullptr;
    mutable std::mutex lock_;
};

}  // namespace tools
