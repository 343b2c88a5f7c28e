/*
 * Declares the scene item, a sprite holding one bitmap plus the state its fades and colour change
 * depend on. Callers use create to obtain it, call animate repeatedly for ghosts, and call found
 * or colorItem when play demands it.
 */
#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/Sprite.h"
#include "runtime/render/ColorMatrixFilter.h"
#include "runtime/render/GlowFilter.h"

namespace engine {

class HiddenObjectInterface;

// One placed picture of a scene: background, findable item, decoy or
// ghost. The picture is a view of the registered bitmap, never a copy.
class HiddenObjectItem : public rt::Sprite {
public:
    static constexpr const char* NORMAL = "normal";
    static constexpr const char* FADE_OUT = "fadeOut";
    static constexpr const char* INVISIBLE = "invisible";
    static constexpr const char* FADE_IN = "fadeIn";
    static constexpr const char* TYPE_GHOST = "ghost";
    // Chances per animate call, not per second, so calling more often makes ghosts change faster.
    static constexpr double GHOST_FADE_OUT_CHANCE = 0.02;
    static constexpr double GHOST_FADE_IN_CHANCE = 0.01;

    HiddenObjectItem(pugi::xml_node record, HiddenObjectInterface* owner);
    static std::shared_ptr<HiddenObjectItem> create(pugi::xml_node record,
                                                    HiddenObjectInterface* owner);

    void animate();
    void found();
    void colorItem();

    // This class only clears it; code outside has to set it to true.
    bool active = false;
    // A handle into the XML document, which must outlive its use.
    pugi::xml_node myData;
    std::shared_ptr<rt::Bitmap> myBitmap;
    // True from the moment the turn to colour begins, not when it ends.
    bool isColored = true;
    std::string myType;
    std::string animationState = NORMAL;

    // 1 in colour, 0 grey.
    double saturation() const;
    const std::shared_ptr<rt::ColorMatrixFilter>& saturationFilter() const { return saturation_; }
    const std::shared_ptr<rt::GlowFilter>& glow() const { return glow_; }

private:
    HiddenObjectInterface* owner_;
    // Null unless the item was made in colour mode; saturation() then reports 1.
    std::shared_ptr<rt::ColorMatrixFilter> saturation_;
    // Null until a find outside colour mode.
    std::shared_ptr<rt::GlowFilter> glow_;
    void toColour();
};

using HiddenObjectItemPtr = std::shared_ptr<HiddenObjectItem>;

}  // namespace engine
