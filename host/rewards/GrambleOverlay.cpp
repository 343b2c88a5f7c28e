/*
 * Sets up an SDK and offers a button that opens its layer. createOverlay() must come before
 * show(): it turns off the SDK's own icon, authenticates the game and makes the button, in that
 * order. show() then puts the button on the stage and hide() takes it off, while the SDK stays set
 * up.
 */
#include "host/rewards/GrambleOverlay.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "runtime/core/Event.h"

namespace host {

namespace {
void debug(const std::string& m) { VTGameWrapper::textDebug(m); }
}  // namespace

GrambleOverlay::GrambleOverlay(std::shared_ptr<IGrambleSdk> sdk) : sdk_(std::move(sdk)) {}

GrambleOverlay::~GrambleOverlay() {
    if (!button_) return;
    // The listener holds a plain this, so it must go before a button that others may still share.
    button_->removeEventListener(tap_);
    if (auto* p = button_->parent()) p->removeChild(button_.get());
}

void GrambleOverlay::createOverlay(const rt::StagePtr& stage) {
    // A repeated call stops here, so the game is not authenticated twice and the first stage is
    // kept.
    if (button_) return;
    stage_ = stage;
    debug("Gramble: taking the SDK");
    // The settings are read, changed and handed back, so the other values stay as the SDK gave
    // them.
    auto settings = sdk_->layerSettings();
    debug("Gramble: layer settings read");
    settings.iconVisible = false;
    sdk_->applyLayerSettings(settings);
    debug("Gramble: its own icon is off");
    // A missing id or key is passed as an empty string; the call is made either way.
    sdk_->authenticateGame(ALSettings::getSubSetting(SettingKey::GRA, "id").value_or(""),
                           ALSettings::getSubSetting(SettingKey::GRA, "key").value_or(""));
    debug("Gramble: game authenticated");
    button_ = PictureLoader::create();
    button_->setX(BUTTON_X);
    button_->setY(BUTTON_Y);
    button_->addEventListener(rt::EventType::IO_ERROR,
                              [](rt::Event&) { debug("Error loading Gramble button."); });
    tap_ = button_->addEventListener(rt::EventType::CLICK, [this](rt::Event&) { buttonClicked(); });
    debug("Gramble: button made");
}

void GrambleOverlay::show() {
    if (!button_ || !stage_) return;
    button_->setVisible(true);
    // The picture is requested at each showing, whereas the position is set once.
    button_->load(PICTURE);
    debug("Adding gramble to stage");
    stage_->addChild(button_);
}

void GrambleOverlay::hide() {
    if (button_ && button_->parent() == stage_.get()) stage_->removeChild(button_);
}

void GrambleOverlay::buttonClicked() {
    debug("Activating Gramble");
    sdk_->openLayer();
}

}  // namespace host
