#include "runtime/render/RenderBackend.h"

#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"

namespace rt {

void RenderBackend::drawFrame(Stage& stage, bool force) {
    int w = stage.frameWidth(), h = stage.frameHeight();
    Renderer::sync(stage);
    bool sized = frame_ && frame_->width() == w && frame_->height() == h;
    if (sized && !force && drawnStamp_ == stage.changeStamp()) return;
    if (!sized) frame_ = BitmapData::create(w, h, false, 0xFF000000);
    Renderer::renderStage(stage, *frame_);
    drawnStamp_ = stage.changeStamp();
}

bool RenderBackend::screenshot(Stage& stage, const std::string& path) {
    drawFrame(stage);
    if (!frame_->savePng(path)) return false;
    logInfo("screenshot written to " + path);
    return true;
}

}  // namespace rt
