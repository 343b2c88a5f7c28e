/*
 * Keeps the single manager, whose bridge carries every call to the extension, and turns its
 * answers into offers. An offer holds only its resource id and a borrowed pointer to that bridge,
 * and asks for each text anew when a getter is called. Making the manager sends "init", so that
 * call comes before any request for an offer.
 */
#include "host/crosspromotion/TinyPartnersManager.h"

#include <stdexcept>

namespace host {

namespace {

// True only while getOffer() constructs an offer. The offer's constructor is public, as
// std::make_shared needs, so this flag is what turns other callers away.
bool makingOffer = false;

std::unique_ptr<TinyPartnersManager>& slot() {
    static std::unique_ptr<TinyPartnersManager> instance;
    return instance;
}

}  // namespace

TinyPartnersOffer::TinyPartnersOffer(std::int32_t resourceId, rt::ExtensionBridge* bridge)
    : resourceId_(resourceId), bridge_(bridge) {
    if (!TinyPartnersManager::canInitChildren()) throw std::logic_error(NOT_DIRECTLY);
}

std::optional<std::string> TinyPartnersOffer::text(const char* call) const {
    if (!bridge_) return std::nullopt;
    // The id picks the offer on the extension's side: an offer made from the answer 7 sends 7 with
    // each text call.
    auto answer = bridge_->call(call, {rt::Value(resourceId_)});
    if (!answer || answer->isNone()) return std::nullopt;
    return answer->toText();
}

std::optional<std::string> TinyPartnersOffer::getAppName() const { return text("getOfferAppName"); }
std::optional<std::string> TinyPartnersOffer::getAppBundle() const {
    return text("getOfferAppBundle");
}
std::optional<std::string> TinyPartnersOffer::getTitleText() const {
    return text("getOfferTitleText");
}
std::optional<std::string> TinyPartnersOffer::getOfferURL() const { return text("getOfferURL"); }
std::optional<std::string> TinyPartnersOffer::getBodyText() const {
    return text("getOfferBodyText");
}

TinyPartnersManager::TinyPartnersManager() : bridge_(EXTENSION_ID, CONTEXT_TYPE) {
    bridge_.call("init");
}

TinyPartnersManager& TinyPartnersManager::shared() {
    auto& s = slot();
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    if (!s) s.reset(new TinyPartnersManager());
    return *s;
}

void TinyPartnersManager::reset() { slot().reset(); }

bool TinyPartnersManager::canInitChildren() { return makingOffer; }

std::optional<bool> TinyPartnersManager::flagCall(const std::string& name,
                                                  const rt::ValueList& args) {
    auto answer = bridge_.call(name, args);
    // No answer stays distinct from an answer of false.
    if (!answer) return std::nullopt;
    return answer->toBool();
}

std::shared_ptr<TinyPartnersOffer> TinyPartnersManager::getOffer() {
    auto answer = bridge_.call("getOffer");
    if (!answer || answer->isNone()) return nullptr;
    makingOffer = true;
    // The offer borrows bridge_, so its texts may be asked for only while this manager exists.
    auto offer = std::make_shared<TinyPartnersOffer>(answer->toInt32(), &bridge_);
    makingOffer = false;
    return offer;
}

std::optional<bool> TinyPartnersManager::offerShown(const TinyPartnersOffer& offer) {
    return flagCall("offerShown", {rt::Value(offer.getResourceId())});
}

std::optional<bool> TinyPartnersManager::runPromotion() { return flagCall("runPromotion"); }

}  // namespace host
