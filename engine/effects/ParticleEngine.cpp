/*
 * Runs a small particle system and draws it into one bitmap. Each update lets the emitters add
 * particles, moves and ages all of them, removes the expired and the surplus, then renders. A
 * particle is one index across six parallel lists, so whatever adds or removes an entry must do so
 * in all six and keep their order. Rendering tracks the rectangle that may hold pixels, so that
 * clearing, fading and change notices stay within it.
 */
#include "engine/effects/ParticleEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/effects/ParticleEmitter.h"
#include "engine/effects/ParticleStyle.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/Pixel.h"

namespace engine {
namespace {

constexpr double kDamping = 0.99;
constexpr double kFizzle = 0.15;
constexpr double kTrailFade = 0.8;
// Fading by 0.8 leaves the faintest pixels as they are: after this many
// frames without a particle the trails are cleared.
constexpr int kTrailFrames = 30;
constexpr int kDefaultDiameter = 5;
constexpr std::uint32_t kDefaultColor1 = 0xFF0000;
constexpr std::uint32_t kDefaultColor2 = 0xFFFF00;

// Whole-pixel placement of a copy; none for a number that is not a usable
// coordinate (NaN, infinite, or far outside any buffer).
bool pixelCoordinate(double v, int& out) {
    // The limit also keeps the cast to int defined. Floor, unlike a plain cast, sends -0.5 to -1,
    // so movement across zero stays even.
    if (!std::isfinite(v) || v < -1e6 || v > 1e6) return false;
    out = int(std::floor(v));
    return true;
}

}  // namespace

ParticleEngine::ParticleEngine(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      buffer_(rt::BitmapData::create(width_, height_, true, 0)),
      view_(rt::Bitmap::create(buffer_)),
      usedVersion_(buffer_->version()) {
    // A clear buffer is not drawn at all (the view is no pointer target
    // either way: a bitmap is not interactive).
    view_->setVisible(false);
}

// The frame listener captures a bare this, so the shared flag is cleared before unregistering; a
// listener that still runs afterwards finds it false or gone and does nothing.
ParticleEngine::~ParticleEngine() {
    *alive_ = false;
    unregisterFrameEvent();
}

void ParticleEngine::addEmitter(std::shared_ptr<ParticleEmitter> emitter) {
    if (emitter) emitters_.push_back(std::move(emitter));
}

void ParticleEngine::addParticle(double x, double y, double vx, double vy, int life,
                                 int bitmapIndex) {
    x_.push_back(x);
    y_.push_back(y);
    // Speed is stored as a previous position: x = 10 with vx = 2 gives 8, and the first step then
    // moves by 2 * 0.99.
    px_.push_back(x - vx);
    py_.push_back(y - vy);
    life_.push_back(life);
    bmp_.push_back(bitmapIndex);
}

int ParticleEngine::addParticleBitmap(std::shared_ptr<rt::BitmapData> bitmap) {
    bitmaps_.push_back(std::move(bitmap));
    return int(bitmaps_.size());
}

// An unknown index gives a null pointer, which render() skips. The reference points into bitmaps_,
// so it must not be held across addParticleBitmap(), which may reallocate the list.
const std::shared_ptr<rt::BitmapData>& ParticleEngine::particleBitmap(int index) const {
    static const std::shared_ptr<rt::BitmapData> none;
    if (index < 0 || index >= int(bitmaps_.size())) return none;
    return bitmaps_[std::size_t(index)];
}

const std::shared_ptr<ParticleStyle>& ParticleEngine::defaultStyle() {
    if (!defaultStyle_)
        defaultStyle_ = std::make_shared<ParticleStyle>(*this, kDefaultDiameter, kDefaultColor1,
                                                        kDefaultColor2);
    return defaultStyle_;
}

void ParticleEngine::registerFrameEvent(const std::shared_ptr<rt::DisplayObject>& object) {
    // Dropping the old listener first keeps update() from running twice a frame; passing null
    // therefore just detaches the engine.
    unregisterFrameEvent();
    if (!object) return;
    frameSource_ = object;
    std::weak_ptr<bool> alive = alive_;
    frameListener_ =
        object->addEventListener(rt::EventType::ENTER_FRAME, [this, alive](rt::Event&) {
            if (auto a = alive.lock(); a && *a) update();
        });
}

void ParticleEngine::unregisterFrameEvent() {
    // The source is held weakly, so it may be gone already; then there is no listener left to
    // remove.
    if (auto o = frameSource_.lock(); o && frameListener_) o->removeEventListener(frameListener_);
    frameSource_.reset();
    frameListener_ = 0;
}

void ParticleEngine::update() {
    // Particles made here are moved and aged in this same update, so one with a life of 1 is
    // removed before it is ever drawn.
    for (const auto& e : emitters_) e->update(*this);
    // Dead emitters go only after the loop, since erasing inside it would invalidate its
    // iterators.
    std::erase_if(emitters_, [](const std::shared_ptr<ParticleEmitter>& e) { return e->dead; });

    rt::RandomStream& rnd = rt::Random::effects();
    const double w = width_, h = height_;
    // Deaths are only flagged here; the lists keep their size and indexes until the loop is over.
    std::vector<char> dead(x_.size(), 0);
    bool anyDead = false;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        double x = x_[i], y = y_[i];
        // With a position of 10 and a previous one of 8, the particle moves to 11.98, and 10
        // becomes the previous position.
        x_[i] = x + (x - px_[i]) * kDamping;
        y_[i] = y + (y - py_[i]) * kDamping;
        px_[i] = x;
        py_[i] = y;
        if (particlesFizzle) {
            // Shifting the previous position leaves this frame's place alone and changes the speed
            // of the next step.
            px_[i] += rnd.next() * 2 * kFizzle - kFizzle;
            py_[i] += rnd.next() * 2 * kFizzle - kFizzle;
        }
        if (--life_[i] <= 0) {
            dead[i] = 1;
            anyDead = true;
        }
        if (particlesUseBounds) {
            // An overshoot is mirrored on the edge: 3 pixels beyond h becomes 3 pixels inside it.
            // Only the current position is changed.
            if (y_[i] > h)
                y_[i] = h - (y_[i] - h);
            else if (y_[i] < 0)
                y_[i] = -y_[i];
            if (x_[i] > w)
                x_[i] = w - (x_[i] - w);
            else if (x_[i] < 0)
                x_[i] = -x_[i];
        }
    }
    if (anyDead) removeDead(dead);
    // The limit is applied after the emitters have run, so the lists may exceed it for a while. A
    // negative maximum counts as 0, and 1005 particles under a limit of 1000 lose the first five.
    const std::size_t cap = std::size_t(std::max(0, maxParticles));
    if (x_.size() > cap) dropOldest(x_.size() - cap);
    render();
}

// Compacts the lists in place. Since out never passes i, no survivor is overwritten before it is
// copied, and the oldest-first order that dropOldest() relies on is kept.
void ParticleEngine::removeDead(const std::vector<char>& dead) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < x_.size(); ++i) {
        if (dead[i]) continue;
        x_[out] = x_[i];
        y_[out] = y_[i];
        px_[out] = px_[i];
        py_[out] = py_[i];
        life_[out] = life_[i];
        bmp_[out] = bmp_[i];
        ++out;
    }
    for (auto* v : {&x_, &y_, &px_, &py_}) v->resize(out);
    life_.resize(out);
    bmp_.resize(out);
}

void ParticleEngine::dropOldest(std::size_t n) {
    auto cut = [n](auto& v) { v.erase(v.begin(), v.begin() + std::ptrdiff_t(n)); };
    cut(x_);
    cut(y_);
    cut(px_);
    cut(py_);
    cut(life_);
    cut(bmp_);
}

void ParticleEngine::render() {
    rt::BitmapData& dst = *buffer_;
    // The buffer is changed only where particles are drawn or were: a frame
    // with none, after their last pixels are gone, leaves it as it is.
    if (dst.version() != usedVersion_) {
        // Another writer may have left pixels anywhere, so the whole buffer counts as used and
        // gets cleared or faded.
        usedX0_ = usedY0_ = 0;
        usedX1_ = width_;
        usedY1_ = height_;
    }
    const bool used = usedX1_ > usedX0_ && usedY1_ > usedY0_;
    if (x_.empty() && !used) return;
    // Starts from the old rectangle, because erased or faded pixels are changes too, and grows
    // with each copy drawn.
    int tx0 = usedX0_, ty0 = usedY0_, tx1 = usedX1_, ty1 = usedY1_;  // what this frame changes
    bool keep = false;  // whether what was drawn stays (fading) or goes
    if (particlesBlur && used) {
        quietFrames_ = x_.empty() ? quietFrames_ + 1 : 0;
        keep = quietFrames_ < kTrailFrames;
    }
    if (used) {
        // The fade factor as a byte: 0.8 * 255 = 204. The bounds are long to match what lround
        // returns.
        const std::uint32_t a = std::uint32_t(std::clamp(std::lround(kTrailFade * 255), 0L, 255L));
        for (int y = usedY0_; y < usedY1_; ++y) {
            std::uint32_t* d = dst.row(y);
            if (keep)
                for (int x = usedX0_; x < usedX1_; ++x) d[x] = rt::px::scale(d[x], a);
            else
                std::fill(d + usedX0_, d + usedX1_, 0u);
        }
    }
    if (!keep) usedX0_ = usedY0_ = usedX1_ = usedY1_ = 0;
    // An empty rectangle is replaced, not joined: joining 0..0 with 50..55 would wrongly give
    // 0..55. The right and bottom edges are exclusive.
    auto grow = [](int& a0, int& b0, int& a1, int& b1, int x0, int y0, int x1, int y1) {
        if (a1 <= a0 || b1 <= b0) {
            a0 = x0, b0 = y0, a1 = x1, b1 = y1;
            return;
        }
        a0 = std::min(a0, x0), b0 = std::min(b0, y0), a1 = std::max(a1, x1), b1 = std::max(b1, y1);
    };
    for (std::size_t i = 0; i < x_.size(); ++i) {
        const auto& src = particleBitmap(bmp_[i]);
        int left = 0, top = 0;
        if (!src || !pixelCoordinate(x_[i], left) || !pixelCoordinate(y_[i], top)) continue;
        // Copies are clipped to the buffer: rising particles cross y = 0.
        const int x0 = std::max(0, left), y0 = std::max(0, top);
        const int x1 = std::min(width_, left + src->width());
        const int y1 = std::min(height_, top + src->height());
        if (x1 <= x0 || y1 <= y0) continue;
        for (int y = y0; y < y1; ++y) {
            // Skips the source pixels cut off at the left and top: with left = -2, x0 is 0 and
            // copying starts at source column 2.
            const std::uint32_t* s = std::as_const(*src).row(y - top) + (x0 - left);
            std::uint32_t* d = dst.row(y) + x0;
            for (int x = x0; x < x1; ++x) rt::px::blendInto(*d++, *s++);
        }
        grow(usedX0_, usedY0_, usedX1_, usedY1_, x0, y0, x1, y1);
        grow(tx0, ty0, tx1, ty1, x0, y0, x1, y1);
    }
    // One notice covers everything erased, faded or drawn in this frame.
    if (tx1 > tx0 && ty1 > ty0)
        dst.touch({double(tx0), double(ty0), double(tx1 - tx0), double(ty1 - ty0)});
    // Must come after the last write and touch(), or the next frame would take this engine's own
    // changes for somebody else's.
    usedVersion_ = dst.version();
    view_->setVisible(usedX1_ > usedX0_ && usedY1_ > usedY0_);
}

}  // namespace engine
