#pragma once
#include "engine/core/AssetLibrary.h"

namespace engine {

// Registers the menu assets compiled into the module: two rotating-coin
// clips and an advert picture; the two data lists stay unset. The
// construction does all the work.
class InitMainAssets {
public:
    static constexpr const char* IMAGES = "images";
    static constexpr const char* DIFFERENCES = "differences";

    InitMainAssets();

    AssetList imageArray;
    AssetList differenceArray;
};

}  // namespace engine
