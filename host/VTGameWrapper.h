#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/HostServices.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"

namespace host {

class AppContext;
class AppController;

// The host's main container: once on the stage it reads the descriptor,
// chooses the store context, sets up the stage, starts the data-server
// client and builds the app controller. It owns the host's debug text.
class VTGameWrapper : public rt::Sprite {
public:
    static constexpr const char* DEBUG_PREFIX = "[DEBUG] ";
    static constexpr const char* LOG_TAG = "VTGameWrapper";
    static constexpr const char* FULLY_INITIALIZED = "Fully Initialized.";
    static constexpr double NOTIFICATION_CHECK_DELAY_MS = 28800000;

    // Start-up runs once, when the container is first added to the stage.
    static std::shared_ptr<VTGameWrapper> create(std::string descriptorText,
                                                 HostServices services = {});
    VTGameWrapper(std::string descriptorText, HostServices services);
    ~VTGameWrapper() override;

    static VTGameWrapper* instance;
    static std::shared_ptr<AppController> appController;
    static std::shared_ptr<AppContext> ctx;
    static rt::Rectangle originalScreenRect;
    static std::string ORIENTATION;
    static std::string renderMode;

    // A "[DEBUG]" trace line and a line of the on-screen field; nothing
    // unless the setting "dbg" is "true".
    static void textDebug(const std::string& message);
    static bool debugEnabled();
    // Start-up sets it from "dbg"; tests and tools may set it directly.
    static void setDebugEnabled(bool on);
    // The statics back to their starting values (tests).
    static void reset();

    std::string initialOrientation;
    bool showGameStartAd = false;
    bool show3rdPartyWithInternal = false;
    bool pocketChangeActive = false;
    bool pocketChangeRewardOnGameStart = false;
    bool tinyPartnersActive = false;
    bool kiipActive = false;
    bool useCPMstar = false;
    bool useGiftiz = false;
    bool useGramble = false;
    bool useExactScale = false;
    bool ratingPromptActive = false;
    bool analyticsActive = false;

    bool started() const { return started_; }
    const std::shared_ptr<rt::TextField>& debugField() const { return debugField_; }
    const HostServices& services() const { return services_; }
    // The interstitial networks start-up made, in the order of their settings.
    const std::vector<std::shared_ptr<IInterstitialProvider>>& interstitialProviders() const {
        return interstitialProviders_;
    }

private:
    std::string descriptorText_;
    HostServices services_;
    bool started_ = false;
    std::shared_ptr<rt::TextField> debugField_;
    std::vector<std::shared_ptr<IInterstitialProvider>> interstitialProviders_;

    void startUp();
    void setUpStage(rt::Stage& stage);
    void chooseGameService();
    // The service the game-service table makes for the choice goes to the game.
    void useGameService(const GameServiceChoice& choice);
    void appendDebug(const std::string& message);
};

}  // namespace host
