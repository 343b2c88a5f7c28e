/*
 * Defines the event objects that dispatchers hand to listeners, with the type names and key codes
 * both sides compare. The dispatcher writes the target and phase, while listeners answer through
 * the stop and prevent methods, whose flags are read back by the dispatching code. Listeners get
 * the event by reference, so a change made by one is seen by those called after it.
 */
#pragma once
#include <string>

namespace rt {

class EventDispatcher;

// Event type names used across the runtime and the game.
namespace EventType {
// Event types are compared as std::string text, not by address, so a plain "enterFrame" matches
// this constant too.
inline constexpr const char* ENTER_FRAME = "enterFrame";
inline constexpr const char* ADDED = "added";
inline constexpr const char* REMOVED = "removed";
inline constexpr const char* ADDED_TO_STAGE = "addedToStage";
inline constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
inline constexpr const char* MOUSE_DOWN = "mouseDown";
inline constexpr const char* MOUSE_UP = "mouseUp";
inline constexpr const char* CLICK = "click";
inline constexpr const char* MOUSE_OVER = "mouseOver";
inline constexpr const char* MOUSE_OUT = "mouseOut";
inline constexpr const char* ROLL_OVER = "rollOver";
inline constexpr const char* ROLL_OUT = "rollOut";
inline constexpr const char* MOUSE_MOVE = "mouseMove";
inline constexpr const char* KEY_DOWN = "keyDown";
inline constexpr const char* KEY_UP = "keyUp";
inline constexpr const char* ACTIVATE = "activate";
inline constexpr const char* DEACTIVATE = "deactivate";
inline constexpr const char* RESIZE = "resize";
inline constexpr const char* FULL_SCREEN = "fullScreen";
inline constexpr const char* FOCUS_IN = "focusIn";
inline constexpr const char* FOCUS_OUT = "focusOut";
inline constexpr const char* CHANGE = "change";
inline constexpr const char* COMPLETE = "complete";
inline constexpr const char* ERROR = "error";
inline constexpr const char* IO_ERROR = "ioError";
inline constexpr const char* PROGRESS = "progress";
inline constexpr const char* TIMER = "timer";
inline constexpr const char* TIMER_COMPLETE = "timerComplete";
inline constexpr const char* SOUND_COMPLETE = "soundComplete";
inline constexpr const char* EXITING = "exiting";
inline constexpr const char* BACK = "back";
}  // namespace EventType

// The phase decides which listeners run: Capturing takes only those added with useCapture, the
// other phases only those added without it. A capture listener is therefore skipped at the target
// itself.
enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}
    virtual ~Event() = default;

    std::string type;
    bool bubbles;
    bool cancelable;
    // Neither pointer owns its dispatcher, and dispatchEvent() leaves both set when it returns, so
    // they can outlive what they point to.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;
    EventPhase eventPhase = EventPhase::None;

    // The current dispatcher's remaining listeners still run, as invokeListeners() breaks off only
    // on immediateStopped().
    void stopPropagation() { stopped_ = true; }
    void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
    // Without cancelable this does nothing, and dispatchEvent() then returns true whatever the
    // listeners ask for.
    void preventDefault() {
        if (cancelable) prevented_ = true;
    }
    bool isDefaultPrevented() const { return prevented_; }
    bool propagationStopped() const { return stopped_; }
    bool immediateStopped() const { return stoppedNow_; }

private:
    // Nothing clears these flags. An event that was stopped immediately and is dispatched again
    // reaches just one listener, so make a new event for each dispatch.
    bool stopped_ = false;
    bool stoppedNow_ = false;
    bool prevented_ = false;
};

// Pointer events carry local and stage coordinates.
class MouseEvent : public Event {
public:
    using Event::Event;
    double localX = 0, localY = 0;
    double stageX = 0, stageY = 0;
    bool buttonDown = false;
};

// Key codes as the game data uses them: letters are their upper-case ASCII
// code (N is 78), Enter 13, Escape 27, arrows 37-40, the device back key 16777238.
namespace Key {
inline constexpr int BACKSPACE = 8;
inline constexpr int TAB = 9;
inline constexpr int ENTER = 13;
inline constexpr int SHIFT = 16;
inline constexpr int ESCAPE = 27;
inline constexpr int SPACE = 32;
inline constexpr int LEFT = 37;
inline constexpr int UP = 38;
inline constexpr int RIGHT = 39;
inline constexpr int DOWN = 40;
inline constexpr int N = 78;
// Does not fit in 16 bits, so key codes need a full int wherever they are stored.
inline constexpr int BACK = 16777238;
}  // namespace Key

class KeyboardEvent : public Event {
public:
    using Event::Event;
    int keyCode = 0;
    unsigned charCode = 0;
    bool shiftKey = false, ctrlKey = false, altKey = false;
};

// Text events (error, I/O error) carry a message.
class TextEvent : public Event {
public:
    TextEvent(std::string type, std::string text, bool bubbles = false)
        : Event(std::move(type), bubbles), text(std::move(text)) {}
    std::string text;
};

class ProgressEvent : public Event {
public:
    // Takes no bubbles or cancelable argument, so both start out false.
    ProgressEvent(std::string type, double loaded, double total)
        : Event(std::move(type)), bytesLoaded(loaded), bytesTotal(total) {}
    double bytesLoaded;
    double bytesTotal;
};

}  // namespace rt
