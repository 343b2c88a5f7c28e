#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {

class ExternalAPIBase;
class Main;
class Preloader;

// The seams through which start-up reaches the parts built elsewhere
// (assets, menus, sound, game flow, the host adapter, the stage). Each is
// empty until its owner fills it in the module's set-up; an empty seam is
// skipped with a trace, so start-up runs with whatever is present.
struct StartupServices {
    enum class Layer { Base, Overlay };

    std::function<void()> initPreloaderAssets;
    std::function<void()> initMainAssets;
    // Renders a menu in a layer; gives the menu manager's clean-up.
    std::function<std::function<void()>(Layer, const std::string& menu)> renderMenu;
    std::function<void()> createMouseEmulator;
    std::function<std::shared_ptr<ExternalAPIBase>(Preloader&)> createHostAdapter;
    std::function<void(const std::string& id)> startWebTracking;
    // Loads a pack and calls back once it has loaded (never on failure).
    std::function<void(const std::string& pack, std::function<void()> loaded)> loadAssetPack;
    // Decodes the pictures a menu names, before it is first shown.
    std::function<void(const std::string& menu)> decodeMenuPictures;
    std::function<void()> createSoundManager;
    std::function<void()> suspendAudio;
    std::function<void()> resumeAudio;
    // Creates the GameManager and then the HiddenObjectGame inside Main.
    std::function<void(Main&)> startGame;

    // The per-load set.
    static StartupServices& current();
};

}  // namespace engine
