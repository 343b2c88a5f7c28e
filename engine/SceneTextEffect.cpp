/*
 * Shows a line of text as a bitmap fill and animates it with tweens picked by the effects bits.
 * run() may be called again to restart the line; it counts the tweens it starts, and when the last
 * one ends the line announces completion and leaves its parent. dispose() ends it early without
 * the event. The object must be owned by a shared_ptr, as create() arranges, because these paths
 * use shared_from_this().
 */
#include "engine/SceneTextEffect.h"

#include <cmath>
#include <map>

#include "engine/Context.h"
#include "engine/GameState.h"
#include "runtime/text/TextField.h"
#include "runtime/tween/Tween.h"

namespace engine {
namespace {

constexpr double FIELD_WIDTH = 700;
constexpr double FIELD_HEIGHT = 100;
constexpr double DEFAULT_SIZE = 20;
constexpr double FLOAT_RISE = 20;
constexpr double SLIDE_DISTANCE = 100;
constexpr double ZOOM_IN_SCALE = 2;
constexpr double ZOOM_OUT_SCALE = 0.5;

struct Cache {
    std::map<std::string, std::shared_ptr<rt::BitmapData>> bitmaps;
};

Cache& cache() { return Context::current().slot<Cache>(); }

}  // namespace

SceneTextEffect::SceneTextEffect(std::string text_, int effects_, double x, double y, double width,
                                 double height, rt::FilterList filters,
                                 const rt::TextFormat* format)
    : text(std::move(text_)),
      effects(effects_),
      textx(x),
      texty(y),
      textwidth(width),
      textheight(height) {
    setPosition(x, y);
    setMouseEnabled(false);
    setMouseChildren(false);
    if (format) {
        startFormat = *format;
    } else {
        startFormat.font = GameState::getText("font1");
        startFormat.size = DEFAULT_SIZE;
        startFormat.color = 0x000000;
    }
    // Overrides the caller's alignment: the bitmap is cut from the field's left edge at the text's
    // width. A 100-wide line centred in the 700-wide field would start near 300 and miss the
    // 105-wide bitmap.
    startFormat.align = rt::TextFormatAlign::LEFT;
    if (!filters.empty()) setFilters(std::move(filters));
}

std::shared_ptr<SceneTextEffect> SceneTextEffect::create(std::string text, int effects, double x,
                                                         double y, double width, double height,
                                                         rt::FilterList filters,
                                                         const rt::TextFormat* format) {
    return std::make_shared<SceneTextEffect>(std::move(text), effects, x, y, width, height,
                                             std::move(filters), format);
}

SceneTextEffect::~SceneTextEffect() = default;

std::shared_ptr<rt::BitmapData> SceneTextEffect::cachedBitmap(const std::string& text) {
    auto& m = cache().bitmaps;
    auto it = m.find(text);
    return it == m.end() ? nullptr : it->second;
}

void SceneTextEffect::run() {
    std::shared_ptr<rt::BitmapData> bmp = cachedBitmap(text);
    if (!bmp) {
        rt::TextField field;
        field.setSize(FIELD_WIDTH, FIELD_HEIGHT);
        field.setEmbedFonts(true);
        field.setAntiAliasType("normal");
        field.setSelectable(false);
        field.setDefaultTextFormat(startFormat);
        field.setText(text);
        // An empty line shows nothing and never ends by itself.
        if (text.empty()) return;
        // A text measuring 120.3 by 23.5 gives a 126 by 29 bitmap.
        int w = std::max(1, int(std::ceil(field.textWidth())) + 5);
        int h = std::max(1, int(std::ceil(field.textHeight())) + 5);
        bmp = rt::BitmapData::create(w, h, true, 0x00000000);
        bmp->draw(field);
        cache().bitmaps.emplace(text, bmp);
    }
    bitmap_ = bmp;
    graphics().clear();
    graphics().beginBitmapFill(bmp, rt::Matrix(), false, true);
    graphics().drawRect(0, 0, bmp->width(), bmp->height());
    graphics().endFill();

    // Tweens of an earlier run must go before the count is reset, or their endings would be
    // counted against the new ones.
    rt::Tween::killTweensOf(this);
    running_ = 0;
    setVisible(true);
    setPosition(textx, texty);
    setAlpha(1);
    setScale(1);

    double d = duration;
    auto self = shared_from_this();
    std::weak_ptr<SceneTextEffect> weak = std::static_pointer_cast<SceneTextEffect>(self);
    auto counted = [&](rt::Tween::Props props, double ms, double delay) {
        ++running_;
        rt::TweenOptions o;
        o.delay = delay;
        // Holds no ownership, so a tween ending after the object is gone does nothing.
        o.onComplete = [weak] {
            if (auto p = weak.lock()) p->animationEnded();
        };
        rt::Tween::to(self, ms, std::move(props), std::move(o));
    };
    // With the default 3000 ms the fade waits 1000 and lasts 1500, ending at 2500; a motion
    // started with it runs to 3000 and so decides when the line finishes.
    if (effects & FADE) counted({{"alpha", 0}}, d / 4 * 2, d / 3);
    // Motion needs the exact text "false"; an unwritten variable reads as "null" and leaves only
    // the fade.
    if (GameState::getText("simpleTextOverlays") == GameState::FALSE_TEXT) {
        // Both zooms drive the same scale; the later one would take it over.
        if ((effects & ZOOMIN) && !(effects & ZOOMOUT))
            counted({{"scaleX", ZOOM_IN_SCALE}, {"scaleY", ZOOM_IN_SCALE}}, d, 0);
        if (effects & ZOOMOUT)
            counted({{"scaleX", ZOOM_OUT_SCALE}, {"scaleY", ZOOM_OUT_SCALE}}, d, 0);
        if (effects & FLOAT) counted({{"y", texty - FLOAT_RISE}}, d, 0);
        if (effects & SLIDERIGHT) counted({{"x", textx + SLIDE_DISTANCE}}, d, 0);
    }
}

void SceneTextEffect::animationEnded() {
    if (--running_ > 0) return;
    running_ = 0;
    finish();
}

void SceneTextEffect::finish() {
    // Kept alive across its own removal from the container.
    auto keep = shared_from_this();
    setVisible(false);
    // Sent while the line is still in its parent but already hidden, so a listener that calls
    // dispose() finds nothing to do.
    rt::Event done(COMPLETED_EVENT);
    dispatchEvent(done);
    if (auto p = parentPtr()) p->removeChild(this);
    graphics().clear();
}

void SceneTextEffect::dispose() {
    // finish() and an earlier dispose() both hide the line, so a repeated call does nothing.
    if (!visible()) return;
    auto keep = shared_from_this();
    rt::Tween::killTweensOf(this);
    running_ = 0;
    setVisible(false);
    if (auto p = parentPtr()) p->removeChild(this);
    graphics().clear();
}

}  // namespace engine
