#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/Stage.h"

namespace rt {

// A separate window of the desktop runtime with a stage of its own, drawn
// at its window's size from the top-left corner ("noScale", "TL"). The
// running program decides whether such windows exist: a windowed run opens
// real ones and routes their input by window; a headless run has none, and
// open() then gives null. Tests install an opener that makes stage-only
// windows they can draw to pictures.
class UtilityWindow {
public:
    struct Options {
        std::string title;
        int width = 0, height = 0;
        bool resizable = false;
    };
    using Opener = std::function<std::shared_ptr<UtilityWindow>(const Options&)>;

    explicit UtilityWindow(const Options& options);
    virtual ~UtilityWindow() = default;
    UtilityWindow(const UtilityWindow&) = delete;
    UtilityWindow& operator=(const UtilityWindow&) = delete;

    static bool supported();
    static std::shared_ptr<UtilityWindow> open(const Options& options);
    // Null removes the opener: no separate windows.
    static void setOpener(Opener opener);

    const StagePtr& stage() const { return stage_; }
    const Options& options() const { return options_; }
    // Shows the window and gives it the focus.
    virtual void activate() { active_ = true; }
    // Closing hides it for good; its stage stays until the owner lets go.
    virtual void close() {
        closed_ = true;
        active_ = false;
    }
    bool active() const { return active_; }
    bool closed() const { return closed_; }

protected:
    Options options_;
    StagePtr stage_;
    bool active_ = false, closed_ = false;
};

}  // namespace rt
