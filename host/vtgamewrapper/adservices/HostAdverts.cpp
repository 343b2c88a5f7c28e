/*
 * Runs the adverts on the stage and services that attach() supplies. The partner advert is made
 * once per attach, while a banner area is made anew for each showing. Interstitials go straight to
 * the manager and need no attached stage.
 */
#include "host/vtgamewrapper/adservices/HostAdverts.h"

#include "host/NotAvailable.h"
#include "host/vtgamewrapper/adservices/IntersitialAdManager.h"

namespace host {

void HostAdverts::attach(AdvertHost host) {
    // The banner was built from the old host, so it goes before host_ is replaced.
    shutdownBanner();
    host_ = std::move(host);
    // Dropping the pointer alone would leave the advert on display, since a parent keeps its
    // children.
    if (partnerAdvert_ && partnerAdvert_->parent())
        partnerAdvert_->parent()->removeChild(partnerAdvert_.get());
    partnerAdvert_.reset();
    // A host without a stage detaches: the old adverts are gone and no new ones are made.
    if (!host_.stage) return;
    InterstitialAdInternalSystem::Host overlayHost;
    overlayHost.gameId = host_.gameId;
    overlayHost.context = host_.context;
    // Copied so that the callback does not depend on this object or on a later host_.
    auto log = host_.log;
    overlayHost.log = [log](const std::string& message) {
        if (log) log(message, 0);
    };
    partnerAdvert_ = InterstitialAdInternalSystem::create(host_.stage, std::move(overlayHost));
}

bool HostAdverts::initBannerNetwork(const std::string&) {
    // The banner network's SDK exists only on devices.
    notAvailable("banner advert network");
    return false;
}

void HostAdverts::showInterstitial(const std::string& location) {
    IntersitialAdManager::showAd(location);
}

void HostAdverts::showPartnerAdvert() {
    if (!partnerAdvert_) return notAvailable("partner advert");
    partnerAdvert_->loadAndShowAd();
}

std::shared_ptr<InGameAd> HostAdverts::area(const std::string& gameId) const {
    auto made =
        std::make_shared<InGameAd>(host_.stage, host_.context ? host_.context() : nullptr, gameId);
    if (host_.log) made->log = host_.log;
    return made;
}

bool HostAdverts::showBanner(int x, int y) {
    // Keeps the shown banner to one; this happens even when the missing stage then makes the call
    // fail.
    shutdownBanner();
    if (!host_.stage) {
        notAvailable("banner area");
        return false;
    }
    // The game id is asked for at each showing, so it is the one current then.
    banner_ = area(host_.gameId ? host_.gameId() : "");
    banner_->aboveGame = host_.aboveGame;
    banner_->loadAndShowAd(x, y);
    return true;
}

std::shared_ptr<IBannerArea> HostAdverts::makeBannerArea(const std::string& gameId) {
    if (!host_.stage) return IAdverts::makeBannerArea(gameId);
    // The launcher's slots sit over its picker, at the bottom of the stage.
    return area(gameId);
}

void HostAdverts::shutdownBanner() {
    if (!banner_) return;
    banner_->shutdownAd();
    banner_.reset();
}

void HostAdverts::nextBanner() {
    if (banner_) banner_->showNextAd();
}

}  // namespace host
