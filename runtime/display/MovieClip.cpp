/*
 * Shows one frame of children at a time and steps playing clips from the loop. Starting a clip
 * puts a weak entry in a shared list; the frame hook walks that list and calls advance(), which
 * hands the next frame number to show(). Jumps and single steps go through show() too, where the
 * display list is brought in line with the frame. Stopping or destroying the clip, or revoking its
 * scope, takes the entry out.
 */
#include "runtime/display/MovieClip.h"

#include <algorithm>

#include "runtime/core/Log.h"
#include "runtime/core/LoopHook.h"

namespace rt {
namespace {

struct Playing {
    std::weak_ptr<MovieClip> clip;
    ScopeId scope;
};

std::vector<Playing>& playing() {
    static std::vector<Playing> list;
    return list;
}

LoopHook& hook() {
    static LoopHook h(Loop::Phase::Frame, [] {
        // Walks a copy, so a clip started or stopped during the pass cannot invalidate the
        // iteration; a stopped one returns early from advance().
        auto snapshot = playing();
        for (auto& p : snapshot)
            if (auto c = p.clip.lock()) c->advance();
        auto& l = playing();
        l.erase(std::remove_if(l.begin(), l.end(), [](auto& p) { return p.clip.expired(); }),
                l.end());
    });
    return h;
}

// A clip made by a module holds its control block in the module's code:
// the entry must go before the module is unloaded.
LoopRevoker& revoker() {
    static LoopRevoker r([](ScopeId scope) {
        auto& l = playing();
        l.erase(std::remove_if(l.begin(), l.end(), [scope](auto& p) { return p.scope == scope; }),
                l.end());
    });
    return r;
}

}  // namespace

MovieClip::MovieClip() = default;
// A clip made by a loaded module has its control block in the module's
// code: the list must not hold even a weak reference to it past its death,
// or releasing it after the module is unloaded would jump into freed code.
MovieClip::~MovieClip() {
    // The strong count is already zero when a shared clip's destructor runs, so its own entry
    // tests as expired.
    auto& l = playing();
    l.erase(std::remove_if(l.begin(), l.end(), [](auto& p) { return p.clip.expired(); }), l.end());
}

void MovieClip::setFrames(std::vector<MovieClipFrame> frames) {
    for (auto& c : shown_)
        if (c->parent() == this) removeChild(c);
    shown_.clear();
    frames_ = std::move(frames);
    // Frame 0 matches no real frame, so show(1) cannot return early as already shown.
    current_ = 0;
    show(1);
}

void MovieClip::addFrame(MovieClipFrame frame) {
    frames_.push_back(std::move(frame));
    if (frames_.size() == 1) {
        current_ = 0;
        show(1);
    }
}

std::string MovieClip::currentLabel() const {
    // A frame without a label takes the nearest earlier one: with labels on frames 1 and 4, frame
    // 3 reports that of frame 1.
    for (int f = current_; f >= 1; --f)
        if (!frames_[std::size_t(f - 1)].label.empty()) return frames_[std::size_t(f - 1)].label;
    return "";
}

void MovieClip::setPlaying(bool p) {
    // Keeps a clip from being listed twice, which would advance it two frames per loop frame.
    if (p == playing_) return;
    playing_ = p;
    auto& l = playing();
    if (p) {
        auto me = std::static_pointer_cast<MovieClip>(self());
        if (!me) {
            logWarn("MovieClip: a clip outside shared ownership cannot play");
            playing_ = false;
            return;
        }
        l.push_back({me, Scope::current()});
        hook().ensure();
        revoker().ensure();
    } else {
        l.erase(std::remove_if(
                    l.begin(), l.end(),
                    [this](auto& p) { return p.clip.expired() || p.clip.lock().get() == this; }),
                l.end());
    }
}

void MovieClip::play() {
    if (totalFrames() > 1) setPlaying(true);
}

void MovieClip::stop() { setPlaying(false); }

void MovieClip::gotoAndStop(int frame) {
    stop();
    show(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    show(frame);
    play();
}

int MovieClip::frameOf(const std::string& label) const {
    for (std::size_t i = 0; i < frames_.size(); ++i)
        if (frames_[i].label == label) return int(i) + 1;
    logWarn("MovieClip: no frame labelled '" + label + "'");
    // Frames count from 1, so 0 can mean not found and the callers leave the clip as it was.
    return 0;
}

void MovieClip::gotoAndStop(const std::string& label) {
    if (int f = frameOf(label)) gotoAndStop(f);
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = frameOf(label)) gotoAndPlay(f);
}

void MovieClip::nextFrame() {
    stop();
    if (current_ < totalFrames()) show(current_ + 1);
}

void MovieClip::prevFrame() {
    stop();
    if (current_ > 1) show(current_ - 1);
}

void MovieClip::advance() {
    if (!playing_ || totalFrames() <= 1) return;
    show(current_ >= totalFrames() ? 1 : current_ + 1);
}

void MovieClip::show(int frame) {
    if (frames_.empty()) return;
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == current_) return;
    current_ = frame;
    const MovieClipFrame& f = frames_[std::size_t(frame - 1)];
    // Children that the new frame also lists stay attached and are only reordered below.
    for (auto& c : shown_)
        if (c->parent() == this &&
            std::find(f.children.begin(), f.children.end(), c) == f.children.end())
            removeChild(c);
    if (frameBitmap_ && !f.bitmap && frameBitmap_->parent() == this) removeChild(frameBitmap_);
    shown_.clear();
    if (f.bitmap) {
        if (!frameBitmap_) frameBitmap_ = Bitmap::create(nullptr, true);
        frameBitmap_->setBitmapData(f.bitmap);
        if (frameBitmap_->parent() != this) addChildAt(frameBitmap_, 0);
    }
    // The picture takes index 0, so with one present the first two children go to 1 and 2; null
    // children use up no index.
    int at = frameBitmap_ && frameBitmap_->parent() == this ? 1 : 0;
    for (auto& c : f.children) {
        if (!c) continue;
        if (c->parent() != this)
            addChildAt(c, std::min(at, numChildren()));
        else
            setChildIndex(c, std::min(at, numChildren() - 1));
        ++at;
        shown_.push_back(c);
    }
}

}  // namespace rt
