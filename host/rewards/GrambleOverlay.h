#pragma once
#include <memory>

#include "host/gamenetworks/IGrambleSdk.h"
#include "host/rewards/IGramble.h"
#include "host/vtgamewrapper/adservices/PictureLoader.h"

namespace host {

// The Gramble button at (10, 5) that opens Gramble's layer. Making it sets
// the SDK up and authenticates the game with the "gra" id and key.
class GrambleOverlay : public IGramble {
public:
    static constexpr double BUTTON_X = 10, BUTTON_Y = 5;
    static constexpr const char* PICTURE = "assets/grambleButton.png";

    explicit GrambleOverlay(std::shared_ptr<IGrambleSdk> sdk);
    ~GrambleOverlay() override;

    void createOverlay(const rt::StagePtr& stage) override;
    void overlayShown(bool shown) override { shown ? show() : hide(); }

    void show();
    void hide();
    void buttonClicked();

    const std::shared_ptr<PictureLoader>& button() const { return button_; }

private:
    std::shared_ptr<IGrambleSdk> sdk_;
    rt::StagePtr stage_;
    std::shared_ptr<PictureLoader> button_;
    rt::ListenerId tap_ = 0;
};

}  // namespace host
