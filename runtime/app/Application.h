#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/app/Script.h"
#include "runtime/display/Stage.h"
#include "runtime/render/RenderBackend.h"

struct SDL_Cursor;

namespace rt {

struct AppConfig {
    std::string title = "wispmeadow";
    int width = 600;  // authored stage size
    int height = 1024;
    double frameRate = 30;
};

// The shell every program runs in. It reads the common options
//   --headless          no window and no audio device
//   --script FILE       timed taps, keys, screenshots and quit
//   --screenshot FILE   the stage as PNG (headless: after a few frames)
//   --descriptor FILE   passed through for the host
//   --seed N            seeds the random streams, so a run can be repeated
// owns the stage and the drawing backend, turns window input into stage
// events and runs the loop. Headless runs with a script step a manual
// clock frame by frame as fast as they can, so they are deterministic.
class Application {
public:
    Application(int argc, char** argv, AppConfig config = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* current();

    bool ok() const { return ok_; }
    bool headless() const { return headless_; }
    const std::string& scriptPath() const { return scriptPath_; }
    const std::string& screenshotPath() const { return screenshotPath_; }
    const std::string& descriptorPath() const { return descriptorPath_; }
    const std::optional<std::uint64_t>& seed() const { return seed_; }
    // Arguments the shell did not take, in order.
    const std::vector<std::string>& otherArgs() const { return other_; }

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    RenderBackend& backend() { return *backend_; }
    bool screenshot(const std::string& path);

    // The program's own window (none when headless): its size, and where a
    // stage rectangle lies on the screen, in screen pixels (none while the
    // window is minimised or hidden).
    void setWindowSize(int width, int height);
    std::optional<Rectangle> stageToScreen(const Rectangle& r) const;

    // Runs until exit is asked for (or the script or the headless frames
    // end); returns the exit code.
    int run();
    // Frames a headless run without a script makes before its screenshot.
    static constexpr int kHeadlessFrames = 10;
    // The longest a frame of a manual-clock run waits for answers on their way.
    static constexpr double kHeadlessNetworkWaitMs = 5000;

private:
    AppConfig config_;
    bool ok_ = true, headless_ = false, sdlVideo_ = false;
    std::string scriptPath_, screenshotPath_, descriptorPath_;
    std::optional<std::uint64_t> seed_;
    std::vector<std::string> other_;
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<RenderBackend> backend_;
    Script script_;
    bool hasScript_ = false;

    std::uint32_t mainWindowId_ = 0;
    std::vector<std::weak_ptr<class SdlUtilityWindow>> windows_;

    void openUtilityWindows();
    ::SDL_Cursor* hand_ = nullptr;
    ::SDL_Cursor* arrow_ = nullptr;
    bool handCursor_ = false;

    void pollEvents();
    void presentWindows();
    void showCursorFor(Stage& stage);
    std::shared_ptr<SdlUtilityWindow> windowById(std::uint32_t id);
    void runScriptSteps(double now);
};

}  // namespace rt
