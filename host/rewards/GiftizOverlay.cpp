/*
 * Keeps a reward button whose picture follows the SDK's button status. createOverlay() must come
 * first: it registers for status changes, resumes the SDK and makes the button, which stays off
 * the stage until show(). Status changes and show() both go through choosePicture(), and hide()
 * does not stop those updates.
 */
#include "host/rewards/GiftizOverlay.h"

#include "host/VTGameWrapper.h"
#include "runtime/core/Event.h"

namespace host {

namespace {
void debug(const std::string& m) { VTGameWrapper::textDebug(m); }
}  // namespace

GiftizOverlay::GiftizOverlay(std::shared_ptr<IGiftizSdk> sdk) : sdk_(std::move(sdk)) {}

GiftizOverlay::~GiftizOverlay() {
    *alive_ = false;
    if (button_) {
        // The click listener holds a plain this, and button() lets others share the button, so it
        // may outlive the overlay.
        button_->removeEventListener(tap_);
        if (auto* p = button_->parent()) p->removeChild(button_.get());
    }
}

void GiftizOverlay::createOverlay(const rt::StagePtr& stage) {
    if (button_) return;
    stage_ = stage;
    std::weak_ptr<bool> alive = alive_;
    sdk_->onButtonUpdate([this, alive] {
        // The value is tested as well as the lock, because the destructor sets it to false while
        // alive_ still exists.
        if (alive.lock() && *alive.lock()) choosePicture();
    });
    sdk_->resume();
    button_ = PictureLoader::create();
    button_->setX(BUTTON_X);
    button_->setY(BUTTON_Y);
    button_->addEventListener(rt::EventType::IO_ERROR,
                              [](rt::Event&) { debug("Error loading Giftiz button."); });
    tap_ = button_->addEventListener(rt::EventType::CLICK, [this](rt::Event&) { buttonClicked(); });
}

void GiftizOverlay::choosePicture() {
    // A status change that arrives during resume() finds no button yet; show() reads the status
    // again.
    if (!button_) return;
    // Undoes an earlier "ButtonInvisible". A status not listed below leaves the button visible
    // with its picture unchanged.
    button_->setVisible(true);
    const std::string status = sdk_->buttonStatus();
    debug("Giftiz Button State:" + status);
    if (status == "ButtonInvisible") {
        button_->setVisible(false);
    } else if (status == "ButtonNaked") {
        button_->load(LOGO);
    } else if (status == "ButtonBadge") {
        button_->load(LOGO_BADGE);
    } else if (status == "ButtonWarning") {
        button_->load(LOGO_WARNING);
    }
}

void GiftizOverlay::show() {
    if (!button_ || !stage_) return;
    choosePicture();
    debug("Adding to stage");
    stage_->addChild(button_);  // again on top when it was there
}

void GiftizOverlay::hide() {
    if (button_ && button_->parent() == stage_.get()) stage_->removeChild(button_);
}

}  // namespace host
