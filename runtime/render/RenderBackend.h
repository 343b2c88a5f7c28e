#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/render/Canvas.h"

namespace rt {

class Stage;

// Where a drawn stage goes. Both backends draw through the same software
// path into a frame (the stage at its authored size, or the window's size
// in "noScale"); the window backend then shows it scaled to the window.
// A frame is kept from one present to the next and only what changed is
// redrawn.
class RenderBackend {
public:
    RenderBackend();
    virtual ~RenderBackend() = default;
    // Draws the stage into the frame and shows it where there is a screen.
    virtual void present(Stage& stage) = 0;
    // The last drawn frame (none before the first present).
    const std::shared_ptr<BitmapData>& frame() const { return frame_; }
    // Draws the stage and writes the frame as PNG.
    bool screenshot(Stage& stage, const std::string& path);
    // The parts of the frame the last drawing redrew, in frame pixels: none
    // when nothing had changed, the whole frame when it was drawn anew.
    const std::vector<IntRect>& changedRects() const { return changed_; }

    // With the check on, every frame is also drawn whole and compared; a
    // difference is logged as an error and counted. WM_RENDER_CHECK=1 in
    // the environment turns it on for every backend made.
    static bool checkRequested();
    void setCheck(bool on) { check_ = on; }
    bool check() const { return check_; }
    int checkFailures() const { return checkFailures_; }

protected:
    std::shared_ptr<BitmapData> frame_;
    // Draws what changed since the last frame (everything with `whole`).
    void drawFrame(Stage& stage, bool whole = false);

private:
    std::uint64_t tracker_;
    std::uint64_t drawnStamp_ = 0;
    std::vector<IntRect> changed_;
    bool check_;
    int checkFailures_ = 0;
    int frames_ = 0;
    std::shared_ptr<BitmapData> reference_;
    void compareWithWhole(Stage& stage);
};

// No window: frames stay in memory.
class HeadlessBackend : public RenderBackend {
public:
    void present(Stage& stage) override { drawFrame(stage); }
};

}  // namespace rt
