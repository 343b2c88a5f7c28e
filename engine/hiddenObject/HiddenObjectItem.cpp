/*
 * Builds a scene item from its XML record and then changes its look through tweens. The
 * constructor fixes the type, picture, greyness and position; create attaches the picture as a
 * child. After that, animate moves a ghost through its fade states, while found and colorItem end
 * its hiding or greyness. Colour mode is read at construction and again on a find, and it decides
 * whether a found item gains colour or flashes and vanishes.
 */
#include "engine/hiddenObject/HiddenObjectItem.h"

#include "engine/GameData.h"
#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/DocumentWarnings.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"
#include "runtime/display/ColorTransform.h"
#include "runtime/tween/Tween.h"

namespace engine {
namespace {

constexpr double GHOST_LOW = 0.1;
constexpr double GHOST_MID = 0.6;
constexpr double GHOST_HIGH = 0.9;
constexpr double GHOST_FADE_OUT_MS = 3000;
constexpr double GHOST_RISE_MS = 1000;
// Equals the rise time, so the two tweens follow on: alpha reaches 0.6 at 1000 ms, then 0.9 at
// 3000 ms. A shorter delay would have both driving alpha at once.
constexpr double GHOST_SETTLE_DELAY_MS = 1000;
constexpr double GHOST_SETTLE_MS = 2000;
constexpr double FOUND_FLASH_MS = 500;
constexpr double FOUND_FADE_DELAY_MS = 750;
constexpr double COLOUR_MS = 1000;
constexpr double FOUND_GLOW_BLUR = 5;
constexpr double FOUND_GLOW_STRENGTH = 2;

bool colourMode() { return GameState::getText("colorMode") == GameState::TRUE_TEXT; }

}  // namespace

HiddenObjectItem::HiddenObjectItem(pugi::xml_node record, HiddenObjectInterface* owner)
    : owner_(owner) {
    myData = record;
    myType = record.attribute("type").value();
    // A ghost starts fully clear and in the matching state, so its first change can only be a fade
    // in.
    if (myType == TYPE_GHOST) {
        setAlpha(0);
        animationState = INVISIBLE;
    }
    if (!record.attribute("source"))
        DocumentWarnings::warn(GameData::name(), DocumentWarnings::sceneItem(record),
                               "no source; the item is placed without a picture");
    myBitmap =
        rt::Bitmap::create(AssetLibrary::getBitmap(record.attribute("source").value()), true);
    isColored = true;
    if (colourMode()) {
        saturation_ = rt::ColorMatrixFilter::saturation(0);
        myBitmap->setFilters({saturation_});
        isColored = false;
    }
    active = false;
    double xy[2];
    const char* axes[] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
        const char* text = record.attribute(axes[i]).value();
        // A coordinate that fails the check is reported, yet the item is still placed with
        // whatever parseNumber reads from the text.
        if (!DocumentWarnings::finiteNumber(text, xy[i])) {
            xy[i] = rt::parseNumber(text);
            DocumentWarnings::warn(GameData::name(), DocumentWarnings::sceneItem(record),
                                   std::string(axes[i]) + " \"" + text + "\" is not a number");
        }
    }
    setPosition(xy[0], xy[1]);
}

std::shared_ptr<HiddenObjectItem> HiddenObjectItem::create(pugi::xml_node record,
                                                           HiddenObjectInterface* owner) {
    auto item = std::make_shared<HiddenObjectItem>(record, owner);
    // Only this attaches the picture; an item made through the constructor alone has no child to
    // draw.
    item->addChild(item->myBitmap);
    return item;
}

double HiddenObjectItem::saturation() const {
    return saturation_ ? saturation_->saturationValue() : 1;
}

void HiddenObjectItem::animate() {
    // Each call is one chance draw, and the two fading states match neither branch, so no new fade
    // starts until onComplete moves the state on.
    if (myType != TYPE_GHOST) return;
    auto self = shared_from_this();
    std::weak_ptr<HiddenObjectItem> weak = std::static_pointer_cast<HiddenObjectItem>(self);
    if (animationState == NORMAL) {
        // At 0.02 a call, a visible ghost waits about 50 calls on average before fading.
        if (rt::Random::effects().next() >= GHOST_FADE_OUT_CHANCE) return;
        animationState = FADE_OUT;
        rt::TweenOptions o;
        o.ease = rt::Ease::bounceInOut;
        o.onComplete = [weak] {
            if (auto p = weak.lock()) p->animationState = INVISIBLE;
        };
        rt::Tween::to(self, GHOST_FADE_OUT_MS, {{"alpha", GHOST_LOW}}, std::move(o));
    } else if (animationState == INVISIBLE) {
        if (rt::Random::effects().next() >= GHOST_FADE_IN_CHANCE) return;
        animationState = FADE_IN;
        rt::TweenOptions rise;
        rise.ease = rt::Ease::quadOut;
        rt::Tween::to(self, GHOST_RISE_MS, {{"alpha", GHOST_MID}}, std::move(rise));
        rt::TweenOptions settle;
        settle.delay = GHOST_SETTLE_DELAY_MS;
        settle.ease = rt::Ease::bounceInOut;
        settle.onComplete = [weak] {
            if (auto p = weak.lock()) p->animationState = NORMAL;
        };
        rt::Tween::to(self, GHOST_SETTLE_MS, {{"alpha", GHOST_HIGH}}, std::move(settle));
    }
}

void HiddenObjectItem::found() {
    active = false;
    // In colour mode the found item stays in view and merely gains its colour.
    if (colourMode()) {
        toColour();
        return;
    }
    auto self = shared_from_this();
    std::weak_ptr<HiddenObjectItem> weak = std::static_pointer_cast<HiddenObjectItem>(self);
    rt::Tween::colorTo(self, rt::ColorTransform::tint(0xFFFFFF, 1), FOUND_FLASH_MS);
    // Strength starts at 0 so that the tween below can raise it to 2 along with the white tint.
    glow_ = std::make_shared<rt::GlowFilter>(0xFFFFFF, 1, FOUND_GLOW_BLUR, FOUND_GLOW_BLUR, 0);
    setFilters({glow_});
    rt::Tween::filterTo(self, glow_, FOUND_FLASH_MS, {{"strength", FOUND_GLOW_STRENGTH}});
    rt::TweenOptions fade;
    fade.delay = FOUND_FADE_DELAY_MS;
    // Hidden 1250 ms after the find: 750 of delay plus 500 of fade. The weak pointer keeps the
    // callback from owning the item.
    fade.onComplete = [weak] {
        if (auto p = weak.lock()) p->setVisible(false);
    };
    rt::Tween::to(self, FOUND_FLASH_MS, {{"alpha", 0}}, std::move(fade));
}

void HiddenObjectItem::colorItem() {
    if (isColored) return;
    toColour();
}

void HiddenObjectItem::toColour() {
    // Set before the tween runs, so a colorItem call during the turn does not start a second one.
    isColored = true;
    if (!saturation_) return;  // made in colour: nothing to turn
    rt::Tween::filterTo(myBitmap, saturation_, COLOUR_MS, {{"saturation", 1}});
}

}  // namespace engine
