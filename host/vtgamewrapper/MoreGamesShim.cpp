/*
 * Shows the more-games page, either as a web page or as a local picture, and runs a close command
 * when the user leaves it. The address is worked out at construction, but the choice between web
 * and picture waits until the page reaches the stage. Taps and close addresses go through
 * runClose, which leaves it to the command to take the page away. Leaving the stage disposes the
 * page for good, and callbacks that arrive later check the disposed flag or find their weak
 * pointer empty.
 */
#include "host/vtgamewrapper/MoreGamesShim.h"

#include <algorithm>
#include <cctype>

#include "host/VTGameWrapper.h"
#include "host/apis/VTGameDataAPI.h"
#include "host/ui/PanelText.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/IURLHandler.h"
#include "host/vtgamewrapper/SimpleURL.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Stage.h"
#include "runtime/files/Files.h"

namespace host {

namespace {

constexpr const char* DEVELOPER_DEFAULT = "default";
constexpr const char* LANDSCAPE = "landscape";

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

std::string rectText(const rt::Rectangle& r) {
    return "(x=" + rt::numberToText(r.x) + ", y=" + rt::numberToText(r.y) +
           ", w=" + rt::numberToText(r.width) + ", h=" + rt::numberToText(r.height) + ")";
}

// The cast matters: tolower is undefined for negative char values, which bytes above 127 can be.
std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The stage listeners need a weak pointer to the page, which does not exist until the constructor
// has returned, so they are added here.
std::shared_ptr<MoreGamesShim> MoreGamesShim::create(const rt::Rectangle& rect, CommandPtr close,
                                                     std::shared_ptr<AppContext> ctx,
                                                     const std::string& gameId,
                                                     const std::string& baseURL) {
    auto page =
        std::make_shared<MoreGamesShim>(rect, std::move(close), std::move(ctx), gameId, baseURL);
    page->addChild(page->status_);
    std::weak_ptr<MoreGamesShim> weak = page;
    page->addedId_ = page->addEventListener(rt::EventType::ADDED_TO_STAGE, [weak](rt::Event& e) {
        auto self = weak.lock();
        // Only events about the page itself count, not those whose target is another object, such
        // as a child.
        if (self && e.target == self.get()) self->onAddedToStage();
    });
    page->removedId_ =
        page->addEventListener(rt::EventType::REMOVED_FROM_STAGE, [weak](rt::Event& e) {
            auto self = weak.lock();
            if (self && e.target == self.get()) self->dispose();
        });
    return page;
}

MoreGamesShim::MoreGamesShim(const rt::Rectangle& rect, CommandPtr close,
                             std::shared_ptr<AppContext> ctx, std::string gameId,
                             const std::string& baseURL)
    : close_(std::move(close)), ctx_(std::move(ctx)), gameId_(std::move(gameId)) {
    if (ctx_) urlHandler_ = ctx_->urlHandler;
    pageRect_ = PanelText::insetRect(rect, PanelText::inset(ctx_.get()));
    graphics().beginFill(BACKGROUND, 1);
    graphics().drawRect(pageRect_.x, pageRect_.y, pageRect_.width, pageRect_.height);
    graphics().endFill();
    // An address passed in wins over the one in the context; with neither, the base is empty.
    const std::string base = !baseURL.empty() ? baseURL : ctx_ ? ctx_->moreGamesBaseURL : "";
    address_ = ctx_ ? pageAddress(base, *ctx_, gameId_) : base;
    // Taken from the base and not from address_, because with a context the address gets its path
    // parts even when the base is empty.
    noServer_ = base.empty();
    error_ = false;
    debug("Web rect:" + rectText(pageRect_));
    webView_ = rt::WebView::create();
    status_ = PanelText::message(pageRect_, "");
}

// Also covers a page that never reached the stage and so was never disposed by a removal event.
MoreGamesShim::~MoreGamesShim() {
    dropViewListeners();
    if (webView_) webView_->dispose();
}

// Each part ends in a slash. With base "b", platform "p", game "g" and developer "d" the result is
// "b/v/N/p/g/d/", where N is VERSION; the OVR setting, when present, takes the place of "g".
std::string MoreGamesShim::pageAddress(const std::string& base, const AppContext& ctx,
                                       const std::string& gameId) {
    std::string address = base + "/v" + "/" + std::to_string(VERSION) + "/" +
                          ctx.getPlatformName() + "/" +
                          ALSettings::getSetting(SettingKey::OVR).value_or(gameId) + "/";
    // An unset developer would read "null" in the address: it is left out like "default".
    if (ctx.developer && *ctx.developer != DEVELOPER_DEFAULT) address += *ctx.developer + "/";
    debug("MoreGames URL: " + address);
    return address;
}

// Compares the whole address without regard to case, so a longer address that merely begins with a
// close address does not match. Only the host form may carry a trailing slash.
bool MoreGamesShim::isCloseAddress(const std::string& location) {
    const std::string l = lower(location);
    return l == CLOSE_ADDRESS || l == CLOSE_HOST_ADDRESS ||
           l == std::string(CLOSE_HOST_ADDRESS) + "/";
}

void MoreGamesShim::onAddedToStage() {
    if (addedId_) removeEventListener(addedId_);
    addedId_ = 0;
    if (disposed_) return;
    // A build whose descriptor names no more-games server has no remote content either.
    local_ = (ctx_ && !ctx_->useMoreGames) || ALSettings::isTrue(SettingKey::LOC) || noServer_;
    if (local_) {
        showLocalPicture();
    } else {
        startWebPage();
    }
    VTGameDataAPI::logStat(VTGameDataAPI::STAT_MOREGAMES_OPEN);
}

void MoreGamesShim::showLocalPicture() {
    const bool landscape = VTGameWrapper::ORIENTATION == LANDSCAPE;
    if (ALSettings::getSetting(SettingKey::STG).value_or("") == StageScale::NO_SCALE_FORCED) {
        if (rt::Stage* s = stage()) {
            // The two axes scale separately, so the picture's shape may change. In landscape a
            // stage of 2048 by 900 gives factors of 2 and 1.5.
            setScaleX(s->stageWidth() / (landscape ? 1024.0 : 600.0));
            setScaleY(s->stageHeight() / (landscape ? 600.0 : 1024.0));
        }
    }
    picture_ = std::make_shared<rt::Sprite>();
    addChild(picture_);
    std::weak_ptr<MoreGamesShim> weak = std::static_pointer_cast<MoreGamesShim>(shared_from_this());
    pictureClickId_ = picture_->addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->runClose();
    });
    const std::string name = landscape ? LOCAL_LANDSCAPE : LOCAL_PORTRAIT;
    // The read ends later, when the page may be gone or disposed, so the callback checks both
    // before it touches picture_.
    rt::Files::readAsync(rt::Files::Dir::Application, name,
                         [weak, name](std::optional<rt::Bytes> bytes, const std::string& error) {
                             auto self = weak.lock();
                             if (!self || self->disposed_) return;
                             // Without its picture the page shows its background; the back key
                             // closes it.
                             if (!bytes) {
                                 rt::logError("more games: " + error);
                                 return;
                             }
                             auto data = rt::BitmapData::decode(bytes->data(), bytes->size(), name);
                             // Data that cannot be decoded ends like a missing file: the
                             // background stays, and a tap on it does not reach the picture's
                             // click listener.
                             if (!data) return;
                             self->picture_->addChild(rt::Bitmap::create(data, true));
                         });
}

void MoreGamesShim::startWebPage() {
    std::weak_ptr<MoreGamesShim> weak = std::static_pointer_cast<MoreGamesShim>(shared_from_this());
    // The listeners are in place before loadURL, so no event of this load can be missed.
    viewErrorId_ = webView_->addEventListener(rt::EventType::ERROR, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onLoadError();
    });
    viewCompleteId_ = webView_->addEventListener(rt::EventType::COMPLETE, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->onLoadComplete();
    });
    viewLocationId_ =
        webView_->addEventListener(rt::EventType::LOCATION_CHANGING, [weak](rt::Event& e) {
            if (auto self = weak.lock())
                self->onLocationChanging(static_cast<rt::LocationChangeEvent&>(e));
        });
    status_->setText(LOADING);
    error_ = false;
    webView_->loadURL(address_);
}

void MoreGamesShim::onLoadComplete() {
    debug("load complete with page title:" + webView_->title());
    debug("load complete with location:" + webView_->location());
    // The load may finish after the page has left the stage, and then there is nowhere to place
    // the view.
    if (disposed_ || !stage()) return;
    // The view is placed once; later completions, such as a reload, do not attach it again.
    if (viewCompleteId_) webView_->removeEventListener(viewCompleteId_);
    viewCompleteId_ = 0;
    // After an error the view stays unattached, and the offline text remains as the status.
    if (error_) return;
    // The page's rectangle in stage coordinates (the page may be scaled).
    const rt::Point a = localToGlobal({pageRect_.x, pageRect_.y});
    const rt::Point b = localToGlobal({pageRect_.right(), pageRect_.bottom()});
    webView_->attach({a.x, a.y, b.x - a.x, b.y - a.y});
}

void MoreGamesShim::onLoadError() {
    if (disposed_) return;
    error_ = true;
    debug("load error on more games page.");
    status_->setText(OFFLINE);
    // Repeated errors must not add a second click listener, or one tap would run the close command
    // twice.
    if (errorClickId_) return;
    std::weak_ptr<MoreGamesShim> weak = std::static_pointer_cast<MoreGamesShim>(shared_from_this());
    errorClickId_ = addEventListener(rt::EventType::CLICK, [weak](rt::Event&) {
        if (auto self = weak.lock()) self->runClose();
    });
}

void MoreGamesShim::onLocationChanging(rt::LocationChangeEvent& e) {
    if (disposed_) return;
    // Tested first, so a close address is never passed to the link handler. The navigation is
    // cancelled because the address is a signal to the host.
    if (isCloseAddress(e.location)) {
        e.preventDefault();
        runClose();
        return;
    }
    // Only the page's exact address may load in the view. Other addresses are cancelled and go to
    // the link handler, or are dropped when there is none.
    if (e.location != address_) {
        e.preventDefault();
        if (urlHandler_) urlHandler_->handleURL(SimpleURL::parseString(e.location));
    }
}

void MoreGamesShim::runClose() {
    if (disposed_ || !close_) return;
    // The command may take the page off the stage: it stays whole until it returns.
    auto keep = shared_from_this();
    // A copy of the pointer keeps the command alive until execute returns, whatever happens to
    // close_ meanwhile.
    CommandPtr close = close_;
    close->execute();
}

// Clearing each id makes a second call harmless, as when the destructor follows dispose().
void MoreGamesShim::dropViewListeners() {
    if (!webView_) return;
    for (rt::ListenerId* id : {&viewCompleteId_, &viewErrorId_, &viewLocationId_}) {
        if (*id) webView_->removeEventListener(*id);
        *id = 0;
    }
}

void MoreGamesShim::dispose() {
    if (disposed_) return;
    // Set before the teardown, so that a callback set off by the steps below returns early and a
    // nested dispose() does nothing.
    disposed_ = true;
    if (removedId_) removeEventListener(removedId_);
    if (addedId_) removeEventListener(addedId_);
    if (errorClickId_) removeEventListener(errorClickId_);
    if (picture_ && pictureClickId_) picture_->removeEventListener(pictureClickId_);
    removedId_ = addedId_ = errorClickId_ = pictureClickId_ = 0;
    dropViewListeners();
    if (webView_) {
        webView_->detach();
        webView_->dispose();
    }
}

}  // namespace host
