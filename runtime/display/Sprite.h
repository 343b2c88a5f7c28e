/*
 * Joins child handling from the container base with one Graphics object held by value, which lives
 * exactly as long as the sprite. The content overrides answer from that object, while the button
 * and cursor flags are plain stored state.
 */
#pragma once
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Graphics.h"

namespace rt {

// A container with its own vector drawing (under its children).
class Sprite : public DisplayObjectContainer {
public:
    Sprite() : graphics_(this) {}
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // Covers the sprite's own drawing; children are not counted.
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(double lx, double ly, bool shapeFlag) const override;
    void drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) override;

private:
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace rt
