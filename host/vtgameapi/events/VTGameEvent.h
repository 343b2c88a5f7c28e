#pragma once
#include <memory>
#include <string>

#include "runtime/core/Event.h"

namespace vtgameapi {

// An event of the host link. It carries nothing but its type: listeners read
// the platform and player name from VTGameAPI.
class VTGameEvent : public rt::Event {
public:
    static constexpr const char* CONTAINER_READY = "vtwContainerReady";
    static constexpr const char* GAME_PAUSING = "vtwGamePausing";
    static constexpr const char* GAME_RESUMED = "vtwGameResumed";
    static constexpr const char* GAME_QUITTING = "vtwGameQuitting";
    static constexpr const char* MORE_GAMES_SHOWING = "vtwMoreGamesShowing";
    static constexpr const char* MORE_GAMES_DISMISSED = "vtwMoreGamesDismissed";
    static constexpr const char* SETTING_PLATFORM = "vtwSetPlatform";
    static constexpr const char* USER_PRESSED_BACK_BUTTON = "vtUserPressedBackButton";
    static constexpr const char* PROFILE_CHANGED = "vtProfileChanged";
    static constexpr const char* SCORE_SUBMIT_SUCCESS = "vtScoreSubmitSuccess";
    static constexpr const char* SCORE_SUBMIT_FAILED = "vtScoreSubmitFailed";

    explicit VTGameEvent(std::string type, bool bubbles = false, bool cancelable = false);

    std::unique_ptr<VTGameEvent> clone() const;
    // [VTGameEvent type="..." bubbles=false cancelable=false eventPhase=2]
    std::string toString() const;
};

}  // namespace vtgameapi
