#pragma once

namespace engine {

// Puts the menus into start-up's seams: the loading screen and the overlay
// menu each get a manager in their layer.
class MenuServices {
public:
    static void install();
    // Menus find their pictures, clips and play elements in the asset library.
    static void useAssetLibrary();
};

}  // namespace engine
