/*
 * Starts text popups on a manual clock and checks their alpha, position, scale and removal at
 * chosen moments. The fixture's helper puts each popup on a shared layer, counts its completion
 * events and runs it; the tests then step time forward and can still read the popup after the
 * layer drops it, since they hold a shared_ptr. The count belongs to the fixture, not to one
 * popup, so loops that expect an end zero it first.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/SceneTextEffect.h"
#include "runtime/display/Sprite.h"

using engine::SceneTextEffect;

namespace {

class SceneTextEffectTest : public enginetest::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        layer_ = std::make_shared<rt::Sprite>();
        stage_->addChild(layer_);
    }
    // Text, position and duration replace the placeholders given to create() before run() starts
    // the effects. The listener is added before run() too, so no completion can slip past the
    // count.
    std::shared_ptr<SceneTextEffect> popup(const std::string& text, int effects,
                                           double duration = SceneTextEffect::DEFAULT_DURATION,
                                           std::uint32_t colour = 0xFFFFFF) {
        rt::TextFormat f("Arial", 20, colour);
        auto p = SceneTextEffect::create("", effects, 0, 0, 400, 100, {}, &f);
        p->text = text;
        p->textx = 100;
        p->texty = 200;
        p->setAlpha(1);
        p->duration = duration;
        p->addEventListener(SceneTextEffect::COMPLETED_EVENT, [this](rt::Event&) { ++completed_; });
        layer_->addChild(p);
        p->run();
        return p;
    }
    std::shared_ptr<rt::Sprite> layer_;
    int completed_ = 0;
};

TEST_F(SceneTextEffectTest, FadeAndFloatOnTheManualClock) {
    // Times count from the popup's start. With both alpha flags false, alpha must lie strictly
    // between 0 and 1.
    struct Sample {
        double atMs;
        bool alphaIsOne, alphaIsZero;
        bool attached;
        double y;  // NaN: not checked
    };
    struct Case {
        const char* simpleOverlays;
        std::vector<Sample> samples;
    } cases[] = {
        {"false",
         {{950, true, false, true, NAN},
          {1750, false, false, true, NAN},
          {2500, false, true, true, NAN},
          {2950, false, true, true, NAN},
          {3000, false, true, false, 180}}},
        // Simple overlays only fade: no motion, and gone when the fade ends.
        {"true",
         {{950, true, false, true, 200},
          {2450, false, false, true, 200},
          {2500, false, true, false, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.simpleOverlays);
        engine::GameState::setVar("simpleTextOverlays", c.simpleOverlays);
        completed_ = 0;
        double start = clock_->nowMs();
        auto p = popup(std::string("+50 ") + c.simpleOverlays,
                       SceneTextEffect::FADE + SceneTextEffect::FLOAT);
        EXPECT_EQ(p->x(), 100);
        EXPECT_EQ(p->y(), 200);
        for (const auto& s : c.samples) {
            // Steps by what is left to the sample's absolute time: with the clock at start + 950,
            // the 1750 sample steps 800 ms, so an overshoot in one step does not add to the next.
            step(start + s.atMs - clock_->nowMs());
            SCOPED_TRACE(s.atMs);
            if (s.alphaIsOne) {
                EXPECT_DOUBLE_EQ(p->alpha(), 1);
            }
            if (s.alphaIsZero) {
                EXPECT_DOUBLE_EQ(p->alpha(), 0);
            }
            if (!s.alphaIsOne && !s.alphaIsZero) {
                EXPECT_GT(p->alpha(), 0);
                EXPECT_LT(p->alpha(), 1);
            }
            EXPECT_EQ(p->parent() != nullptr, s.attached);
            if (!std::isnan(s.y)) {
                EXPECT_DOUBLE_EQ(p->y(), s.y);
            }
            // The rise is already under way at 950, while alpha is still 1. The 3000 row is left
            // out because it pins the final height, 20 above the start.
            if (std::string(c.simpleOverlays) == "false" && s.atMs < 3000) {
                EXPECT_LT(p->y(), 200);
            }
        }
        // Fade and float end at different times, yet together they may report just one completion.
        EXPECT_EQ(completed_, 1);
        EXPECT_FALSE(p->visible());
        EXPECT_TRUE(p->graphics().empty());
        step(1000);
        EXPECT_EQ(completed_, 1);
    }
}

TEST_F(SceneTextEffectTest, LongDurationStaysFullyVisibleForAHundredSeconds) {
    // The fade start scales with the duration: here it falls between 99 and 101 seconds, around a
    // third of 300000 ms.
    auto p = popup("Tap to continue", SceneTextEffect::FADE, 300000);
    step(99000, 1000);
    EXPECT_DOUBLE_EQ(p->alpha(), 1);
    step(2000, 1000);
    EXPECT_LT(p->alpha(), 1);
    EXPECT_TRUE(p->parent());
}

TEST_F(SceneTextEffectTest, TextIsDrawnOncePerTextWhateverTheColour) {
    auto white = popup("+100", SceneTextEffect::FADE, 3000, 0xFFFFFF);
    auto red = popup("+100", SceneTextEffect::FADE, 3000, 0xFF0000);
    ASSERT_TRUE(white->textBitmap());
    // Compares pointers, not pixels: both colours must share one cached bitmap, so the colour
    // cannot be part of it.
    EXPECT_EQ(white->textBitmap(), red->textBitmap());
    EXPECT_EQ(SceneTextEffect::cachedBitmap("+100"), white->textBitmap());
    EXPECT_FALSE(red->graphics().empty());
    auto other = popup("+200", SceneTextEffect::FADE);
    EXPECT_NE(other->textBitmap(), white->textBitmap());
    EXPECT_GT(white->textBitmap()->width(), 5);
}

TEST_F(SceneTextEffectTest, DisposeHalfwayRemovesAtOnceAndLaterEndsDoNothing) {
    auto p = popup("-5 sec", SceneTextEffect::FADE + SceneTextEffect::FLOAT);
    step(1750);
    double y = p->y();
    p->dispose();
    EXPECT_FALSE(p->parent());
    EXPECT_FALSE(p->visible());
    EXPECT_TRUE(p->graphics().empty());
    // Runs well past both natural ends: a disposed popup must report no completion and keep the
    // height it had.
    step(3000);
    EXPECT_EQ(completed_, 0);
    EXPECT_DOUBLE_EQ(p->y(), y);
    p->dispose();  // already hidden: nothing
    EXPECT_EQ(layer_->numChildren(), 0);
}

TEST_F(SceneTextEffectTest, PopupsWithNothingToEndThemStay) {
    // Three ways to have no ending: empty text ignores its fade, zero effects start nothing, and
    // simple overlays drop the motion when no fade was asked for.
    struct Case {
        const char* text;
        int effects;
        const char* simpleOverlays;
    } cases[] = {
        {"", SceneTextEffect::FADE, "false"},
        {"still", 0, "false"},
        {"moving", SceneTextEffect::FLOAT + SceneTextEffect::ZOOMIN, "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        engine::GameState::setVar("simpleTextOverlays", c.simpleOverlays);
        auto p = popup(c.text, c.effects);
        step(10000, 500);
        EXPECT_TRUE(p->parent());
        EXPECT_DOUBLE_EQ(p->alpha(), 1);
        EXPECT_EQ(completed_, 0);
    }
    EXPECT_FALSE(SceneTextEffect::cachedBitmap(""));
}

TEST_F(SceneTextEffectTest, ZoomAndSlideMoveFromTheTopLeftCorner) {
    // Values expected just before the end. With both zooms set, ZOOMOUT wins and the scale goes to
    // 0.5; x stays at 100 while scaling, which shows that the corner is the fixed point.
    struct Case {
        int effects;
        double scale, x;
    } cases[] = {
        {SceneTextEffect::ZOOMIN, 2, 100},
        {SceneTextEffect::ZOOMOUT, 0.5, 100},
        {SceneTextEffect::ZOOMIN + SceneTextEffect::ZOOMOUT, 0.5, 100},
        {SceneTextEffect::SLIDERIGHT, 1, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effects);
        completed_ = 0;
        auto p = popup("zoom" + std::to_string(c.effects), c.effects);
        step(2990);
        EXPECT_TRUE(p->parent());
        EXPECT_NEAR(p->scaleX(), c.scale, 0.01);
        EXPECT_NEAR(p->x(), c.x, 0.2);
        EXPECT_DOUBLE_EQ(p->y(), 200);
        // Crosses from 2990 to 3010 ms, past the default duration's end, where motion without a
        // fade must also remove the popup.
        step(20);
        EXPECT_FALSE(p->parent());
        EXPECT_EQ(completed_, 1);
    }
}

}  // namespace
