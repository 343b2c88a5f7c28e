/*
 * Keeps one frame in memory and brings it up to date with the stage on each drawing. drawFrame()
 * syncs the tree first, then either keeps the frame because the stage's change stamp is the one
 * last drawn, or has the Renderer redraw what changed for this backend's tracker. With the check
 * on, the result is compared with a whole redraw and replaced by it if they differ.
 */
#include "runtime/render/RenderBackend.h"

#include <cstdlib>
#include <cstring>

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

namespace {

std::string hex(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08X", v);
    return buf;
}

}  // namespace

// Only the exact value 1 turns the check on; an unset variable or a text such as 01 leaves it off.
bool RenderBackend::checkRequested() {
    const char* v = std::getenv("WM_RENDER_CHECK");
    return v && std::strcmp(v, "1") == 0;
}

RenderBackend::RenderBackend() : tracker_(Renderer::newTracker()), check_(checkRequested()) {}

void RenderBackend::drawFrame(Stage& stage, bool whole) {
    int w = stage.frameWidth(), h = stage.frameHeight();
    Renderer::sync(stage);
    bool sized = frame_ && frame_->width() == w && frame_->height() == h;
    ++frames_;
    if (sized && !whole && drawnStamp_ == stage.changeStamp()) {
        // Nothing in the tree moved: the frame is the last one, already checked.
        changed_.clear();
        return;
    }
    if (!sized) frame_ = BitmapData::create(w, h, false, 0xFF000000);
    // A newly made frame holds nothing of what the tracker's records describe, so it has to be
    // drawn whole.
    Renderer::renderChanges(stage, *frame_, tracker_, whole || !sized, changed_);
    drawnStamp_ = stage.changeStamp();
    if (check_) compareWithWhole(stage);
}

void RenderBackend::compareWithWhole(Stage& stage) {
    if (!reference_ || reference_->width() != frame_->width() ||
        reference_->height() != frame_->height())
        reference_ = BitmapData::create(frame_->width(), frame_->height(), false, 0xFF000000);
    Renderer::renderStage(stage, *reference_);
    const std::size_t n = std::size_t(frame_->width()) * std::size_t(frame_->height());
    const std::uint32_t* got = frame_->pixels();
    const std::uint32_t* want = reference_->pixels();
    std::size_t differ = 0, first = n;
    for (std::size_t i = 0; i < n; ++i)
        if (got[i] != want[i]) {
            // Keeps the lowest differing index; in a frame 100 pixels wide, index 250 is reported
            // as (50, 2).
            if (!differ) first = i;
            ++differ;
        }
    if (!differ) return;
    ++checkFailures_;
    int fw = frame_->width();
    std::string parts;
    for (auto& r : changed_)
        parts += " [" + std::to_string(r.x0) + "," + std::to_string(r.y0) + " " +
                 std::to_string(r.x1 - r.x0) + "x" + std::to_string(r.y1 - r.y0) + "]";
    logError("render check failed: frame " + std::to_string(frames_) + " has " +
             std::to_string(differ) + " pixels unlike a whole redraw, the first at (" +
             std::to_string(int(first) % fw) + ", " + std::to_string(int(first) / fw) +
             "): " + hex(got[first]) + " instead of " + hex(want[first]) +
             "; redrawn:" + (parts.empty() ? std::string(" nothing") : parts));
    // The next frames are checked against what they change, not this frame's fault.
    std::memcpy(frame_->pixels(), want, n * 4);
    // The copy replaced the whole frame, so changedRects() has to report all of it.
    changed_.assign(1, IntRect{0, 0, frame_->width(), frame_->height()});
}

bool RenderBackend::screenshot(Stage& stage, const std::string& path) {
    drawFrame(stage);
    if (!frame_->savePng(path)) return false;
    logInfo("screenshot written to " + path);
    return true;
}

}  // namespace rt
