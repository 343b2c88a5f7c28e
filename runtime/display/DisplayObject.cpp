/*
 * Keeps the placement, look and change stamps of a display tree node, and sends events through its
 * ancestors. A change that affects drawing takes a fresh number from a shared counter, and markUp
 * writes it into the node or its parent and on up to the root, so a cache can spot a stale subtree
 * by comparing numbers. Matrices, bounds and hit tests are worked out on demand by walking the
 * parent links. The counters and the dispatch hold are globals without locks, so the tree has to
 * be used from one thread.
 */
#include "runtime/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "runtime/core/Log.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Stage.h"

namespace rt {
namespace {

std::uint64_t gStamp = 1;
// Incremented before use, so the first node gets 1 and 0 is not handed out.
std::uint64_t gSerial = 0;
// Masks that mask each other would mark one another for ever.
int gMaskDepth = 0;

// Nodes of every chain being dispatched, released when the outermost dispatch returns.
struct DispatchHold {
    // Counts nested dispatches. Nodes pile up in held until it is back at 0.
    int depth = 0;
    std::vector<std::shared_ptr<DisplayObject>> held;
};
DispatchHold& hold() {
    static DispatchHold h;
    return h;
}

// fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
// becomes -90, -190 becomes 170 and -180 becomes 180. NaN and infinities become 0.
double normalizeDegrees(double d) {
    if (!std::isfinite(d)) return 0;
    d = std::fmod(d, 360.0);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

DisplayObject::DisplayObject() : stamp_(++gStamp), contentStamp_(stamp_), serial_(++gSerial) {}

// The mask is still owned by this node while the destructor body runs, so its list can be reached.
// Leaving the raw pointer there would make a later markUp on the mask follow a dead object.
DisplayObject::~DisplayObject() {
    if (mask_) std::erase(mask_->maskUsers_, this);
}

// Non-finite values are dropped and the old value stays, since one NaN would spread through every
// matrix below this node. NaN also never equals itself, so the equality test alone would let it
// through.
#define RT_SETTER(fn, field, sideEffect)      \
    void DisplayObject::fn(double v) {        \
        if (!finite(v) || field == v) return; \
        field = v;                            \
        sideEffect();                         \
    }
RT_SETTER(setX, x_, invalidateParent)
RT_SETTER(setY, y_, invalidateParent)
RT_SETTER(setZ, z_, invalidateParent)
RT_SETTER(setScaleX, scaleX_, invalidateParent)
RT_SETTER(setScaleY, scaleY_, invalidateParent)
RT_SETTER(setScaleZ, scaleZ_, invalidateParent)
#undef RT_SETTER

void DisplayObject::setRotation(double degrees) {
    // Compared after wrapping, so setting 370 on a node at 10 changes nothing. Unlike in the other
    // setters, a non-finite angle is not ignored but turns into 0.
    double r = normalizeDegrees(degrees);
    if (r == rotation_) return;
    rotation_ = r;
    invalidateParent();
}

// Kept as given, without wrapping: a full turn stays 360, and is3D goes on reporting true for it.
void DisplayObject::setRotationX(double degrees) {
    if (!finite(degrees) || degrees == rotationX_) return;
    rotationX_ = degrees;
    invalidateParent();
}

void DisplayObject::setRotationY(double degrees) {
    if (!finite(degrees) || degrees == rotationY_) return;
    rotationY_ = degrees;
    invalidateParent();
}

void DisplayObject::setAlpha(double v) {
    if (!finite(v)) return;
    if (v == alpha_) return;
    alpha_ = v;
    invalidateParent();
}

void DisplayObject::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    invalidateParent();
}

void DisplayObject::setPosition(double px, double py) {
    setX(px);
    setY(py);
}

void DisplayObject::setScale(double s) {
    setScaleX(s);
    setScaleY(s);
}

// Measures the upright box around the transformed content, so rotation counts: content of 100 by
// 50 turned by 90 degrees has a width of about 50.
double DisplayObject::width() const {
    Rectangle b = localBounds();
    if (b.isEmpty()) return 0;
    return transformMatrix().transformRect(b).width;
}

double DisplayObject::height() const {
    Rectangle b = localBounds();
    if (b.isEmpty()) return 0;
    return transformMatrix().transformRect(b).height;
}

// Scales by the ratio of wanted to current width: an unrotated node 50 wide at scaleX 2 gets
// scaleX 4 for a width of 100. A current width of 0 gives no ratio, so a node squeezed to 0 has to
// be brought back through setScaleX.
void DisplayObject::setWidth(double w) {
    Rectangle b = localBounds();
    if (!finite(w) || b.isEmpty()) return;
    double cur = width();
    if (cur == 0) return;
    setScaleX(scaleX_ * (w / cur));
}

void DisplayObject::setHeight(double h) {
    Rectangle b = localBounds();
    if (!finite(h) || b.isEmpty()) return;
    double cur = height();
    if (cur == 0) return;
    setScaleY(scaleY_ * (h / cur));
}

// An unknown name returns false and leaves out untouched. "scale" reads scaleX alone, even where
// the two scales differ.
bool DisplayObject::getProperty(const std::string& n, double& out) const {
    if (n == "x")
        out = x_;
    else if (n == "y")
        out = y_;
    else if (n == "z")
        out = z_;
    else if (n == "scaleX")
        out = scaleX_;
    else if (n == "scaleY")
        out = scaleY_;
    else if (n == "scale")
        out = scaleX_;
    else if (n == "rotation")
        out = rotation_;
    else if (n == "rotationX")
        out = rotationX_;
    else if (n == "rotationY")
        out = rotationY_;
    else if (n == "alpha")
        out = alpha_;
    else if (n == "width")
        out = width();
    else if (n == "height")
        out = height();
    else
        return false;
    return true;
}

bool DisplayObject::setProperty(const std::string& n, double v) {
    if (n == "x")
        setX(v);
    else if (n == "y")
        setY(v);
    else if (n == "z")
        setZ(v);
    else if (n == "scaleX")
        setScaleX(v);
    else if (n == "scaleY")
        setScaleY(v);
    else if (n == "scale")
        setScale(v);
    else if (n == "rotation")
        setRotation(v);
    else if (n == "rotationX")
        setRotationX(v);
    else if (n == "rotationY")
        setRotationY(v);
    else if (n == "alpha")
        setAlpha(v);
    else if (n == "width")
        setWidth(v);
    else if (n == "height")
        setHeight(v);
    else
        return false;
    // True means that the name is known, not that the value was taken: a NaN for "x" is dropped by
    // setX and still ends here.
    return true;
}

// Null entries are left out, so readers of filters() meet none. The new list is not compared with
// the old one, so passing the same filters again still moves both stamps.
void DisplayObject::setFilters(FilterList f) {
    filters_.clear();
    for (auto& x : f)
        if (x) filters_.push_back(std::move(x));
    invalidate();
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> m) {
    if (m.get() == this) {
        logError("a display object cannot mask itself");
        return;
    }
    if (m == mask_) return;
    // A mask is not drawn itself: where the old and the new one stand changes too.
    if (mask_) {
        // The entry goes before the call because invalidateParent branches on isMaskOf. A mask
        // with no users left is an ordinary node again, and its parent has to be marked.
        std::erase(mask_->maskUsers_, this);
        mask_->invalidateParent();
    }
    mask_ = std::move(m);
    if (mask_) {
        // Registered before the call, so that invalidateParent takes its mask branch and marks the
        // new mask itself.
        mask_->maskUsers_.push_back(this);
        mask_->invalidateParent();
    }
    invalidate();
}

void DisplayObject::setColorTransform(const ColorTransform& ct) {
    if (ct == colorTransform_) return;
    colorTransform_ = ct;
    invalidateParent();
}

void DisplayObject::setCacheAsBitmap(bool v) {
    cacheAsBitmap_ = v;
    invalidate();
}

void DisplayObject::setPerspectiveProjection(std::shared_ptr<PerspectiveProjection> p) {
    projection_ = std::move(p);
    invalidate();
}

// Rotation acts on the scaled axes: with rotation 90 and scaleX 2, a is about 0 and b is 2, so
// local (1, 0) lands 2 along the parent's y axis. The unrotated case skips the trigonometry.
Matrix DisplayObject::transformMatrix() const {
    double r = rotation_ * std::numbers::pi / 180.0;
    double cs = rotation_ == 0 ? 1 : std::cos(r), sn = rotation_ == 0 ? 0 : std::sin(r);
    return Matrix(cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_);
}

// Splits the matrix into position, scales and rotation. A mirrored matrix has a negative
// determinant, and the flip is put on scaleY: a = -1, d = 1 becomes scaleX 1, scaleY -1 and
// rotation 180, which rebuilds the same matrix. Skew has no field to go to and is not kept.
void DisplayObject::setTransformMatrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    scaleX_ = std::hypot(m.a, m.b);
    scaleY_ = std::hypot(m.c, m.d);
    if (m.a * m.d - m.b * m.c < 0) scaleY_ = -scaleY_;
    rotation_ = normalizeDegrees(std::atan2(m.b, m.a) * 180.0 / std::numbers::pi);
    invalidateParent();
}

// The order matches transformMatrix, with rotation_ as the turn about z, so a node without 3D
// values is placed alike by both.
Matrix3D DisplayObject::transform3D() const {
    return Matrix3D::scaling(scaleX_, scaleY_, scaleZ_)
        .then(Matrix3D::rotationX(rotationX_))
        .then(Matrix3D::rotationY(rotationY_))
        .then(Matrix3D::rotationZ(rotation_))
        .then(Matrix3D::translation(x_, y_, z_));
}

// Appends each ancestor's matrix from the parent upwards, the root's own last. Only the 2D values
// take part; z, rotationX and rotationY are left out.
Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = transformMatrix();
    for (const DisplayObject* p = parent(); p; p = p->parent()) m.concat(p->transformMatrix());
    return m;
}

ColorTransform DisplayObject::concatenatedColorTransform() const {
    ColorTransform ct = colorTransform_;
    // The node's alpha is folded into the multiplier here and for each ancestor below, so alpha
    // 0.5 inside a parent of alpha 0.5 gives 0.25.
    ct.alphaMultiplier *= alpha_;
    for (const DisplayObject* p = parent(); p; p = p->parent()) {
        ColorTransform pc = p->colorTransform_;
        pc.alphaMultiplier *= p->alpha_;
        ct.concat(pc);
    }
    return ct;
}

// The weak pointer says whether the container lives, and the raw one spares a lock on each step of
// the upward walks. Once the container's last owner is gone this gives null, even while its
// destructor is still running.
DisplayObjectContainer* DisplayObject::parent() const {
    return parent_.expired() ? nullptr : parentRaw_;
}

std::shared_ptr<DisplayObjectContainer> DisplayObject::parentPtr() const { return parent_.lock(); }

void DisplayObject::setParent(const std::shared_ptr<DisplayObjectContainer>& p) {
    parent_ = p;
    parentRaw_ = p.get();
}

// A node without a parent is its own root, so off the stage this is the top of the loose subtree
// and stage() gives null.
DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (DisplayObject* p = o->parent()) o = p;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const { return root()->asStage(); }

Rectangle DisplayObject::getBounds(const DisplayObject* targetSpace) const {
    Rectangle local = localBounds();
    if (local.isEmpty()) {
        // Without content the result is an empty rectangle at the node's origin, not at 0, 0.
        Point p = localToGlobal({0, 0});
        if (targetSpace) p = targetSpace->globalToLocal(p);
        return {p.x, p.y, 0, 0};
    }
    Matrix m = concatenatedMatrix();
    // Both matrices are joined before the box is transformed. For a square turned by 45 degrees,
    // measured in a space turned by 45 too, the turns cancel and the box fits; two separate steps
    // would give a box around a box.
    if (targetSpace) m.concat(targetSpace->concatenatedMatrix().inverted());
    return m.transformRect(local);
}

Point DisplayObject::localToGlobal(const Point& p) const {
    return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(const Point& p) const {
    return concatenatedMatrix().inverted().transformPoint(p);
}

// The base class knows no outline, so its bounding box counts as drawn whatever the flag says.
bool DisplayObject::hitContent(double lx, double ly, bool) const {
    return contentBounds().contains(lx, ly);
}

// With shapeFlag the node's own drawing is tried first, then its visible children recursively, and
// the first hit ends the search. The node's own visibility is not looked at.
bool DisplayObject::hitTestPoint(double gx, double gy, bool shapeFlag) const {
    if (!shapeFlag) return getBounds(root()).contains(gx, gy);
    Point l = globalToLocal({gx, gy});
    if (hitContent(l.x, l.y, true)) return true;
    if (const DisplayObjectContainer* c = asContainer())
        for (auto& child : c->children())
            if (child->visible() && child->hitTestPoint(gx, gy, true)) return true;
    return false;
}

// Compares upright boxes in root coordinates, so two diagonal shapes can hit without touching. The
// answer has meaning only if both share a root.
bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return getBounds(root()).intersects(other.getBounds(other.root()));
}

double DisplayObject::mouseX() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).x : 0;
}

double DisplayObject::mouseY() const {
    Stage* s = stage();
    return s ? globalToLocal({s->pointerX(), s->pointerY()}).y : 0;
}

void DisplayObject::drawContent(Canvas&, const Matrix&, const ColorTransform&) {}

void DisplayObject::invalidate() {
    std::uint64_t s = ++gStamp;
    contentStamp_ = s;
    markUp(s);
}

// A node serving as a mask marks itself, because markUp reaches the masked objects only through
// maskUsers_. Otherwise marking starts at the parent and this node's stamp stays, so its cached
// drawing remains usable after a move.
void DisplayObject::invalidateParent() {
    std::uint64_t s = ++gStamp;
    if (isMaskOf()) {
        markUp(s);  // the masked object compares its mask's stamp
        return;
    }
    if (DisplayObject* p = parent()) p->markUp(s);
}

void DisplayObject::invalidateChildren() { markUp(++gStamp); }

void DisplayObject::markUp(std::uint64_t s) {
    for (DisplayObject* p = this; p; p = p->parent()) {
        p->stamp_ = s;
        // What a mask covers may lie anywhere in the tree, or outside it.
        if (p->maskUsers_.empty() || gMaskDepth > 4) continue;
        // Each user is marked with a fresh number and goes on to its own ancestors. The depth test
        // admits levels 0 to 4, so two nodes masking each other stop after five nested rounds,
        // while the walk to the root continues.
        ++gMaskDepth;
        auto users = p->maskUsers_;
        for (DisplayObject* u : users) u->markUp(++gStamp);
        --gMaskDepth;
    }
}

bool DisplayObject::dispatchEvent(Event& event) {
    auto& h = hold();
    std::vector<std::shared_ptr<DisplayObject>> chain;
    for (DisplayObject* p = parent(); p; p = p->parent()) {
        auto sp = p->self();
        if (sp) chain.push_back(std::move(sp));
    }
    // self() is null for a node not in shared ownership; such a node still gets the event, but its
    // owner must keep it alive.
    if (auto me = self()) h.held.push_back(std::move(me));
    h.held.insert(h.held.end(), chain.begin(), chain.end());
    ++h.depth;

    event.target = this;
    event.eventPhase = EventPhase::Capturing;
    // The chain was collected from the parent upwards, so capture walks it backwards from the root
    // and bubbling forwards. Stopping is checked between nodes, so the node whose listener stops
    // the event still finishes its invokeListeners call.
    for (auto it = chain.rbegin(); it != chain.rend() && !event.propagationStopped(); ++it)
        (*it)->invokeListeners(event);
    if (!event.propagationStopped()) {
        event.eventPhase = EventPhase::AtTarget;
        invokeListeners(event);
    }
    if (event.bubbles) {
        event.eventPhase = EventPhase::Bubbling;
        for (auto it = chain.begin(); it != chain.end() && !event.propagationStopped(); ++it)
            (*it)->invokeListeners(event);
    }
    event.eventPhase = EventPhase::None;
    event.currentTarget = nullptr;
    // Read before the release below, which may drop the last reference to this node; no member may
    // be touched after that.
    bool ok = !event.isDefaultPrevented();

    if (--h.depth == 0) {
        auto release = std::move(h.held);
        h.held.clear();
        release.clear();  // destructors may dispatch again; the hold is already empty
    }
    return ok;
}

}  // namespace rt
