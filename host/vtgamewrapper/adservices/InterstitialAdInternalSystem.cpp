/*
 * Runs an advert overlay that joins the stage only once its picture has loaded. loadAndShowAd
 * sends the request, the JSON reply supplies a link and a picture address, and the finished
 * picture is scaled, centred and shown. A tap on it reports the click, opens the link and closes.
 * Closing only takes the overlay off the stage, so the same object can load another advert. It has
 * to be made through create(), which attaches the listeners this chain depends on.
 */
#include "host/vtgamewrapper/adservices/InterstitialAdInternalSystem.h"

#include <algorithm>

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "host/wrappertools/WrapperTools.h"
#include "runtime/core/Event.h"
#include "runtime/core/Value.h"
#include "runtime/data/Json.h"

namespace host {

namespace {

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

constexpr const char* BAD_JSON = "error getting needed information from json data";

}  // namespace

std::shared_ptr<InterstitialAdInternalSystem> InterstitialAdInternalSystem::create(
    rt::StagePtr stage, Host host) {
    auto overlay =
        std::make_shared<InterstitialAdInternalSystem>(std::move(stage), std::move(host));
    // The listeners need shared_from_this, which does not work until the constructor has finished
    // and a shared_ptr owns the object.
    overlay->listen();
    return overlay;
}

InterstitialAdInternalSystem::InterstitialAdInternalSystem(rt::StagePtr stage, Host host)
    : rootStage_(std::move(stage)),
      host_(std::move(host)),
      imageLoader_(PictureLoader::create()),
      closeButtonLoader_(PictureLoader::create()) {}

InterstitialAdInternalSystem::~InterstitialAdInternalSystem() {
    if (jsonLoader_) rt::Http::cancel(jsonLoader_);
}

void InterstitialAdInternalSystem::listen() {
    // The overlay owns both loaders and they hold these listeners, so a strong pointer here would
    // form a cycle and the overlay would never be freed.
    std::weak_ptr<InterstitialAdInternalSystem> weak =
        std::static_pointer_cast<InterstitialAdInternalSystem>(shared_from_this());
    imageLoader_->addEventListener(rt::EventType::COMPLETE, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onPicture();
    });
    imageLoader_->addEventListener(rt::EventType::IO_ERROR, [](rt::Event& e) {
        rt::trace("host: " + static_cast<rt::TextEvent&>(e).text);
        debug("error loading ad image");
    });
    imageLoader_->addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onClick();
    });
    closeButtonLoader_->addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->close();
    });
}

// Children are added from back to front: backdrop, picture, then close button, which stays on top
// where the two overlap.
void InterstitialAdInternalSystem::buildParts() {
    backgroundSprite_ = std::make_shared<rt::Sprite>();
    auto& g = backgroundSprite_->graphics();
    g.beginFill(0x000000, BACKDROP_ALPHA);
    g.drawRect(0, 0, rootStage_->stageWidth(), rootStage_->stageHeight());
    g.endFill();
    // Taps on the backdrop stop here, so nothing under the advert is reached.
    backgroundSprite_->addEventListener(rt::EventType::CLICK, [](rt::Event&) {});
    backgroundSprite_->setUseHandCursor(false);
    addChild(backgroundSprite_);
    addChild(imageLoader_);
    closeButtonLoader_->load(CLOSE_BUTTON);
    addChild(closeButtonLoader_);
}

std::optional<rt::HttpRequest> InterstitialAdInternalSystem::request(const char* path,
                                                                     rt::QueryPairs extra) {
    auto base = ServerAddress::get(SettingKey::PARTNER_AD_SERVER, NO_SERVER, noServerLogged_);
    if (!base) return std::nullopt;
    // Without a context the platform name is sent empty and the request still goes out.
    auto ctx = host_.context ? host_.context() : nullptr;
    rt::HttpRequest r;
    r.url = *base + path;
    r.query = {{"c", ctx ? ctx->getPlatformName() : ""},
               {"o", VTGameWrapper::ORIENTATION},
               {"p", host_.gameId ? host_.gameId() : ""},
               {"d", WrapperTools::getDeviceID()}};
    // Extra pairs follow the common ones, so a click report carries c, o, p, d and then a.
    r.query.insert(r.query.end(), extra.begin(), extra.end());
    return r;
}

void InterstitialAdInternalSystem::loadAndShowAd() {
    // The parts are built on the first call only; later adverts reuse them.
    if (firstRun_) {
        firstRun_ = false;
        buildParts();
    }
    auto r = request(AD_PATH);
    if (!r) return;
    // Taken before the request is moved into send below.
    const std::string address = rt::Http::fullUrl(*r);
    debug("ad request:" + address);
    if (host_.log) host_.log("ad request:" + address);
    // At most one advert request is in flight: a new call drops the earlier one, so an old reply
    // cannot replace the newer advert.
    if (jsonLoader_) rt::Http::cancel(jsonLoader_);
    std::weak_ptr<InterstitialAdInternalSystem> weak =
        std::static_pointer_cast<InterstitialAdInternalSystem>(shared_from_this());
    jsonLoader_ = rt::Http::send(std::move(*r), [weak](const rt::HttpResponse& response) {
        if (auto self = weak.lock()) {
            // Cleared first, so that neither the destructor nor a new load cancels a finished
            // request.
            self->jsonLoader_ = 0;
            self->onReply(response);
        }
    });
}

void InterstitialAdInternalSystem::onReply(const rt::HttpResponse& response) {
    if (!response.ok || response.status < 200 || response.status >= 300) {
        rt::trace(
            "host: partner advert request failed: " +
            (response.ok ? "HTTP status " + std::to_string(response.status) : response.error));
        debug("error receiving json data");
        return;
    }
    auto json = rt::Json::parse(response.body);
    if (!json || !json->isObject()) return debug(BAD_JSON);
    const auto& members = json->object();
    auto link = members.find("link");
    if (link == members.end() || !link->second.isText()) return debug(BAD_JSON);
    // An empty link ends the load quietly, without a log line: no picture is asked for and the
    // previous link stays.
    if (link->second.toText().empty()) return;
    auto image = members.find("image");
    // The link is stored before the picture is asked for, so it is in place by the time the
    // picture can be tapped.
    adLink_ = SimpleURL::parseString(link->second.toText());
    imageLoader_->load(image != members.end() && image->second.isText() ? image->second.toText()
                                                                        : "");
}

void InterstitialAdInternalSystem::onPicture() {
    const double sw = rootStage_->stageWidth(), sh = rootStage_->stageHeight();
    const double pw = imageLoader_->pictureWidth(), ph = imageLoader_->pictureHeight();
    // Written as a negated test so that NaN is refused along with zero and negative sizes, which
    // would spoil the divisions below.
    if (!(pw > 0) || !(ph > 0)) return;
    // The smaller ratio lets the whole picture fit, and SHRINK leaves a margin. An 800 by 600
    // picture on a 1024 by 600 stage gives min(1.28, 1) / 1.2 = 0.833, so it is drawn about 667 by
    // 500, at x = 179 and y = 50.
    const double scale = std::min(sw / pw, sh / ph) / SHRINK;
    imageLoader_->setX((sw - pw * scale) / 2);
    imageLoader_->setY((sh - ph * scale) / 2);
    imageLoader_->setScaleX(scale);
    imageLoader_->setScaleY(scale);
    debug("stageWidth:" + rt::numberToText(sw));
    debug("stageHeight:" + rt::numberToText(sh));
    debug("hscale:" + rt::numberToText(scale));
    debug("vscale:" + rt::numberToText(scale));
    // The overlay goes onto the stage nowhere else, so a failed request or picture does not put a
    // dimmed backdrop over the game.
    rootStage_->addChild(shared_from_this());
}

void InterstitialAdInternalSystem::onClick() {
    // Without a server address only the report is skipped; the link is still handled and the
    // overlay still closes.
    if (auto r = request(REPORT_PATH, {{"a", "click"}})) {
        if (host_.log) host_.log("Trackign click:" + rt::Http::fullUrl(*r));
        // The report's answer is not read.
        rt::Http::send(std::move(*r), [](const rt::HttpResponse&) {});
    }
    debug("handling url:" + adLink_.rest);
    auto ctx = host_.context ? host_.context() : nullptr;
    if (ctx && ctx->urlHandler) ctx->urlHandler->handleURL(adLink_);
    close();
}

void InterstitialAdInternalSystem::close() {
    // Has no effect when the overlay is off the stage. The stage may hold the last other reference
    // to it, but the pointer locked by the click listener keeps it alive until the handler
    // returns.
    if (parent()) parent()->removeChild(this);
}

}  // namespace host
