#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Matrix3D.h"
#include "runtime/display/Rectangle.h"

namespace rt {

class Bitmap;
class BitmapFilter;
class Canvas;
class DisplayObjectContainer;
class Stage;

using FilterPtr = std::shared_ptr<BitmapFilter>;
using FilterList = std::vector<FilterPtr>;

// A node of the display tree. Nodes live in shared ownership: a container
// holds its children, a child holds its parent weakly. Events dispatched
// on a node run capture (root down to parent), target and bubble (parent up
// to root) phases over the chain as it was when the dispatch began; every
// node of the chain is kept alive until the outermost dispatch returns, so
// a handler may drop the object it runs on.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const { return x_; }
    double y() const { return y_; }
    double z() const { return z_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double scaleZ() const { return scaleZ_; }
    double rotation() const { return rotation_; }  // degrees
    double rotationX() const { return rotationX_; }
    double rotationY() const { return rotationY_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    const std::string& name() const { return name_; }
    bool mouseEnabled() const { return mouseEnabled_; }
    void setX(double v);
    void setY(double v);
    void setZ(double v);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScaleZ(double v);
    void setRotation(double degrees);  // kept in (-180, 180]
    void setRotationX(double degrees);
    void setRotationY(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);
    void setName(std::string n) { name_ = std::move(n); }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    void setPosition(double px, double py);
    void setScale(double s);

    // Size in the parent's space; setting it changes the scale.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Numeric properties by name, for tweens and data-driven code:
    // x y z scaleX scaleY scale (both) rotation rotationX rotationY alpha width height.
    bool getProperty(const std::string& name, double& out) const;
    bool setProperty(const std::string& name, double value);

    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList f);
    const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
    void setMask(std::shared_ptr<DisplayObject> m);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct);
    bool cacheAsBitmap() const { return cacheAsBitmap_; }
    void setCacheAsBitmap(bool v);

    // The local transform (scale, rotation, then translation).
    Matrix transformMatrix() const;
    void setTransformMatrix(const Matrix& m);
    // Local -> root coordinates.
    Matrix concatenatedMatrix() const;
    ColorTransform concatenatedColorTransform() const;
    // 3D: active when z, rotationX or rotationY is set.
    bool is3D() const { return z_ != 0 || rotationX_ != 0 || rotationY_ != 0 || scaleZ_ != 1; }
    Matrix3D transform3D() const;
    // A perspective projection for the 3D children of this object.
    const std::shared_ptr<PerspectiveProjection>& perspectiveProjection() const {
        return projection_;
    }
    void setPerspectiveProjection(std::shared_ptr<PerspectiveProjection> p);

    DisplayObjectContainer* parent() const;
    std::shared_ptr<DisplayObjectContainer> parentPtr() const;
    Stage* stage() const;
    DisplayObject* root() const;
    std::shared_ptr<DisplayObject> self() { return weak_from_this().lock(); }
    std::shared_ptr<void> keepAlive() override { return self(); }

    // Bounds in targetSpace's coordinates (none: the root's).
    Rectangle getBounds(const DisplayObject* targetSpace) const;
    Rectangle getRect(const DisplayObject* targetSpace) const { return getBounds(targetSpace); }
    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // The point is in stage (root) coordinates. Without shapeFlag the bounds
    // are tested, with it the drawn shapes.
    bool hitTestPoint(double gx, double gy, bool shapeFlag = false) const;
    bool hitTestObject(const DisplayObject& other) const;
    // The pointer in local coordinates (the stage's last pointer position).
    double mouseX() const;
    double mouseY() const;

    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    // -- for the renderer and subclasses --
    // Bounds of this node's own drawing (not its children), local space.
    virtual Rectangle contentBounds() const { return {}; }
    // Local bounds of content and children.
    virtual Rectangle localBounds() const { return contentBounds(); }
    // Whether a local point lies on this node's own drawing.
    virtual bool hitContent(double lx, double ly, bool shapeFlag) const;
    virtual void drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct);
    virtual DisplayObjectContainer* asContainer() { return nullptr; }
    virtual const DisplayObjectContainer* asContainer() const { return nullptr; }
    virtual Stage* asStage() { return nullptr; }
    // The renderer asks this of every node every frame, cheaper than a cast.
    virtual Bitmap* asBitmap() { return nullptr; }
    // Interactive objects can be pointer targets (sprites, containers, text fields).
    virtual bool isInteractive() const { return false; }
    // Focus and text input (text fields take them).
    virtual bool acceptsFocus() const { return false; }
    virtual void focusChanged(bool /*focused*/) {}
    virtual void focusKeyDown(const KeyboardEvent& /*e*/) {}
    virtual void focusTextInput(const std::string& /*utf8*/) {}

    // Changes to what this node draws mark it and its ancestors; caches
    // compare stamps to know when to redraw.
    void invalidate();
    // Moves on with any change in this subtree (or in its mask).
    std::uint64_t changeStamp() const { return stamp_; }
    // Moves on only when this node's own drawing changed.
    std::uint64_t contentStamp() const { return contentStamp_; }
    // Never reused while the program runs, unlike an address.
    std::uint64_t serial() const { return serial_; }
    // Renderer-owned data (filter and mask caches).
    std::shared_ptr<void>& renderCache() { return renderCache_; }
    bool isMaskOf() const { return !maskUsers_.empty(); }

protected:
    // A change of this node's placement: only what contains it looks different.
    void invalidateParent();
    // Children were added, removed or reordered: the node's own drawing stays.
    void invalidateChildren();
    friend class DisplayObjectContainer;
    friend class Renderer;
    void setParent(const std::shared_ptr<DisplayObjectContainer>& p);

private:
    double x_ = 0, y_ = 0, z_ = 0, scaleX_ = 1, scaleY_ = 1, scaleZ_ = 1;
    double rotation_ = 0, rotationX_ = 0, rotationY_ = 0, alpha_ = 1;
    bool visible_ = true, mouseEnabled_ = true, cacheAsBitmap_ = false;
    std::string name_;
    FilterList filters_;
    std::shared_ptr<DisplayObject> mask_;
    // The objects this one masks (each removes itself when it goes).
    std::vector<DisplayObject*> maskUsers_;
    ColorTransform colorTransform_;
    std::shared_ptr<PerspectiveProjection> projection_;
    std::weak_ptr<DisplayObjectContainer> parent_;
    DisplayObjectContainer* parentRaw_ = nullptr;
    std::uint64_t stamp_ = 0, contentStamp_ = 0, serial_ = 0;
    std::shared_ptr<void> renderCache_;
    // Marks this node and its ancestors with stamp s, and the users of any mask on the way.
    void markUp(std::uint64_t s);
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt
