/*
 * Forwards session and score calls by name to an extension and shows its claim-score page in a web
 * view over the stage. One instance is built on first use and holds the bridge, the page and the
 * id of the page's listener. Opening a page first asks the bridge for its address; the page's
 * location changes then close it or expire the session.
 */
#include "host/gogamingo/Gogamingo.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"

namespace host {

namespace {

std::unique_ptr<Gogamingo>& slot() {
    static std::unique_ptr<Gogamingo> instance;
    return instance;
}

}  // namespace

Gogamingo::Gogamingo() : bridge_(EXTENSION_ID, CONTEXT_TYPE) {}

Gogamingo& Gogamingo::getInstance() {
    auto& s = slot();
    if (!s) s.reset(new Gogamingo());
    return *s;
}

void Gogamingo::reset() {
    // The listener goes before the view because it captures this instance, which is deleted just
    // after.
    if (auto& s = slot(); s && s->view_) {
        // Not inside the view's event here: the page goes at once.
        if (s->viewListener_) s->view_->removeEventListener(s->viewListener_);
        s->view_->dispose();
    }
    slot().reset();
}

std::optional<bool> Gogamingo::flagCall(const std::string& name, const rt::ValueList& args) {
    auto result = bridge_.call(name, args);
    // No value means the bridge gave no answer, which a caller can tell from an answered false.
    if (!result) return std::nullopt;
    return result->toBool();
}

std::optional<bool> Gogamingo::createSession(const std::string& gameId, std::int32_t first,
                                             std::int32_t second) {
    return flagCall("createSession", {rt::Value(gameId), rt::Value(first), rt::Value(second)});
}

void Gogamingo::checkin(std::int32_t level, std::int32_t second, double score) {
    bridge_.call("checkin", {rt::Value(level), rt::Value(second), rt::Value(score)});
}

void Gogamingo::claimScore() { bridge_.call("claimScore"); }

std::optional<std::string> Gogamingo::claimScoreURL() {
    auto result = bridge_.call("claimScoreUrl");
    // A none answer counts as no address, so it is not turned into text.
    if (!result || result->isNone()) return std::nullopt;
    return result->toText();
}

void Gogamingo::expireSession() { bridge_.call("expireSession"); }

std::optional<bool> Gogamingo::sessionCreated() { return flagCall("sessionCreated"); }

void Gogamingo::claimScoreWeb(const rt::StagePtr& stage) {
    // A second page over the first would leave the first covering the game.
    removeClaimScoreView();
    auto url = claimScoreURL();
    if (!url || url->empty()) {
        rt::trace("host: no claim-score address from the games network; no page opened");
        return;
    }
    view_ = rt::WebView::create();
    if (!view_) return;
    // Listening starts before loadURL, so that the first location change is heard too.
    viewListener_ = view_->addEventListener(rt::EventType::LOCATION_CHANGING, [this](rt::Event& e) {
        onLocationChanging(static_cast<rt::LocationChangeEvent&>(e));
    });
    rt::WebView::Viewport viewport;
    if (stage) {
        viewport.width = stage->stageWidth();
        viewport.height = stage->stageHeight();
    }
    view_->attach(viewport);
    view_->loadURL(*url);
}

void Gogamingo::onLocationChanging(rt::LocationChangeEvent& e) {
    const std::string host = ServerAddress::trimmed(SettingKey::GOGAMINGO_HOST);
    if (host.empty()) return;
    // The whole location must match: the host followed by "/go/returnToGame" closes the page, but
    // the same with a query added does not.
    if (e.location == host + RETURN_PATH) {
        e.preventDefault();
        removeClaimScoreView();
    } else if (e.location == host + EXPIRED_PATH) {
        expireSession();
    }
}

void Gogamingo::removeClaimScoreView() {
    if (!view_) return;
    // view_ is emptied first, so a second call made while the page is going finds nothing to
    // close.
    auto view = std::move(view_);
    view_.reset();
    if (viewListener_) view->removeEventListener(viewListener_);
    viewListener_ = 0;
    view->dispose();
    // This may run inside the view's own event: it is released after the turn.
    rt::Loop::instance().keepUntilTurnEnd(view);
}

}  // namespace host
