#pragma once
#include <memory>

#include "host/rewards/IGiftiz.h"
#include "host/rewards/IGiftizSdk.h"
#include "host/vtgamewrapper/adservices/PictureLoader.h"

namespace host {

// The Giftiz reward button at (10, 5), whose picture follows the SDK's
// button state; the game's achievements complete its mission.
class GiftizOverlay : public IGiftiz {
public:
    static constexpr double BUTTON_X = 10, BUTTON_Y = 5;
    static constexpr const char* LOGO = "assets/giftiz_logo.png";
    static constexpr const char* LOGO_BADGE = "assets/giftiz_logo_badge.png";
    static constexpr const char* LOGO_WARNING = "assets/giftiz_logo_warning.png";

    explicit GiftizOverlay(std::shared_ptr<IGiftizSdk> sdk);
    ~GiftizOverlay() override;

    // Start-up's making: the SDK is woken and the button made.
    void createOverlay(const rt::StagePtr& stage) override;
    void missionComplete() override { sdk_->missionComplete(); }
    void buttonAction() override { buttonClicked(); }
    void overlayShown(bool shown) override { shown ? show() : hide(); }

    void show();
    void hide();
    void buttonClicked() { sdk_->buttonClicked(); }

    const std::shared_ptr<PictureLoader>& button() const { return button_; }

private:
    void choosePicture();

    std::shared_ptr<IGiftizSdk> sdk_;
    rt::StagePtr stage_;
    std::shared_ptr<PictureLoader> button_;
    rt::ListenerId tap_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace host
