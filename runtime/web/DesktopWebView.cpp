/*
 * Keeps the list of live web views, picks the class that create returns, and supplies a default
 * view whose loads end in an error event.
 */
#include "runtime/web/DesktopWebView.h"

#include <algorithm>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"

namespace rt {

namespace {
WebView::Factory& factory() {
    static WebView::Factory f;
    return f;
}
std::vector<WebView*>& live() {
    static std::vector<WebView*> views;
    return views;
}
}  // namespace

// The list holds plain pointers, so the destructor must take each view out again.
WebView::WebView() { live().push_back(this); }

WebView::~WebView() { std::erase(live(), this); }

bool WebView::paintAttached(BitmapData& frame, const Matrix& stageToFrame) {
    bool painted = false;
    for (WebView* v : std::vector<WebView*>(live()))
        if (v->attached()) painted = v->paintInto(frame, stageToFrame) || painted;
    return painted;
}

std::shared_ptr<WebView> WebView::create() {
    if (factory()) return factory()();
    return std::make_shared<DesktopWebView>();
}

void WebView::setFactory(Factory f) { factory() = std::move(f); }

void DesktopWebView::loadURL(const std::string& url) {
    location_ = url;
    trace("web view: cannot show " + url + " (" + kNoEngine + ")");
    std::weak_ptr<DesktopWebView> self = weak_from_this();
    // Dispatching on a later turn lets the caller add its error listener after loadURL returns.
    Loop::instance().later([self] {
        if (auto s = self.lock()) {
            TextEvent e(EventType::ERROR, kNoEngine);
            s->dispatchEvent(e);
        }
    });
}

void DesktopWebView::attach(const Viewport& viewport) {
    viewport_ = viewport;
    attached_ = true;
}

}  // namespace rt
