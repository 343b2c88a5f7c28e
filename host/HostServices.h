#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/Value.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Stage.h"

namespace host {

class AppContext;
class AppController;

// The game service start-up picks, handed to whoever provides the services.
struct GameServiceChoice {
    enum class Kind { Null, AmazonGameCircle, Heyzap, Gogamingo, Gramble };
    Kind kind = Kind::Null;
    bool start = false;  // its initialize runs
    bool achievements = false, leaderboards = false, whispersync = false;
    std::optional<std::string> gogamingoId;
};

// What start-up reaches beyond the host's own foundation: partner SDKs,
// overlays, the app controllers and the game services. Each is filled by
// the part of the host that provides it; an empty one is skipped (a trace
// line says so) and a "supported" question left empty means unsupported.
struct HostServices {
    // The SDKs a device may not support answer true when they were made.
    std::function<bool(const rt::ValueList& args)> createRatingPrompt;
    std::function<bool(const std::string& key, const std::optional<std::string>& secret)>
        createKiip;
    std::function<bool(const std::string& key)> createInstallAttribution;
    std::function<bool(const std::string& key, const std::optional<std::string>& secret)>
        createGamesMarketing;
    std::function<bool(const std::string& key)> initBannerNetwork;

    std::function<void()> createTinyPartners;
    std::function<void()> enableAppebeeLogging;
    std::function<void(const std::string& appId)> initPocketChange;
    std::function<void(const rt::StagePtr& stage)> createGiftizOverlay;
    std::function<void()> createSocialShare;
    std::function<void(const std::string& key)> startAnalytics;
    std::function<void(const rt::StagePtr& stage)> createGrambleOverlay;

    // Where the platform can turn: the stage's orientation now.
    std::function<std::string()> stageOrientation;
    // The first window's size (the desktop context's "wid" and "hei").
    std::function<void(int width, int height)> setWindowSize;

    std::function<void(const std::string& platformName)> sendInstallReferrals;
    std::function<std::string()> installReferralDeviceId;

    std::function<std::shared_ptr<AppController>(
        const rt::StagePtr& stage, const rt::Rectangle& originalScreenRect,
        const std::shared_ptr<AppContext>& ctx, bool multi)>
        buildAppController;
    // "zap", "cbi" or "adb", in that order; the first made is the default.
    std::function<void(const std::string& providerKey)> createInterstitialProvider;
    std::function<void(const GameServiceChoice& choice)> chooseGameService;
    std::function<void(const std::string& platformName, const std::string& deviceId,
                       double checkDelayMs)>
        startNotifications;
};

}  // namespace host
