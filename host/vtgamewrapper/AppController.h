#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/ui/ICommand.h"
#include "host/ui/TestHarness.h"
#include "host/vtgamewrapper/GameWrapper.h"
#include "host/vtgamewrapper/HostPartners.h"
#include "host/vtgamewrapper/adservices/IBannerArea.h"
#include "runtime/core/Event.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"

namespace host {

class AppContext;

// Stands between the application's lifecycle and the hosted game: builds
// the GameWrapper, hears every game command, turns deactivation and
// activation into the pause and resume messages (optionally through a "Tap
// to resume" overlay), routes the back key, opens and closes the more-games
// page and quits. The launcher's controller derives from it as well.
class AppController {
public:
    static constexpr const char* TAP_TO_RESUME = "Tap to resume";
    static constexpr const char* OVERLAY_FONT = "Arial";
    static constexpr double OVERLAY_FONT_SIZE = 18;
    static constexpr double OVERLAY_TEXT_WIDTH = 150;
    static constexpr std::uint32_t OVERLAY_COLOR = 0xFFFFFF;
    static constexpr double OVERLAY_ALPHA = 0.9;
    static constexpr const char* SIMULATE_BACK_BUTTON = "Simulate Back Button";
    static constexpr const char* CLOSE = "Close";
    // The game API's flag that it takes the back key itself.
    static constexpr const char* GAME_HANDLES_BACK_BUTTON = "gameHandlesBackButton";

    using LogFunction = GameWrapper::LogFunction;
    // Makes the more-games page over the rectangle with its close command
    // (the more-games page by default; tests put their own).
    using MoreGamesFactory = std::function<std::shared_ptr<rt::DisplayObject>(
        const rt::Rectangle& rect, CommandPtr close, const std::shared_ptr<AppContext>& ctx,
        const std::string& gameId, const std::string& baseURL)>;

    AppController(rt::StagePtr stage, rt::Rectangle screenRect, std::shared_ptr<AppContext> ctx,
                  HostPartners partners = {});
    virtual ~AppController();
    AppController(const AppController&) = delete;
    AppController& operator=(const AppController&) = delete;

    virtual void onMainKeyDown(rt::KeyboardEvent& event);
    virtual void simulateBackButton();
    virtual void loadGame(const std::string& name);
    virtual void pauseGame();
    virtual void quitGame();
    virtual void showMoreGames(const std::string& category = "", const std::string& baseURL = "");
    virtual void closeMoreGames();
    virtual void quitApp();
    virtual void notifyGame(const std::string& message);
    virtual void onDeactivate();
    virtual void onActivate();
    virtual void activateGame();
    virtual void onGameQuit();
    virtual void onGameEvent(const std::string& command);

    std::shared_ptr<GameWrapper> gameWrapper;
    LogFunction log;
    MoreGamesFactory makeMoreGamesPage;
    // Where the platform turns: the stage's orientation, and setting it.
    std::function<std::string()> stageOrientation;
    std::function<void(const std::string&)> setStageOrientation;

    bool showingMoreGames = false;
    bool stageActive() const { return stageActive_; }
    const std::shared_ptr<rt::Sprite>& overlay() const { return overlay_; }
    const std::shared_ptr<rt::DisplayObject>& moreGamesPage() const { return moreGames_; }
    // The launcher's own banner area, when a slot of its picker has one.
    const std::shared_ptr<IBannerArea>& bannerArea() const { return bannerArea_; }
    // The desktop context's test console (none elsewhere).
    const std::shared_ptr<TestHarness>& console() const { return console_; }

protected:
    rt::StagePtr stage_;
    rt::Rectangle screenRect_;
    std::shared_ptr<AppContext> ctx_;
    std::shared_ptr<IBannerArea> bannerArea_;

    void writeLog(const std::string& message, int level = 0);

private:
    std::shared_ptr<rt::Sprite> overlay_;
    std::shared_ptr<rt::DisplayObject> moreGames_;
    std::shared_ptr<TestHarness> console_;
    bool stageActive_ = true;
    rt::ListenerId activateId_ = 0, deactivateId_ = 0, lifecycleKeyId_ = 0, stageKeyId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    void buildOverlay();
    void createConsole();
};

}  // namespace host
