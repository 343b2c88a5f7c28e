// partnerart --serif-font F --assets DIR --overlay-work DIR: draws the host's
// partner pictures and the reward overlay module's sources.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

#include "PartnerArtist.h"

// Reads option and value pairs, starts the picture and font libraries, runs one drawing call
// between start and shutdown, and turns its result into the exit code.
int main(int argc, char** argv) {
    std::string font, assets, overlay;
    // Stepping by two drops a last option that has no value, which then counts as missing below;
    // an unknown pair is skipped, and a repeated option keeps its last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string k = argv[i], v = argv[i + 1];
        if (k == "--serif-font")
            font = v;
        else if (k == "--assets")
            assets = v;
        else if (k == "--overlay-work")
            overlay = v;
    }
    if (font.empty() || assets.empty() || overlay.empty()) {
        std::fprintf(stderr, "usage: partnerart --serif-font F --assets DIR --overlay-work DIR\n");
        return 2;
    }
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "partnerart: cannot start the picture and font libraries\n");
        return 1;
    }
    const bool ok = tools::drawPartnerArt(font, assets, overlay);
    TTF_Quit();
    IMG_Quit();
    return ok ? 0 : 1;
}
