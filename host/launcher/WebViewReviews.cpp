/*
 * Places a web page over a rectangle and puts a status line there when no page can be had. The
 * constructor starts the load; the view's events then set loaded_ or failed_, which show()
 * consults to choose between page, status line and nothing. hidden_ is kept apart from both, so a
 * load that ends while hidden changes the flags without putting anything on screen.
 */
#include "host/launcher/WebViewReviews.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/SimpleURL.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/text/TextFormat.h"

namespace host {

WebViewReviews::WebViewReviews(rt::StagePtr stage, rt::Rectangle rect,
                               std::shared_ptr<IURLHandler> urlHandler, std::string address)
    : stage_(std::move(stage)),
      rect_(rect),
      urlHandler_(std::move(urlHandler)),
      address_(std::move(address)) {
    if (address_.empty()) {
        failed_ = true;
        showStatus(true);
        return;
    }
    view_ = rt::WebView::create();
    if (!view_) {
        failed_ = true;
        showStatus(true);
        return;
    }
    // The handlers hold alive_ weakly. It goes away with this object, so an event that comes later
    // finds nothing to lock and leaves the members alone.
    std::weak_ptr<bool> alive = alive_;
    view_->addEventListener(rt::EventType::COMPLETE, [this, alive](rt::Event&) {
        if (alive.lock()) onComplete();
    });
    view_->addEventListener(rt::EventType::ERROR, [this, alive](rt::Event&) {
        if (alive.lock()) onError();
    });
    view_->addEventListener(rt::EventType::LOCATION_CHANGING, [this, alive](rt::Event& e) {
        if (alive.lock()) onLocationChanging(static_cast<rt::LocationChangeEvent&>(e));
    });
    view_->loadURL(address_);
}

WebViewReviews::~WebViewReviews() {
    *alive_ = false;
    if (view_) {
        view_->removeAllEventListeners();
        view_->dispose();
    }
    showStatus(false);
}

void WebViewReviews::attach() {
    if (view_) view_->attach({rect_.x, rect_.y, rect_.width, rect_.height});
}

void WebViewReviews::onComplete() {
    // Failure is final: failed_ is not cleared again, so a completion after an error can't cover
    // the status line.
    if (failed_) return;
    if (!hidden_) attach();
    loaded_ = true;
}

void WebViewReviews::onError() {
    rt::logInfo("news page did not load: " + address_);
    failed_ = true;
    if (view_) view_->detach();
    if (!hidden_) showStatus(true);
}

void WebViewReviews::onLocationChanging(rt::LocationChangeEvent& event) {
    // The match is exact, so even the feed's address with a fragment added counts as leaving it.
    // Without a handler the navigation is still cancelled.
    if (event.location == address_) return;
    event.preventDefault();
    if (urlHandler_) urlHandler_->handleURL(SimpleURL::parseString(event.location));
}

void WebViewReviews::hide() {
    hidden_ = true;
    if (view_) view_->detach();
    showStatus(false);
}

void WebViewReviews::show() {
    hidden_ = false;
    // While the first load is still running neither branch applies; onComplete() attaches the page
    // later, since hidden_ is now false.
    if (failed_) {
        showStatus(true);
    } else if (loaded_) {
        attach();
    }
}

void WebViewReviews::showStatus(bool shown) {
    if (!stage_) return;
    if (!shown) {
        if (status_ && status_->parent() == stage_.get()) stage_->removeChild(status_);
        return;
    }
    if (!status_) {
        status_ = rt::TextField::create();
        rt::TextFormat format("Arial", 14, 0xFFF3C4, true);
        format.align = rt::TextFormatAlign::CENTER;
        status_->setDefaultTextFormat(format);
        status_->setSelectable(false);
        status_->setMultiline(true);
        status_->setWordWrap(true);
        status_->setText(OFFLINE_TEXT);
        status_->setSize(rect_.width, rect_.height / 2);
        status_->setX(rect_.x);
        // With y 100 and height 200 the line starts at 100 + 100 - 10 = 190 and is 100 high.
        status_->setY(rect_.y + rect_.height / 2 - 10);
    }
    stage_->addChild(status_);
}

}  // namespace host
