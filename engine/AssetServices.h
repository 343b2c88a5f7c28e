#pragma once

namespace engine {

struct StartupServices;

// Fills start-up's seams for the asset initialisers, the start-up packs
// and the sound manager. The module's set-up calls it before the
// Preloader is made.
class AssetServices {
public:
    static void install(StartupServices& services);
};

}  // namespace engine
