/*
 * Fetches offers from the shared TinyPartnersManager, reports the shown ones back to it and opens
 * the address of the one taken. The offer held in offer_ links showing to executing.
 */
#include "host/crosspromotion/TinyPartners.h"

#include "host/VTGameWrapper.h"
#include "host/crosspromotion/TinyPartnersManager.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "runtime/os/LinkOpener.h"

namespace host {

namespace {
void debug(const std::string& m) { VTGameWrapper::textDebug(m); }
}  // namespace

void TinyPartners::create() {
    debug("Creating Tiny Manager");
    TinyPartnersManager::shared();
}

void TinyPartners::showOffer() {
    // Each showing asks for a fresh offer and replaces the held one, even with null.
    offer_ = TinyPartnersManager::shared().getOffer();
    debug("showOfferCalled");
    if (offer_) {
        TinyPartnersManager::shared().offerShown(*offer_);
    } else {
        debug("but its null...");
    }
}

void TinyPartners::executeOffer() {
    // A held offer is reused so that the page opened belongs to the offer last shown; one fetched
    // here is not reported as shown.
    if (!offer_) offer_ = TinyPartnersManager::shared().getOffer();
    std::string address;
    if (offer_) {
        debug("executeOfferCalled and we got a real url!");
        address = offer_->getOfferURL().value_or("");
    } else {
        debug("executeOfferCalled, its null so we use the default.");
    }
    // An offer without an address leads to the partner's game all the same.
    if (address.empty())
        address = ServerAddress::trimmed(SettingKey::GOOGLE_PLAY_HOST) + DEFAULT_PAGE;
    debug("URL to open:" + address);
    rt::LinkOpener::open(address);
}

}  // namespace host
