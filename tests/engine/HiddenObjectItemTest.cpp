/*
 * Checks a single hidden-object item through its life: building it from an XML record, the random
 * fading of ghosts, the flash when it is found, and the grey and coloured states of colour mode.
 * The cases build items with item(), which also puts them on the stage, then move time on with
 * step() and read alpha, saturation or state back. Ghost fades start from draws on the effects
 * stream, so the case that needs an exact course scripts those draws first. The colour mode
 * variable is set before the items that depend on it are created.
 */
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "engine/GameState.h"
#include "engine/hiddenObject/HiddenObjectItem.h"

using engine::GameState;
using engine::HiddenObjectItem;

namespace {

class HiddenObjectItemTest : public enginetest::PlayFixture {
protected:
    // The record is appended to doc_, a member, so it stays in place for the whole case while the
    // item built from it is in use.
    std::shared_ptr<HiddenObjectItem> item(const char* type, const char* source = "images/i.png") {
        auto rec = doc_.append_child("item");
        rec.append_attribute("name").set_value("Violin");
        rec.append_attribute("source").set_value(source);
        rec.append_attribute("x").set_value("-12");
        rec.append_attribute("y").set_value("40");
        rec.append_attribute("type").set_value(type);
        auto i = HiddenObjectItem::create(rec, nullptr);
        stage_->addChild(i);
        return i;
    }
    // Only this path gets a picture here. An item whose source has none, such as images/none.png,
    // is still created but has no bitmap data.
    void SetUp() override {
        PlayFixture::SetUp();
        picture("images/i.png", 30, 20);
    }
    pugi::xml_document doc_;
};

TEST_F(HiddenObjectItemTest, CreationSharesThePictureAndPlacesIt) {
    auto i = item("normal");
    EXPECT_EQ(i->x(), -12);
    EXPECT_EQ(i->y(), 40);
    EXPECT_FALSE(i->active);
    EXPECT_EQ(i->animationState, HiddenObjectItem::NORMAL);
    EXPECT_EQ(i->alpha(), 1);
    ASSERT_TRUE(i->myBitmap);
    EXPECT_EQ(i->myBitmap->bitmapData(), engine::AssetLibrary::getBitmap("images/i.png"));
    EXPECT_TRUE(i->myBitmap->smoothing());
    EXPECT_EQ(i->width(), 30);
    EXPECT_EQ(i->height(), 20);

    auto missing = item("normal", "images/none.png");
    EXPECT_FALSE(missing->myBitmap->bitmapData());
    EXPECT_EQ(missing->width(), 0) << "an empty picture: its box is its corner";
    EXPECT_EQ(missing->x(), -12);
}

TEST_F(HiddenObjectItemTest, GhostFadesInAndOutOnTheEffectsStream) {
    auto g = item("ghost");
    auto other = item("normal");
    EXPECT_EQ(g->alpha(), 0);
    EXPECT_EQ(g->animationState, HiddenObjectItem::INVISIBLE);

    // One value for each of the next two animate() calls: 0.5 leaves the ghost invisible, 0.009
    // starts the fade-in.
    rt::Random::effects().script({0.5, 0.009});
    g->animate();
    EXPECT_EQ(g->animationState, HiddenObjectItem::INVISIBLE) << "0.5 is no fade-in";
    g->animate();
    EXPECT_EQ(g->animationState, HiddenObjectItem::FADE_IN);
    rt::Random::effects().script({0.0});
    g->animate();  // fading: no draw, no new fade
    EXPECT_EQ(g->animationState, HiddenObjectItem::FADE_IN);
    step(1000);
    // 0.6 is two thirds of the final 0.9, which fits an even rise from 0 over 1500 ms, read after
    // 1000 ms.
    EXPECT_NEAR(g->alpha(), 0.6, 1e-9);
    step(2000);
    EXPECT_EQ(g->animationState, HiddenObjectItem::NORMAL);
    EXPECT_NEAR(g->alpha(), 0.9, 1e-9);

    // The scripted 0.0 left for the fade-in is now used by the visible ghost.
    g->animate();
    EXPECT_EQ(g->animationState, HiddenObjectItem::FADE_OUT);
    rt::Random::effects().script({0.0});
    step(1500);
    g->animate();
    EXPECT_EQ(g->animationState, HiddenObjectItem::FADE_OUT);
    step(1500);
    EXPECT_EQ(g->animationState, HiddenObjectItem::INVISIBLE);
    EXPECT_NEAR(g->alpha(), 0.1, 1e-9);

    // The 0.0 scripted during the fade-out is still unused, because a fading ghost draws nothing.
    // A normal item drawing from this stream would meet it, so these calls show that it does not
    // fade.
    for (int k = 0; k < 50; ++k) other->animate();
    EXPECT_EQ(other->animationState, HiddenObjectItem::NORMAL);
    EXPECT_EQ(other->alpha(), 1);
}

TEST_F(HiddenObjectItemTest, GhostCyclesSeveralTimesInAMinuteOfClock) {
    auto g = item("ghost");
    int fadeIns = 0;
    std::string last = g->animationState;
    // 600 ticks of 100 ms make the minute. The draws are not scripted, so only a lower bound is
    // checked. Comparing with last counts a fade that spans many ticks once.
    for (int tick = 0; tick < 600; ++tick) {
        g->animate();
        if (g->animationState == HiddenObjectItem::FADE_IN && last != HiddenObjectItem::FADE_IN)
            ++fadeIns;
        last = g->animationState;
        step(100, 100);
    }
    EXPECT_GE(fadeIns, 2);
}

TEST_F(HiddenObjectItemTest, FoundItemFlashesWhiteAndIsGoneAfterAQuarterPastOne) {
    auto i = item("normal");
    i->active = true;
    i->found();
    EXPECT_FALSE(i->active);
    step(500);
    EXPECT_NEAR(i->colorTransform().redOffset, 255, 1e-6);
    ASSERT_TRUE(i->glow());
    EXPECT_NEAR(i->glow()->strength, 2, 1e-9);
    EXPECT_EQ(i->glow()->color, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(i->alpha(), 1);
    EXPECT_TRUE(i->visible());
    step(700);
    EXPECT_LT(i->alpha(), 1);
    EXPECT_TRUE(i->visible());
    step(50);
    EXPECT_FALSE(i->visible());
    EXPECT_TRUE(i->parent()) << "hidden, not removed";
}

TEST_F(HiddenObjectItemTest, ColourModeShowsGreyUntilFoundOrColoured) {
    GameState::setVar("colorMode", "true");
    auto found = item("normal");
    auto rest = item("normal");
    auto ghostly = item("background");
    for (const auto& i : {found, rest, ghostly}) {
        EXPECT_FALSE(i->isColored);
        EXPECT_EQ(i->saturation(), 0);
        ASSERT_EQ(i->myBitmap->filters().size(), 1u);
    }
    // In colour mode a find brings the colour back and leaves the item visible, instead of
    // flashing it white and hiding it.
    found->found();
    EXPECT_TRUE(found->isColored);
    step(1000);
    EXPECT_NEAR(found->saturation(), 1, 1e-9);
    EXPECT_TRUE(found->visible());
    EXPECT_EQ(found->alpha(), 1);
    EXPECT_EQ(rest->saturation(), 0);

    rest->colorItem();
    found->colorItem();  // already in colour: nothing
    step(500);
    EXPECT_GT(rest->saturation(), 0);
    EXPECT_LT(rest->saturation(), 1);
    step(500);
    EXPECT_NEAR(rest->saturation(), 1, 1e-9);

    GameState::setVar("colorMode", "false");
    auto plain = item("normal");
    EXPECT_TRUE(plain->isColored);
    EXPECT_TRUE(plain->myBitmap->filters().empty());
}

}  // namespace
