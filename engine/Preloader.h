#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/StageView.h"
#include "engine/core/ActionManager.h"
#include "runtime/core/EventDispatcher.h"

namespace engine {

class Main;

// The module's root: the loading screen while the module arrives, then,
// once loading is complete and the skip mode lets it, Main.
class Preloader {
public:
    static constexpr const char* ACTION_CONTINUE = "continue";
    static constexpr const char* INIT_GAME = "initGame";
    static constexpr const char* MENU_PRELOADER = "preloader";
    static constexpr const char* MAIN_CLASS = "Main";
    static constexpr const char* PACK_AUDIO = "audioEmbed";
    static constexpr const char* PACK_MENU = "menuEmbed";
    static constexpr const char* SKIP_TRUE = "true";
    static constexpr const char* SKIP_API = "apiBased";
    static constexpr const char* SKIP_DOMAIN = "domainBased";
    static constexpr const char* SKIP_VARIABLE = "variableBased";

    // Construction: layers, game variables, preloader assets, "continue".
    explicit Preloader(std::shared_ptr<StageView> view);
    ~Preloader();
    Preloader(const Preloader&) = delete;
    Preloader& operator=(const Preloader&) = delete;

    // The root reached the stage.
    void start();
    // Continues start-up; takes effect once.
    void startup();
    void startup2();
    void startup3();
    void cleanup();
    void gameIsLoaded();
    void checkFrameHandler();
    void sizeGame();

    // Stage and module notifications.
    void onLoadProgress(double bytesLoaded, double bytesTotal);
    void onModuleComplete();
    void onFullScreen(bool fullScreen);
    void onResize() { sizeGame(); }

    bool gameLoaded() const { return gameLoaded_; }
    // Start-up was refused (an unusable configuration document): nothing more follows.
    bool stopped() const { return stopped_; }
    bool cleaned() const { return cleaned_; }
    Main* main() const { return main_.get(); }
    StageView& view() const { return *view_; }

    static Preloader* REFERENCE();
    // The host name of an address: the last two labels of its host part,
    // without a port; nothing when the address has no host part.
    static std::optional<std::string> calculateHosts(const std::string& address);

    // Classes start-up creates by name.
    using MainFactory = std::function<std::shared_ptr<Main>(Preloader&)>;
    static void registerMainClass(const std::string& name, MainFactory factory);

private:
    void drawMenu();
    void listenToFrames(bool on);

    std::shared_ptr<StageView> view_;
    std::shared_ptr<Main> main_;
    std::function<void()> loadingMenuCleanUp_;
    std::unique_ptr<rt::EventDispatcher> frameSource_;
    rt::ListenerId frameListener_ = 0;
    ActionHandlerId continueId_ = 0;
    bool gameLoaded_ = false;
    bool stopped_ = false;
    bool cleaned_ = false;
    bool started_ = false;       // startup has taken effect
    bool starting_ = false;      // inside start()
    bool startupAsked_ = false;  // asked for while start() was running
    bool listeningProgress_ = true;
    bool moduleComplete_ = false;
};

}  // namespace engine
