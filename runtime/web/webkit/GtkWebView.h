#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/LoopHook.h"
#include "runtime/web/WebView.h"

namespace rt {

// The web view of a desktop with a display: a WebKitGTK view. When the
// program has a window the view lives in a borderless window kept over it
// at the view's rectangle; a headless run keeps it off the screen and
// paints its page into the stage's pictures. GLib's main context is pumped
// once per loop turn; on a manual clock a turn waits (within a limit) for
// a pending load, so scripted runs stay repeatable.
// Navigations the page starts (links, forms, script on a tap, new windows)
// are offered as a cancellable "locationChanging"; only http and https are
// ever followed, and an offered link of any other scheme that no listener
// took goes to the system's opener. Load completion and failure (a server
// error included) arrive as "complete" and "error" on a later turn. The
// web process runs in WebKit's sandbox, with no disk cache or cookies kept.
class GtkWebView : public WebView, public std::enable_shared_from_this<GtkWebView> {
public:
    // Starts GTK when a display is there and makes WebView::create() give
    // these views; false, with nothing changed, without a display.
    static bool install();
    static bool available();
    // Turns the loop until fn holds or the wall-clock limit passes.
    static bool pumpUntil(const std::function<bool()>& fn, double limitMs = 10000);

    GtkWebView();
    ~GtkWebView() override;

    void loadURL(const std::string& url) override;
    void attach(const Viewport& viewport) override;
    void detach() override;
    void dispose() override;
    std::string location() const override;
    std::string title() const override;
    bool attached() const override { return attached_; }
    Viewport viewport() const override { return viewport_; }
    bool paintInto(BitmapData& frame, const Matrix& stageToFrame) override;

    // A load has started and has neither finished nor failed yet.
    bool loading() const { return loading_; }
    bool onScreen() const { return onScreen_; }
    // How long a manual-clock turn has waited for the current load.
    double waitedMs() const { return waitedMs_; }
    void addWaited(double ms) { waitedMs_ += ms; }
    // A finished load waiting for its title reports once it has come (or a moment passed).
    void checkPendingComplete();
    // An attached view on the screen moves with the game's window.
    void follow();

    struct Native;

private:
    std::unique_ptr<Native> n_;
    Viewport viewport_;
    bool attached_ = false, loading_ = false, failed_ = false, disposed_ = false;
    bool onScreen_ = false;
    double waitedMs_ = 0, titleWaitStart_ = 0;
    bool completePending_ = false;

    friend struct GtkWebViewSignals;
    void place();
    void loadStarted();
    void loadFinished();
    void loadFailed(const std::string& message);
    void emitComplete();
    // Whether the view may follow the navigation.
    bool offer(const std::string& uri);
    void emitLater(std::function<void(GtkWebView&)> fn);
};

}  // namespace rt
