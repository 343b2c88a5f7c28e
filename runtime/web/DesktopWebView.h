#pragma once
#include <memory>

#include "runtime/web/WebView.h"

namespace rt {

// This desktop has no web engine: every load reports an error on a later
// turn, so pages take their offline path.
class DesktopWebView : public WebView, public std::enable_shared_from_this<DesktopWebView> {
public:
    static constexpr const char* kNoEngine = "no web view on this desktop";

    void loadURL(const std::string& url) override;
    void attach(const Viewport& viewport) override;
    void detach() override { attached_ = false; }
    std::string location() const override { return location_; }
    std::string title() const override { return ""; }
    bool attached() const override { return attached_; }
    Viewport viewport() const override { return viewport_; }

private:
    std::string location_;
    Viewport viewport_;
    bool attached_ = false;
};

}  // namespace rt
