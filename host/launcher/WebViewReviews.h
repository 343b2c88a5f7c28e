#pragma once
#include <memory>
#include <string>

#include "host/vtgamewrapper/IURLHandler.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Rectangle.h"
#include "runtime/display/Stage.h"
#include "runtime/text/TextField.h"
#include "runtime/web/WebView.h"

namespace host {

// The launcher's news view: a web page over a rectangle of the picker. It
// shows once its first load completes (unless hidden meanwhile); links that
// leave the feed go to the store's URL handler. Without a feed address, or
// when the page does not load, a status line stands over the rectangle.
class WebViewReviews {
public:
    static constexpr const char* OFFLINE_TEXT = "Please check your internet connection.";

    // An empty address loads nothing: the status line shows at once.
    WebViewReviews(rt::StagePtr stage, rt::Rectangle rect, std::shared_ptr<IURLHandler> urlHandler,
                   std::string address);
    ~WebViewReviews();
    WebViewReviews(const WebViewReviews&) = delete;
    WebViewReviews& operator=(const WebViewReviews&) = delete;

    void hide();
    void show();

    bool loaded() const { return loaded_; }
    bool hidden() const { return hidden_; }
    bool failed() const { return failed_; }
    const std::string& address() const { return address_; }
    const rt::Rectangle& rect() const { return rect_; }
    const std::shared_ptr<rt::WebView>& view() const { return view_; }
    const std::shared_ptr<rt::TextField>& status() const { return status_; }

private:
    rt::StagePtr stage_;
    rt::Rectangle rect_;
    std::shared_ptr<IURLHandler> urlHandler_;
    std::string address_;
    std::shared_ptr<rt::WebView> view_;
    std::shared_ptr<rt::TextField> status_;
    bool loaded_ = false, hidden_ = false, failed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    void onComplete();
    void onError();
    void onLocationChanging(rt::LocationChangeEvent& event);
    void attach();
    void showStatus(bool shown);
};

}  // namespace host
