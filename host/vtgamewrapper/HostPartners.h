#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Value.h"

namespace host {

// What the game's host reaches beyond itself: adverts, overlays, partner
// screens, the coins and analytics clients, notifications and the social
// and cross-promotion bridges. Each is filled by the part of the host that
// provides it; an empty one does nothing (questions answer no) and a trace
// line says it was skipped.
struct HostPartners {
    // The interstitial manager: one interstitial for the location.
    std::function<void(const std::string& location)> showInterstitial;
    // The partner's full-screen advert: loaded and shown.
    std::function<void()> showPartnerAdvert;

    // The rating prompt: whether its conditions are met, whether the device
    // supports it, and one counted event.
    std::function<bool()> ratingConditionsMet;
    std::function<bool()> ratingSupported;
    std::function<void()> ratingCountEvent;

    // The banner area at stage coordinates; shut down and dropped; its next advert.
    std::function<void(int x, int y)> showBanner;
    std::function<void()> shutdownBanner;
    std::function<void()> nextBanner;
    // The PocketChange overlay, made on first use, at its set position.
    std::function<void(double x, double y)> showPocketChangeOverlay;
    std::function<void()> hidePocketChangeOverlay;

    std::function<void()> socialPostOnWall;
    std::function<void()> socialInviteFriend;
    std::function<void()> crossPromoShow;
    std::function<void()> crossPromoExecute;

    // Local picture screens of a desktop build, the partner's own screens.
    std::function<void()> showLocalRewards;
    std::function<void()> showLocalShop;
    std::function<void()> showPartnerRewards;
    std::function<void()> showPartnerShop;
    // A panel with a text over the screen that a tap closes.
    std::function<void(const std::string& text)> showMessagePanel;

    std::function<void()> giftizMissionComplete;
    std::function<void()> giftizButtonAction;
    std::function<void(bool shown)> giftizOverlayShown;
    std::function<void(bool shown)> grambleOverlayShown;
    std::function<void(const std::string& moment)> kiipSaveMoment;

    // The coins client.
    std::function<void()> coinsLoadSchemas;
    std::function<void(const std::string& deviceId, std::int32_t gameNumber)> coinsLogin;
    std::function<void(std::function<void()> afterLogin)> coinsSetAfterLogin;
    std::function<void(const std::string& appId)> coinsGrantAppInstall;
    std::function<bool()> coinsLoggedIn;
    std::function<std::string()> coinsUsername;
    // currency, amount, reason, trigger, success, error (the last two may be none).
    std::function<void(const std::string&, std::int32_t, const std::string&, const std::string&,
                       rt::Value, rt::Value)>
        coinsGrant;
    std::function<void(const std::string&, std::int32_t, const std::string&, const std::string&,
                       rt::Value, rt::Value)>
        coinsSpend;

    // The A/B-test and analytics service.
    std::function<void(const std::string&, const std::string&)> insightsInit;
    std::function<void(const std::string& project)> insightsLoadAB;
    std::function<void(const std::string& event)> insightsEvent;
    std::function<bool(const std::string& project)> insightsIsABLoaded;
    std::function<std::string(const std::string& project, const std::string& name,
                              const std::string& fallback)>
        insightsGetABVariable;

    std::function<void(const std::string& platformName, const std::string& deviceId,
                       double checkDelayMs)>
        initNotifications;
    std::function<void(bool force)> checkNotifications;
};

}  // namespace host
