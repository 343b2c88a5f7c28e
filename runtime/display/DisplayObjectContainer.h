#pragma once
#include <climits>
#include <memory>
#include <vector>

#include "runtime/display/DisplayObject.h"

namespace rt {

// A display object with an ordered list of children, the last on top.
// Adding a child that has a parent moves it. Bad indexes and cycles are
// refused with a logged error.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;

    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child);
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren(int begin = 0, int end = INT_MAX);
    DisplayObjectPtr getChildAt(int index) const;
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    DisplayObjectPtr getChildByName(const std::string& name) const;
    int numChildren() const { return int(children_.size()); }
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* o) const;
    bool contains(const DisplayObjectPtr& o) const { return contains(o.get()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool tabChildren() const { return tabChildren_; }
    void setTabChildren(bool v) { tabChildren_ = v; }

    DisplayObjectContainer* asContainer() override { return this; }
    const DisplayObjectContainer* asContainer() const override { return this; }
    bool isInteractive() const override { return true; }

    Rectangle localBounds() const override;

private:
    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
    bool tabChildren_ = true;
    void detach(int index);
};

using ContainerPtr = std::shared_ptr<DisplayObjectContainer>;

// Sends ADDED_TO_STAGE or REMOVED_FROM_STAGE to a node and all below it.
void broadcastStageEvent(DisplayObject& node, const char* type);

}  // namespace rt
