#pragma once
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Event.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Matrix.h"

namespace rt {

namespace EventType {
inline constexpr const char* LOCATION_CHANGING = "locationChanging";
}

// Sent before the view follows a navigation; cancelling it keeps the page.
class LocationChangeEvent : public Event {
public:
    explicit LocationChangeEvent(std::string location)
        : Event(EventType::LOCATION_CHANGING, false, true), location(std::move(location)) {}
    std::string location;
};

// An embedded web view over a rectangle of the stage. Events: "complete"
// when a page has loaded, "error" (TextEvent) when it could not,
// "locationChanging" before a navigation. Events always come on a later
// turn than the call that caused them.
class WebView : public EventDispatcher {
public:
    struct Viewport {
        double x = 0, y = 0, width = 0, height = 0;
    };

    // The process's kind of web view (the desktop's by default; tests install a fake).
    using Factory = std::function<std::shared_ptr<WebView>()>;
    static std::shared_ptr<WebView> create();
    static void setFactory(Factory factory);

    virtual void loadURL(const std::string& url) = 0;
    virtual void attach(const Viewport& viewport) = 0;  // shown above the stage
    virtual void detach() = 0;
    virtual void dispose() { detach(); }

    virtual std::string location() const = 0;
    virtual std::string title() const = 0;
    virtual bool attached() const = 0;
    virtual Viewport viewport() const = 0;

    // A view drawn by the runtime itself (one kept off the screen) paints
    // its page into a picture of the stage; stageToFrame maps stage
    // coordinates to the picture's pixels. False when it has nothing to paint.
    virtual bool paintInto(BitmapData& /*frame*/, const Matrix& /*stageToFrame*/) { return false; }
    // Every live view that is attached paints into the picture, in the order made.
    static bool paintAttached(BitmapData& frame, const Matrix& stageToFrame);

protected:
    WebView();
    ~WebView() override;
};

}  // namespace rt
