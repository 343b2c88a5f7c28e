#pragma once
#include <memory>
#include <string>

#include "runtime/display/BitmapData.h"

namespace rt {

class Stage;

// Where a drawn stage goes. Both backends draw through the same software
// path into a frame (the stage at its authored size, or the window's size
// in "noScale"); the window backend then shows it scaled to the window.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Draws the stage into the frame and shows it where there is a screen.
    virtual void present(Stage& stage) = 0;
    // The last drawn frame (none before the first present).
    const std::shared_ptr<BitmapData>& frame() const { return frame_; }
    // Draws the stage and writes the frame as PNG.
    bool screenshot(Stage& stage, const std::string& path);

protected:
    std::shared_ptr<BitmapData> frame_;
    std::uint64_t drawnStamp_ = 0;
    // Redraws only when something in the tree changed since the last frame.
    void drawFrame(Stage& stage, bool force = false);
};

// No window: frames stay in memory.
class HeadlessBackend : public RenderBackend {
public:
    void present(Stage& stage) override { drawFrame(stage); }
};

}  // namespace rt
