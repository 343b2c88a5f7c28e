/*
 * Fills one container sprite with either an advert unit or a rotator built from an XML advert
 * list, and keeps it on the stage just above the game. Each load makes a fresh container and picks
 * the unit, the remote list or the local list. A failed or empty remote list falls back to the
 * local file, and both lists end in listArrived, which builds the rotator. The callbacks lock a
 * weak pointer to the area, so it must be owned by a shared_ptr before a list is loaded. Once a
 * loaded area has been shut down, later loads return at once.
 */
#include "host/vtgamewrapper/adservices/InGameAd.h"

#include <algorithm>
#include <vector>

#include "host/VTGameWrapper.h"
#include "host/apis/VTGameDataAPI.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "runtime/core/Log.h"
#include "runtime/data/Xml.h"
#include "runtime/files/Files.h"
#include "runtime/net/Url.h"

namespace host {

namespace {

constexpr double DESIGN_LONG = 1024;
constexpr double DESIGN_SHORT = 600;
constexpr int CONTAINER_INDEX = 1;
constexpr const char* LANDSCAPE = "landscape";

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

// False as well while there is no wrapper instance yet.
bool startUpUsesUnit() { return VTGameWrapper::instance && VTGameWrapper::instance->useCPMstar; }

}  // namespace

InGameAd::InGameAd(rt::StagePtr stage, std::shared_ptr<AppContext> context, std::string gameId)
    : log([](const std::string& m, std::int32_t) { debug(m); }),
      useCPMstar(startUpUsesUnit()),
      stage_(std::move(stage)),
      context_(std::move(context)),
      gameId_(std::move(gameId)) {}

InGameAd::~InGameAd() {
    if (request_) rt::Http::cancel(request_);
}

void InGameAd::write(const std::string& message, std::int32_t level) {
    if (log) log(message, level);
}

void InGameAd::loadAndShowAd(std::int32_t x, std::int32_t y) {
    if (disposed_ || !stage_) return;
    double sx = 1, sy = 1;
    // Only this setting scales the area; otherwise position and size are used as given. A
    // landscape stage of 2048 by 1200 gives sx = 2048 / 1024 = 2 and sy = 1200 / 600 = 2, so x =
    // 100 lands at 200. In portrait the two design sides swap.
    if (ALSettings::getSetting(SettingKey::STG).value_or("") == StageScale::NO_SCALE_FORCED) {
        const bool landscape = VTGameWrapper::ORIENTATION == LANDSCAPE;
        sx = stage_->stageWidth() / (landscape ? DESIGN_LONG : DESIGN_SHORT);
        sy = stage_->stageHeight() / (landscape ? DESIGN_SHORT : DESIGN_LONG);
    }
    // The old container must leave its parent before the pointer is replaced, or it would stay on
    // the stage out of reach of hideAd and shutdownAd.
    if (adContainer_ && adContainer_->parent())
        adContainer_->parent()->removeChild(adContainer_.get());
    adContainer_ = std::make_shared<rt::Sprite>();
    adContainer_->setX(x * sx);
    adContainer_->setY(y * sy);
    adContainer_->setScaleX(sx);
    adContainer_->setScaleY(sy);
    if (useCPMstar) {
        showUnit();
    } else if (context_ && !context_->useMoreGames) {
        loadLocal();
    } else {
        loadRemote();
    }
    // A hideAd before the list arrives clears this again, and listArrived then holds the advert
    // back until showAd.
    visible_ = true;
}

// The container goes onto the stage even when no address is set, with the unit in it still
// unloaded. This path counts no advert view.
void InGameAd::showUnit() {
    unit_ = rt::AdvertUnit::create();
    if (auto address = ServerAddress::get(SettingKey::ADVERT_UNIT_ADDRESS,
                                          "host: no advertUnitAddress set; the unit stays empty",
                                          noUnitAddressLogged_)) {
        rt::HttpRequest request;
        request.url = *address;
        request.query = {{"poolid", std::to_string(UNIT_POOL_ID)},
                         {"subpoolid", std::to_string(UNIT_SUB_POOL_ID)}};
        unit_->load(std::move(request));
    }
    adContainer_->addChild(unit_);
    putOnStage();
}

void InGameAd::loadRemote() {
    loadingLocal_ = false;
    const std::string base = context_ ? context_->inGameAdURL : "";
    if (base.empty()) {
        // Without the maker's web server there is no remote list to ask for.
        rt::trace("host: no makerWebServer set; the banner reads its local list");
        return loadLocal();
    }
    // The setting replaces the game id in this request only; the rotator is still made with
    // gameId_.
    const std::string game = ALSettings::getSetting(SettingKey::OVR).value_or(gameId_);
    rt::HttpRequest request;
    // The base address must already carry a query, since the game is added with "&". Encoding
    // keeps an id such as "a&b" in one parameter, as "a%26b".
    request.url = base + "&g=" + rt::Url::encodeComponent(game);
    std::weak_ptr<InGameAd> weak = weak_from_this();
    request_ = rt::Http::send(std::move(request), [weak](const rt::HttpResponse& r) {
        auto self = weak.lock();
        if (!self) return;
        // Cleared before the reply is handled, so that neither the destructor nor shutdownAd
        // cancels a request that has already ended.
        self->request_ = 0;
        if (!r.ok) return self->listFailed(r.error);
        if (r.status < 200 || r.status >= 300)
            return self->listFailed("HTTP status " + std::to_string(r.status));
        self->listArrived(r.body);
    });
}

void InGameAd::loadLocal() {
    loadingLocal_ = true;
    const std::string name = context_ ? context_->localAdURL : "";
    std::weak_ptr<InGameAd> weak = weak_from_this();
    rt::Files::readAsync(rt::Files::Dir::Application, name,
                         [weak, name](std::optional<rt::Bytes> bytes, const std::string& error) {
                             auto self = weak.lock();
                             if (!self) return;
                             if (!bytes) return self->listFailed(error);
                             self->listArrived(std::string(bytes->begin(), bytes->end()));
                         });
}

void InGameAd::listFailed(const std::string& error) {
    // A local failure ends here, which keeps the fallback from looping; only a remote failure goes
    // on to the local list.
    if (loadingLocal_ || disposed_) {
        rt::trace("host: banner advert list: " + error);
        return;
    }
    write(SERVER_FAILED + error);
    loadLocal();
}

void InGameAd::listArrived(const std::string& text) {
    if (disposed_) return;
    write(LOADED);
    pugi::xml_document doc;
    std::vector<pugi::xml_node> adverts;
    std::string error;
    // A reply that is not a list (an error page) counts as an empty one.
    if (rt::Xml::parseDocument(doc, text, loadingLocal_ ? "local advert list" : "advert list",
                               "adverts", error)) {
        for (auto a = doc.document_element().child("advert"); a && adverts.size() < MAX_ADVERTS;
             a = a.next_sibling("advert"))
            adverts.push_back(a);
    } else {
        rt::trace("host: " + error);
    }
    if (adverts.empty()) {
        // An empty remote list gets the same fallback as a failed request. An empty local list
        // leaves the new container empty and off the stage.
        if (!loadingLocal_) loadLocal();
        return;
    }
    write(CREATING_ROTATOR);
    if (adRotator_) adRotator_->dispose();
    adRotator_ = AdvertRotator::create(adverts, context_ ? context_->urlHandler : nullptr, gameId_);
    // The container is set here: loadAndShowAd makes it before either list is asked for, and
    // shutdownAd, which clears it, also sets disposed_, checked above.
    adContainer_->addChild(adRotator_);
    if (!visible_) {
        // Hidden since it was asked for: it shows, and is counted, on showAd.
        viewPending_ = true;
        return;
    }
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_ADVERT_VIEW);
    showAd();
}

void InGameAd::showAd() {
    visible_ = true;
    if (!adContainer_ || !stage_) return;
    write("showingAd");
    putOnStage();
    // The pending view is counted once, by the first showAd that reaches the stage; later calls
    // find the flag cleared.
    if (viewPending_) {
        viewPending_ = false;
        VTGameDataAPI::logStat(VTGameDataAPI::STAT_ADVERT_VIEW);
    }
}

// Taking the container off first also brings it back to the right place when it is already on the
// stage, and leaves it out of the child count. The clamp keeps the index valid: with three other
// children, an index of 5 becomes 3, the top.
void InGameAd::putOnStage() {
    if (adContainer_->parent() == stage_.get()) stage_->removeChild(adContainer_);
    const int index = aboveGame ? aboveGame() : CONTAINER_INDEX;
    stage_->addChildAt(adContainer_, std::clamp(index, 0, stage_->numChildren()));
}

void InGameAd::hideAd() {
    // Cleared even when the container is not on the stage, so a list still on its way stays hidden
    // when it arrives.
    visible_ = false;
    if (!adContainer_ || !stage_ || adContainer_->parent() != stage_.get()) return;
    write("hidingAd");
    stage_->removeChild(adContainer_);
}

void InGameAd::showNextAd() {
    if (adRotator_) adRotator_->nextAdvert();
}

void InGameAd::shutdownAd() {
    debug("shutting down ad");
    // Before the first load there is no container, so the call ends here without disposing the
    // area, and a later load still works.
    if (!stage_ || !adContainer_) return;
    if (adContainer_->parent()) adContainer_->parent()->removeChild(adContainer_.get());
    if (request_) rt::Http::cancel(request_);
    request_ = 0;
    if (unit_) unit_->unload();
    stage_.reset();
    context_.reset();
    adContainer_.reset();
    // Makes the shutdown final: a local file read cannot be cancelled here, so listArrived and
    // listFailed check this flag when its result comes in.
    disposed_ = true;
    visible_ = false;
    if (adRotator_) adRotator_->dispose();
}

}  // namespace host
