/*
 * Opens windows through a replaceable process-wide factory, and gives each one an unscaled stage
 * of the requested size.
 */
#include "runtime/app/UtilityWindow.h"

namespace rt {

namespace {
UtilityWindow::Opener& opener() {
    // Built on first use, so an opener can be set even while other files' static objects are still
    // being initialised.
    static UtilityWindow::Opener o;
    return o;
}
}  // namespace

UtilityWindow::UtilityWindow(const Options& options)
    : options_(options), stage_(Stage::create(options.width, options.height)) {
    stage_->setScaleMode(ScaleMode::NO_SCALE);
    stage_->setAlign("TL");
    stage_->setWindowSize(options.width, options.height);
}

bool UtilityWindow::supported() { return static_cast<bool>(opener()); }

std::shared_ptr<UtilityWindow> UtilityWindow::open(const Options& options) {
    if (!opener()) return nullptr;
    return opener()(options);
}

void UtilityWindow::setOpener(Opener o) { opener() = std::move(o); }

}  // namespace rt
