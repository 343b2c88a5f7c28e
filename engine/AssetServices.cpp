/*
 * Binds start-up's callbacks to the asset initialisers, the pack loader and the sound manager.
 * Installing only stores lambdas; nothing is loaded or created until start-up calls one of them.
 */
#include "engine/AssetServices.h"

#include "engine/SoundManager.h"
#include "engine/StartupServices.h"
#include "engine/core/AssetLibrary.h"
#include "engine/playerUnique/InitMainAssets.h"
#include "engine/playerUnique/InitPreloaderAssets.h"
#include "runtime/core/Log.h"

namespace engine {

void AssetServices::install(StartupServices& services) {
    services.initPreloaderAssets = [] { InitPreloaderAssets{}; };
    services.initMainAssets = [] { InitMainAssets{}; };
    services.loadAssetPack = [](const std::string& pack, std::function<void()> loaded) {
        AssetLibrary::loadAssetPack(
            pack + AssetLibrary::PACK_EXTENSION, [pack, loaded = std::move(loaded)](bool ok) {
                // Without the pack the game runs with what it has rather than
                // waiting on the loading screen for ever.
                if (!ok) rt::logError("start-up: pack " + pack + " did not load; going on");
                // Runs after a failed load as well as a good one; an empty callback is skipped,
                // since calling an empty std::function throws.
                if (loaded) loaded();
            });
    };
    services.decodeMenuPictures = [](const std::string& menu) {
        AssetLibrary::decodeMenuPictures(menu);
    };
    services.createSoundManager = [] { SoundManager::create(); };
    // The manager is looked up at each call, not captured, so a call made while there is none does
    // nothing.
    services.suspendAudio = [] {
        if (auto* sm = SoundManager::REFERENCE()) sm->suspendAudio();
    };
    services.resumeAudio = [] {
        if (auto* sm = SoundManager::REFERENCE()) sm->resumeAudio();
    };
}

}  // namespace engine
