#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/ui/ButtonLayout.h"
#include "host/ui/ICommand.h"
#include "runtime/app/UtilityWindow.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace host {

// The desktop's test console: a second window with the host log and one
// button per test command. Where the program cannot open separate windows
// the log text still exists and takes every line, but nothing is shown.
class TestHarness {
public:
    static constexpr const char* START_TEXT = "[Sandbox Start]";
    static constexpr const char* READY = "Ready";
    static constexpr const char* WINDOW_TITLE = "Test Console";
    static constexpr int WINDOW_WIDTH = 600;
    static constexpr int WINDOW_HEIGHT = 800;
    static constexpr double TEXT_X = 10, TEXT_Y = 10, TEXT_SIZE = 570;
    static constexpr double TEXT_FONT_SIZE = 10;
    static constexpr double BUTTON_AREA_WIDTH = 1024;
    static constexpr double BUTTON_AREA_HEIGHT = 120;
    static constexpr double BUTTON_GAP = 4;
    static constexpr const char* FONT = "Arial";

    static rt::TextFormat infoFormat();
    static rt::TextFormat errorFormat();

    void createConsole(const std::vector<CommandPtr>& commands);
    // A line break and the message; any level but 0 in the error format.
    void log(const std::string& message, int level = 0);
    void dispose() {}

    const std::shared_ptr<rt::TextField>& consoleText() const { return consoleText_; }
    const std::shared_ptr<rt::UtilityWindow>& window() const { return window_; }
    const std::shared_ptr<rt::Sprite>& buttonArea() const { return buttonArea_; }
    const std::shared_ptr<rt::TextField>& statusText() const { return statusText_; }
    const ButtonLayout* layout() const { return layout_.get(); }

private:
    std::shared_ptr<rt::UtilityWindow> window_;
    std::shared_ptr<rt::TextField> consoleText_, statusText_;
    std::shared_ptr<rt::Sprite> buttonArea_;
    std::unique_ptr<ButtonLayout> layout_;
};

}  // namespace host
