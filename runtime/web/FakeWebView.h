#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/web/WebView.h"

namespace rt {

// A scripted web view for tests. A test finishes or fails the pending load
// and plays navigations; events go out on the next turn like a real view's.
class FakeWebView : public WebView, public std::enable_shared_from_this<FakeWebView> {
public:
    // Makes WebView::create() hand out fakes; `made` collects them.
    static void install(std::vector<std::shared_ptr<FakeWebView>>* made);

    void loadURL(const std::string& url) override;
    void attach(const Viewport& viewport) override;
    void detach() override { attached_ = false; }
    void dispose() override {
        detach();
        disposed = true;
    }
    std::string location() const override { return location_; }
    std::string title() const override { return title_; }
    bool attached() const override { return attached_; }
    Viewport viewport() const override { return viewport_; }

    void completeLoad(const std::string& title = "");
    void failLoad(const std::string& message = "load failed");
    // The page asks to go to url: "locationChanging" first; followed unless cancelled.
    void navigate(const std::string& url);

    std::vector<std::string> loads;     // every loadURL, in order
    std::vector<std::string> followed;  // navigations that were not cancelled
    std::vector<std::string> cancelled;
    bool disposed = false;

private:
    void later(std::function<void(FakeWebView&)> fn);
    std::string location_, title_;
    Viewport viewport_;
    bool attached_ = false;
};

}  // namespace rt
