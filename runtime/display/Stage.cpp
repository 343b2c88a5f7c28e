/*
 * Holds the program's stage, fits its authored area to the window and turns pointer and key input
 * into events. A pointer call stores the position, finds a target through find(), settles over and
 * out events in updateOver(), and then handles the move or button. Keys go to the focused object
 * while it is on this stage, else to the stage itself. Focus, over and press targets are weak
 * references, so they can expire and are locked before use.
 */
#include "runtime/display/Stage.h"

#include <algorithm>

#include "runtime/core/LocaleFree.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"

namespace rt {
namespace {

std::shared_ptr<Stage>& slot() {
    static std::shared_ptr<Stage> s;
    return s;
}

// {true, null} means content covers the point but no enabled object has claimed it yet; an
// interactive ancestor still may.
struct Hit {
    bool hit = false;
    DisplayObject* target = nullptr;
};

// Tries children from last to first, then the object's own content, so the topmost hit wins. The
// point is mapped into local space at each level, while global stays unchanged for mask tests.
Hit find(DisplayObject& o, const Point& inParent, const Point& global) {
    if (!o.visible() || o.isMaskOf()) return {};
    Matrix inv = o.transformMatrix();
    // A matrix without an inverse, such as one with zero scale, cannot map the point back, so the
    // whole subtree is missed.
    if (!inv.invert()) return {};
    Point l = inv.transformPoint(inParent);
    if (o.mask() && !o.mask()->hitTestPoint(global.x, global.y, true)) return {};
    bool enabled = o.isInteractive() && o.mouseEnabled();
    if (auto* c = o.asContainer()) {
        auto& kids = c->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            Hit h = find(**it, l, global);
            if (!h.hit) continue;
            // With mouseChildren off, a hit child only lends its shape: the container becomes the
            // target, or if it is disabled the subtree misses and objects beneath get their turn.
            if (!c->mouseChildren()) return enabled ? Hit{true, &o} : Hit{};
            if (h.target) return h;
            return {true, enabled ? &o : nullptr};
        }
    }
    // A disabled object's own drawing lets the point through; its children were already tried
    // above.
    if (o.isInteractive() && !o.mouseEnabled()) return {};
    if (o.hitContent(l.x, l.y, true)) return {true, enabled ? &o : nullptr};
    return {};
}

// Share of the spare space placed before the content: 0 for lo, 1 for hi, 0.5 when neither or both
// are given.
double alignFactor(const std::string& align, char lo, char hi) {
    bool l = align.find(lo) != std::string::npos, h = align.find(hi) != std::string::npos;
    if (l && !h) return 0;
    if (h && !l) return 1;
    return 0.5;
}

}  // namespace

// Sizes are at least 1 because stageToWindow() divides by them. The window size is copied from the
// authored size, which relies on authW_ and authH_ being declared first.
Stage::Stage(int width, int height)
    : authW_(std::max(1, width)), authH_(std::max(1, height)), winW_(authW_), winH_(authH_) {
    revoker_.ensure();
}

// Clears expired targets as well as those that have left this stage.
void Stage::dropDetachedTargets() {
    for (auto* w : {&focus_, &over_, &downTarget_}) {
        auto o = w->lock();
        if (!o || o->stage() != this) w->reset();
    }
}

std::shared_ptr<Stage> Stage::create(int width, int height) {
    return std::make_shared<Stage>(width, height);
}

std::shared_ptr<Stage> Stage::instance() {
    auto& s = slot();
    if (!s) s = create(600, 1024);
    return s;
}

void Stage::setInstance(std::shared_ptr<Stage> s) { slot() = std::move(s); }

int Stage::stageWidth() const { return scaleMode_ == ScaleMode::NO_SCALE ? winW_ : authW_; }
int Stage::stageHeight() const { return scaleMode_ == ScaleMode::NO_SCALE ? winH_ : authH_; }

void Stage::setWindowSize(int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w == winW_ && h == winH_) return;
    // Stored before RESIZE goes out, so listeners already read the new size.
    winW_ = w;
    winH_ = h;
    invalidate();
    dispatchEvent(Event(EventType::RESIZE));
}

void Stage::setScaleMode(const std::string& m) {
    if (m != ScaleMode::NO_SCALE && m != ScaleMode::EXACT_FIT && m != ScaleMode::SHOW_ALL &&
        m != ScaleMode::NO_BORDER) {
        logWarn("Stage: unknown scale mode '" + m + "', using showAll");
        scaleMode_ = ScaleMode::SHOW_ALL;
    } else {
        scaleMode_ = m;
    }
    invalidate();
}

void Stage::setAlign(const std::string& a) {
    align_.clear();
    for (char ch : a) {
        char u = asciiUpper(ch);
        if (u == 'T' || u == 'B' || u == 'L' || u == 'R') align_ += u;
    }
    invalidate();
}

void Stage::setQuality(const std::string& q) {
    std::string l = asciiLower(q);
    // The two grid names match by prefix, so "8x8linear" passes. An unknown quality keeps the
    // current one, whereas an unknown scale mode falls back to showAll.
    if (l != "low" && l != "medium" && l != "high" && l != "best" && l.rfind("8x8", 0) != 0 &&
        l.rfind("16x16", 0) != 0) {
        logWarn("Stage: unknown quality '" + q + "'");
        return;
    }
    quality_ = l;
}

double Stage::frameRate() const { return Loop::instance().frameRate(); }
void Stage::setFrameRate(double fps) { Loop::instance().setFrameRate(fps); }

void Stage::setColor(std::uint32_t rgb) {
    // Keeps the low 24 bits: 0xFF336699 becomes 0x336699.
    color_ = rgb & 0xFFFFFF;
    colorSet_ = true;
    invalidate();
}

void Stage::setDisplayState(const std::string& s) {
    std::string next = s == DisplayState::FULL_SCREEN || s == DisplayState::FULL_SCREEN_INTERACTIVE
                           ? s
                           : std::string(DisplayState::NORMAL);
    if (next == displayState_) return;
    bool wasFull = displayState_ != DisplayState::NORMAL, full = next != DisplayState::NORMAL;
    displayState_ = next;
    // Switching between the two full screen states stores the new name but sends neither request
    // nor event.
    if (wasFull != full) {
        if (onDisplayStateRequest) onDisplayStateRequest(full);
        dispatchEvent(Event(EventType::FULL_SCREEN));
    }
}

// Example: a 400 x 400 stage in an 800 x 600 window. showAll scales by min(2, 1.5) = 1.5 and
// leaves 200 spare pixels across, so centring gives ox = 100. noBorder scales by 2 and gives oy =
// -100, cropping top and bottom equally.
Matrix Stage::stageToWindow() const {
    double W = winW_, H = winH_, w = authW_, h = authH_;
    double sx = 1, sy = 1;
    if (scaleMode_ == ScaleMode::EXACT_FIT) {
        sx = W / w;
        sy = H / h;
        return Matrix(sx, 0, 0, sy, 0, 0);
    }
    if (scaleMode_ == ScaleMode::SHOW_ALL) sx = sy = std::min(W / w, H / h);
    if (scaleMode_ == ScaleMode::NO_BORDER) sx = sy = std::max(W / w, H / h);
    double ox = (W - w * sx) * alignFactor(align_, 'L', 'R');
    double oy = (H - h * sy) * alignFactor(align_, 'T', 'B');
    if (scaleMode_ == ScaleMode::NO_SCALE) {
        // The stage grows with the window; alignment places the authored area.
        ox = std::round(ox);
        oy = std::round(oy);
    }
    return Matrix(sx, 0, 0, sy, ox, oy);
}

int Stage::frameWidth() const { return scaleMode_ == ScaleMode::NO_SCALE ? winW_ : authW_; }
int Stage::frameHeight() const { return scaleMode_ == ScaleMode::NO_SCALE ? winH_ : authH_; }

// Only one of frameMatrix() and frameToWindow() carries the stageToWindow() mapping in a given
// mode, so scale and offset are not applied twice.
Matrix Stage::frameMatrix() const {
    return scaleMode_ == ScaleMode::NO_SCALE ? stageToWindow() : Matrix();
}

Matrix Stage::frameToWindow() const {
    return scaleMode_ == ScaleMode::NO_SCALE ? Matrix() : stageToWindow();
}

Point Stage::windowToStage(double wx, double wy) const {
    return stageToWindow().inverted().transformPoint({wx, wy});
}

void Stage::setFocus(const std::shared_ptr<DisplayObject>& o) {
    auto old = focus_.lock();
    if (old == o) return;
    // Set before the events, so a FOCUS_OUT listener that asks for focus() already sees the new
    // object.
    focus_ = o;
    if (old) {
        old->focusChanged(false);
        old->dispatchEvent(Event(EventType::FOCUS_OUT, true));
    }
    if (o) {
        o->focusChanged(true);
        o->dispatchEvent(Event(EventType::FOCUS_IN, true));
    }
}

std::shared_ptr<DisplayObject> Stage::hitTarget(double sx, double sy) {
    Point g(sx, sy);
    auto& kids = children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        // Top-level children have the stage as parent, so the parent point and the global point
        // are the same here.
        Hit h = find(**it, g, g);
        if (!h.hit) continue;
        if (h.target) return h.target->self();
        // Covered by content nobody claimed: lower children are not tried and the stage takes the
        // hit.
        break;
    }
    return self();
}

void Stage::dispatchMouse(const std::shared_ptr<DisplayObject>& target, const char* type,
                          bool bubbles) {
    if (!target) return;
    MouseEvent ev(type, bubbles);
    ev.stageX = px_;
    ev.stageY = py_;
    Point l = target->globalToLocal({px_, py_});
    ev.localX = l.x;
    ev.localY = l.y;
    ev.buttonDown = down_;
    target->dispatchEvent(ev);
}

// Moving from A to its sibling B under P sends A MOUSE_OUT and ROLL_OUT, then B ROLL_OVER and
// MOUSE_OVER. P is in both chains, so it gets no roll event.
void Stage::updateOver(const std::shared_ptr<DisplayObject>& target) {
    auto old = over_.lock();
    if (old == target) return;
    over_ = target;
    // Chains run from the object up to the root. They hold shared pointers and are both built
    // before any event, so listeners may rearrange the tree meanwhile.
    auto chainOf = [](const std::shared_ptr<DisplayObject>& o) {
        std::vector<std::shared_ptr<DisplayObject>> c;
        for (DisplayObject* p = o.get(); p; p = p->parent())
            if (auto sp = p->self()) c.push_back(sp);
        return c;
    };
    auto oldChain = old ? chainOf(old) : std::vector<std::shared_ptr<DisplayObject>>{};
    auto newChain = target ? chainOf(target) : std::vector<std::shared_ptr<DisplayObject>>{};
    auto in = [](const std::vector<std::shared_ptr<DisplayObject>>& c,
                 const std::shared_ptr<DisplayObject>& o) {
        return std::find(c.begin(), c.end(), o) != c.end();
    };
    if (old) {
        dispatchMouse(old, EventType::MOUSE_OUT);
        for (auto& o : oldChain)
            if (!in(newChain, o)) dispatchMouse(o, EventType::ROLL_OUT, false);
    }
    if (target) {
        // Reversed, so outer objects get ROLL_OVER before inner ones.
        for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
            if (!in(oldChain, *it)) dispatchMouse(*it, EventType::ROLL_OVER, false);
        dispatchMouse(target, EventType::MOUSE_OVER);
    }
}

void Stage::pointer(Pointer kind, double sx, double sy) {
    // Keeps the stage alive if a listener drops the last other reference to it.
    auto keep = self();
    px_ = sx;
    py_ = sy;
    auto target = hitTarget(sx, sy);
    // Over and out events come before the button event, and still show the button state from
    // before this call.
    updateOver(target);
    switch (kind) {
        case Pointer::Move:
            dispatchMouse(target, EventType::MOUSE_MOVE);
            break;
        case Pointer::Down:
            down_ = true;
            downTarget_ = target;
            // Pressing on something that does not accept focus clears the current focus.
            setFocus(target && target->acceptsFocus() ? target : nullptr);
            dispatchMouse(target, EventType::MOUSE_DOWN);
            break;
        case Pointer::Up: {
            down_ = false;
            auto pressed = downTarget_.lock();
            // Cleared before MOUSE_UP is sent, so each press can yield at most one click.
            downTarget_.reset();
            dispatchMouse(target, EventType::MOUSE_UP);
            // A click needs press and release on the same object, still on this stage.
            if (pressed && pressed == target && target->stage() == this)
                dispatchMouse(target, EventType::CLICK);
            break;
        }
    }
}

void Stage::pointerInWindow(Pointer kind, double wx, double wy) {
    Point p = windowToStage(wx, wy);
    pointer(kind, p.x, p.y);
}

void Stage::tap(double sx, double sy) {
    pointer(Pointer::Move, sx, sy);
    pointer(Pointer::Down, sx, sy);
    pointer(Pointer::Up, sx, sy);
}

void Stage::dispatchKey(const char* type, int keyCode, unsigned charCode, bool shift, bool ctrl,
                        bool alt) {
    auto keep = self();
    auto f = focus_.lock();
    // A focused object that has left this stage is passed over, and the event goes to the stage.
    if (f && f->stage() != this) f.reset();
    KeyboardEvent ev(type, true);
    ev.keyCode = keyCode;
    ev.charCode = charCode;
    ev.shiftKey = shift;
    ev.ctrlKey = ctrl;
    ev.altKey = alt;
    // The focused object handles the key itself first; listeners hear of it afterwards.
    if (f && std::string(type) == EventType::KEY_DOWN) f->focusKeyDown(ev);
    if (f)
        f->dispatchEvent(ev);
    else
        dispatchEvent(ev);
}

void Stage::keyDown(int keyCode, unsigned charCode, bool shift, bool ctrl, bool alt) {
    dispatchKey(EventType::KEY_DOWN, keyCode, charCode, shift, ctrl, alt);
}

void Stage::keyUp(int keyCode, unsigned charCode, bool shift, bool ctrl, bool alt) {
    dispatchKey(EventType::KEY_UP, keyCode, charCode, shift, ctrl, alt);
}

void Stage::textInput(const std::string& utf8) {
    auto f = focus_.lock();
    // Text has no fallback to the stage: without a focused object here it is dropped.
    if (f && f->stage() == this) f->focusTextInput(utf8);
}

void Stage::setActive(bool a) {
    if (a == active_) return;
    active_ = a;
    dispatchEvent(Event(a ? EventType::ACTIVATE : EventType::DEACTIVATE));
}

}  // namespace rt
