#pragma once
#include "runtime/display/Stage.h"
#include "runtime/render/RenderBackend.h"

namespace rttest {

// Draws the stage after a turn as the window would, only changes redrawn,
// each frame compared with a whole redraw: on when WM_RENDER_CHECK=1 (or
// when a test turns it on), else it does nothing.
class RenderCheck {
public:
    explicit RenderCheck(bool on = rt::RenderBackend::checkRequested()) { backend_.setCheck(on); }
    void frame(rt::Stage& stage) {
        if (backend_.check()) backend_.present(stage);
    }
    int failures() const { return backend_.checkFailures(); }
    const rt::HeadlessBackend& backend() const { return backend_; }

private:
    rt::HeadlessBackend backend_;
};

}  // namespace rttest
