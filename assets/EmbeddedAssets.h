#pragma once
#include "runtime/module/Pack.h"

namespace assets {

// The pictures and clips compiled into the game module (the loading
// screen's two pictures, the coin clips, the advert picture), as a pack.
class EmbeddedAssets {
public:
    // Keys as the build's embedded manifest names them.
    static constexpr const char* PRELOADER = "preloader.jpg";
    static constexpr const char* LOADING_BAR = "images/menu/loadingBar.png";
    static constexpr const char* COIN_CLIP = "images/menu/pocketChangeRotate";
    static constexpr const char* COIN_CLIP_2 = "images/menu/pocketChangeRotate2";
    static constexpr const char* ADVERT = "images/menu/lanternquay.jpg";

    // Empty (with a logged error, once) if the compiled-in bytes are unreadable.
    static const rt::Pack& pack();
};

}  // namespace assets
