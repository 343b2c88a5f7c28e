/*
 * Keeps an ordered child list in step with each child's parent link, and sends events when a child
 * joins or leaves. Adding ends in addChildAt and removing in detach. Handlers run in the middle of
 * both and may edit the tree, so positions are clamped or looked up again afterwards. A joining
 * child is linked before its events and a leaving one unlinked after them, so the event chain
 * includes the container both times.
 */
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>

#include "runtime/core/Log.h"

namespace rt {

// Reaches the node before its children, and holds a reference because a handler may drop the node.
// The child list is copied, as a handler that adds or removes children would otherwise break the
// loop.
void broadcastStageEvent(DisplayObject& node, const char* type) {
    auto keep = node.self();
    Event ev(type);
    node.dispatchEvent(ev);
    if (auto* c = node.asContainer()) {
        auto snapshot = c->children();
        for (auto& ch : snapshot) broadcastStageEvent(*ch, type);
    }
}

// Children may outlive the container through other owners, so their raw parent pointers are
// cleared.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : children_) c->setParent(nullptr);
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    // A child already here counts in numChildren, so its last valid place is one lower: with three
    // children it moves to index 2, while a new child goes in at 3.
    int index = numChildren() - (child && child->parent() == this ? 1 : 0);
    return addChildAt(std::move(child), index);
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child) {
        logError("addChild: no child given");
        return nullptr;
    }
    // A cycle would make every walk up the parent links endless.
    if (child.get() == this || (child->asContainer() && child->asContainer()->contains(this))) {
        logError("addChild: a container cannot hold itself or its ancestor");
        return nullptr;
    }
    // The child's parent link is weak and needs a shared owner to refer to. There is none for a
    // container on the stack or still in its constructor.
    auto me = std::static_pointer_cast<DisplayObjectContainer>(self());
    if (!me) {
        logError("addChild: the container is not in shared ownership");
        return nullptr;
    }
    if (child->parent() == this) {
        if (index < 0 || index >= numChildren()) {
            logError("addChildAt: index " + std::to_string(index) + " out of range");
            return nullptr;
        }
        setChildIndex(child, index);
        return child;
    }
    if (index < 0 || index > numChildren()) {
        logError("addChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    if (auto old = child->parentPtr()) {
        old->removeChild(child);
        // Handlers run by the removal may have shrunk this list: with index 4 and only three
        // children left, the child goes in at 3.
        index = std::min(index, numChildren());
    }
    children_.insert(children_.begin() + index, child);
    child->setParent(me);
    invalidateChildren();
    child->dispatchEvent(Event(EventType::ADDED, true));
    // A handler of ADDED may have moved the child or taken this container off the stage, so both
    // are checked after it.
    if (stage() && child->parent() == this) broadcastStageEvent(*child, EventType::ADDED_TO_STAGE);
    return child;
}

void DisplayObjectContainer::detach(int index) {
    // A copy, not a reference into the list, since handlers may change the list while the child is
    // in use.
    DisplayObjectPtr child = children_[std::size_t(index)];
    child->dispatchEvent(Event(EventType::REMOVED, true));
    if (stage()) broadcastStageEvent(*child, EventType::REMOVED_FROM_STAGE);
    // Handlers may have moved the child already.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    child->setParent(nullptr);
    invalidateChildren();
}

DisplayObjectPtr DisplayObjectContainer::removeChild(DisplayObject* child) {
    int i = getChildIndex(child);
    if (i < 0) {
        logError("removeChild: not a child of this container");
        return nullptr;
    }
    // The list may be the child's only owner, so this reference keeps it alive to be returned.
    DisplayObjectPtr keep = children_[std::size_t(i)];
    detach(i);
    return keep;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
    return removeChild(child.get());
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        logError("removeChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    DisplayObjectPtr keep = children_[std::size_t(index)];
    detach(index);
    return keep;
}

void DisplayObjectContainer::removeChildren(int begin, int end) {
    // end is inclusive, so 1 and 2 remove two children, and the default INT_MAX is cut to the last
    // index.
    end = std::min(end, numChildren() - 1);
    if (begin < 0 || begin > end) return;
    // Works from a copy, as each removal shifts the list. The parent check skips children that a
    // handler has already taken away.
    std::vector<DisplayObjectPtr> doomed(children_.begin() + begin, children_.begin() + end + 1);
    for (auto& c : doomed)
        if (c->parent() == this) removeChild(c);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[std::size_t(index)];
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int cur = getChildIndex(child);
    if (cur < 0 || index < 0 || index >= numChildren()) {
        logError("setChildIndex: bad child or index " + std::to_string(index));
        return;
    }
    if (cur == index) return;
    // The index is the final position, counted after the erase: in A B C D, moving A to 2 gives B
    // C A D.
    children_.erase(children_.begin() + cur);
    children_.insert(children_.begin() + index, child);
    invalidateChildren();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) return;
    std::swap(children_[std::size_t(ia)], children_[std::size_t(ib)]);
    invalidateChildren();
}

// Looks at direct children only; where names repeat, the lowest one in the stack wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

// Walks up from the object, so the cost depends on its depth and not on the size of this subtree.
// Null gives false.
bool DisplayObjectContainer::contains(const DisplayObject* o) const {
    for (const DisplayObject* p = o; p; p = p->parent())
        if (p == this) return true;
    return false;
}

// Maps each child's bounds through that child's matrix into this node's space, recursively and
// without a cache. Invisible children count too, while empty ones are skipped so that their
// position cannot stretch the box.
Rectangle DisplayObjectContainer::localBounds() const {
    Rectangle r = contentBounds();
    for (auto& c : children_) {
        Rectangle cb = c->localBounds();
        if (cb.isEmpty()) continue;
        r = r.united(c->transformMatrix().transformRect(cb));
    }
    return r;
}

}  // namespace rt
