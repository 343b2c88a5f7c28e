#pragma once
#include <string>
#include <vector>

#include "EmojiFont.h"
#include "Image.h"
#include "TextFont.h"

namespace tools {

inline constexpr int kStageWidth = 600;
inline constexpr int kStageHeight = 1024;

// The menu pictures: title art, screen backgrounds, the play panel, bars,
// marks, the bonus panel, the coin clips and the advert.
class MenuArtist {
public:
    MenuArtist(const EmojiFont& emoji, const TextFont& title, const TextFont& caption)
        : emoji_(emoji), title_(title), caption_(caption) {}
    Image preloader() const;
    Image interfacePanel() const;
    Image screen(const std::string& mood) const;  // "options", "intro", "select", "mode", "end"
    Image loadingBar() const;
    Image timeBar() const;
    Image checkMark() const;
    Image bonusOverlay() const;
    // Laid over a locked scene's thumbnail.
    static Image padlock();
    std::vector<Image> coinFrames(bool second) const;
    Image advert() const;
    // The play area's scene shrunk into a thumbnail with a thin frame.
    static Image thumbnail(const Image& scene);

private:
    Image meadow(int w, int h, uint32_t seed, float dusk) const;
    void frame(Image& img, float alpha) const;
    void panel(Image& img, double x0, double y0, double x1, double y1, float alpha) const;
    void titleArt(Image& img, const std::string& text, double cy) const;
    void emoji(Image& img, uint32_t cp, double cx, double cy, double size, double angle,
               float bright) const;

    const EmojiFont& emoji_;
    const TextFont& title_;
    const TextFont& caption_;
};

std::vector<Pt> roundedRect(double x0, double y0, double x1, double y1, double r);

}  // namespace tools
