/*
 * A web view driven by hand: it records the addresses it is asked to load, and completeLoad,
 * failLoad and navigate play the engine's part by dispatching events on a later loop turn.
 */
#include "runtime/web/FakeWebView.h"

#include "runtime/core/Loop.h"

namespace rt {

// The factory keeps the plain pointer, so the vector must outlive it; passing null removes the
// factory.
void FakeWebView::install(std::vector<std::shared_ptr<FakeWebView>>* made) {
    if (!made) {
        WebView::setFactory(nullptr);
        return;
    }
    WebView::setFactory([made] {
        auto v = std::make_shared<FakeWebView>();
        made->push_back(v);
        return v;
    });
}

void FakeWebView::later(std::function<void(FakeWebView&)> fn) {
    std::weak_ptr<FakeWebView> self = weak_from_this();
    Loop::instance().later([self, fn] {
        if (auto s = self.lock()) fn(*s);
    });
}

// No event follows by itself; the load stays open until completeLoad or failLoad is called.
void FakeWebView::loadURL(const std::string& url) {
    location_ = url;
    loads.push_back(url);
}

void FakeWebView::attach(const Viewport& viewport) {
    viewport_ = viewport;
    attached_ = true;
}

void FakeWebView::completeLoad(const std::string& title) {
    later([title](FakeWebView& v) {
        v.title_ = title;
        Event e(EventType::COMPLETE);
        v.dispatchEvent(e);
    });
}

void FakeWebView::failLoad(const std::string& message) {
    later([message](FakeWebView& v) {
        TextEvent e(EventType::ERROR, message);
        v.dispatchEvent(e);
    });
}

void FakeWebView::navigate(const std::string& url) {
    later([url](FakeWebView& v) {
        LocationChangeEvent e(url);
        // A false result means a listener refused the move: the address goes to cancelled and the
        // location stays as it was.
        if (!v.dispatchEvent(e)) {
            v.cancelled.push_back(url);
            return;
        }
        v.followed.push_back(url);
        v.location_ = url;
    });
}

}  // namespace rt
