/*
 * Checks the particle effects on three levels: a bare emitter stepped by hand, a renderer drawing
 * an emitter's particles, and whole effect items shown through a menu. An emitter makes particles
 * only between start() and stop(), and update() then runs its actions over the living ones;
 * renderers read that same particle list. Drawing is judged by pixels, against one bitmap per
 * particle or against a full redraw. Randomness comes from seeded streams, so exact pixel tests
 * seed first, while tests on unseeded effects accept ranges.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "MenuFixture.h"
#include "engine/effects/EffectBitmapRenderer.h"
#include "engine/effects/EffectDisplayRenderer.h"
#include "engine/effects/EffectEmitter.h"
#include "engine/effects/Fire.h"
#include "engine/effects/RadialDot.h"
#include "engine/effects/Smoke.h"
#include "engine/effects/Snowfall.h"
#include "engine/menu/EmitterEffectItem.h"
#include "runtime/core/Random.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/DropShadowFilter.h"
#include "runtime/render/RenderBackend.h"
#include "runtime/render/Renderer.h"

namespace {

using engine::EffectEmitter;
using engine::EffectParticle;
using engine::EmitterEffectItem;

// At 10 a second a step of 1/30 s is worth a third of a particle, so the remainder has to be kept:
// thirty such steps give 10, where rounding each step down would give 0. The last case earns only
// 0.05 * 10 = 0.5 and must make nothing yet.
TEST(ParticleEffectEmitter, SteadyCounterCarriesFractionsAcrossSteps) {
    struct Case {
        double rate, seconds;
        int steps;
        std::size_t made;
    } cases[] = {{60, 1, 30, 60}, {10, 1, 30, 10}, {150, 0.5, 15, 75}, {10, 0.05, 1, 0}};
    for (const auto& c : cases) {
        EffectEmitter e;
        e.rate = c.rate;
        e.start();
        // No lifetime, age action or death zone is set, so nothing dies and the list's size equals
        // the number made.
        for (int i = 0; i < c.steps; ++i) e.update(c.seconds / c.steps);
        EXPECT_EQ(e.particles().size(), c.made) << c.rate << " per second";
    }
    EffectEmitter idle;  // not started: makes nothing
    idle.rate = 100;
    idle.update(0.05);
    EXPECT_TRUE(idle.particles().empty());
}

// One particle is followed from birth to death, with its values read at half its life, where each
// blend is at its midpoint.
TEST(ParticleEffectEmitter, ActionsFollowTheParticlesLife) {
    EffectEmitter e;
    e.rate = 1000;  // one particle in a millisecond
    e.x = 50;
    e.y = 60;
    e.addInitializer(EffectEmitter::lifetime(2, 2));
    e.addInitializer(EffectEmitter::positionAtEmitter());
    e.addInitializer(EffectEmitter::velocity(10, -20));
    e.addAction(EffectEmitter::age());
    e.addAction(EffectEmitter::move());
    e.addAction(EffectEmitter::scaleImage(1, 15));
    e.addAction(EffectEmitter::fade(0.15, 0));
    e.addAction(EffectEmitter::colorChange(0xFFFFCC00, 0x00CC0000));
    e.addAction(EffectEmitter::rotateToDirection());
    e.start();
    e.update(0.001);
    // Ends births only; the later updates still age and move the particle already there.
    e.stop();
    ASSERT_EQ(e.particles().size(), 1u);
    // Ten steps of 0.0999 s plus the first millisecond make 1.000 s. The tolerances leave room for
    // whether the birth step itself counts towards age.
    for (int i = 0; i < 10; ++i) e.update(0.0999);  // to 1 s of its 2 s
    // Refers into the emitter's own list, so it must not be read after the later updates, which
    // remove the particle.
    const EffectParticle& p = e.particles()[0];
    // Energy falls from 1 to 0 over the lifetime: 1 - 1/2 = 0.5. Scale, alpha and colour below are
    // all blends by this value, for instance 1 + (15 - 1) * 0.5 = 8.
    EXPECT_NEAR(p.energy, 0.5, 1e-3);
    EXPECT_NEAR(p.x, 50 + 10 * 1.0, 0.02);
    EXPECT_NEAR(p.y, 60 - 20 * 1.0, 0.04);
    EXPECT_NEAR(p.scale, 8, 0.01);
    EXPECT_NEAR(p.alpha, 0.075, 1e-3);
    // Halfway from 0xFF to 0x00 is 127.5, which rounds up to 0x80; red goes from 0xFF to 0xCC,
    // whose middle 229.5 becomes 0xE6.
    EXPECT_EQ(p.color >> 24, 0x80u);
    EXPECT_EQ((p.color >> 16) & 0xFF, 0xE6u);
    // The angle is in radians and negative because y grows downwards and the particle rises.
    EXPECT_NEAR(p.rotation, std::atan2(-20, 10), 1e-12);
    // Eleven more steps bring its age to about 2.1 s, past the 2 s lifetime, so the age action
    // must have removed it.
    for (int i = 0; i < 11; ++i) e.update(0.0999);
    EXPECT_TRUE(e.particles().empty());
}

// Neither a lifetime nor an age action is given here, so leaving the zone is the particle's only
// way out.
TEST(ParticleEffectEmitter, DeathZoneDragAndAcceleration) {
    EffectEmitter e;
    e.rate = 1000;
    e.addInitializer(EffectEmitter::velocity(0, 100));
    e.addAction(EffectEmitter::linearDrag(1));
    e.addAction(EffectEmitter::accelerate(0, -30));
    e.addAction(EffectEmitter::move());
    e.addAction(EffectEmitter::deathZone(-10, -10, 670, 470));
    e.start();
    e.update(0.001);
    e.stop();
    ASSERT_EQ(e.particles().size(), 1u);
    // Read after the birth step, since that step may already have changed the starting speed.
    double vy = e.particles()[0].vy;
    e.update(0.1);
    // Fixes the order of the actions as well as their sizes. Drag first takes 10 percent, then
    // acceleration takes 30 * 0.1 = 3: a speed of 100 becomes 90, then 87. The other order would
    // give 87.3.
    EXPECT_NEAR(e.particles()[0].vy, vy * 0.9 - 3, 1e-9);
    e.particles()[0].y = 469;
    e.particles()[0].vy = 100;
    // At nearly 100 px a second the step covers over 4 px, from 469 past the limit of 470. The
    // zone comes after move() in the list, so it judges the new position within the same update.
    e.update(0.05);  // crosses the bottom of the zone
    EXPECT_TRUE(e.particles().empty());
}

// The display renderer draws its particles itself; they must come out as
// one bitmap each, placed and tinted as the particle says, would draw them.
struct Placing : engine::EffectRenderer {
    using EffectRenderer::placement;
    using EffectRenderer::tintOf;
    // Nothing here creates a Placing; it serves to reach the two static helpers, so the body can
    // stay empty.
    void show() override {}
};

TEST(ParticleEffectDisplay, DrawsThePixelsOfOneBitmapPerParticle) {
    // Fixes the positions, sizes and lifetimes drawn below, so a pixel difference can be
    // reproduced.
    rt::Random::seedAll(7);
    auto e = std::make_shared<EffectEmitter>();
    e->rate = 400;
    e->x = 200;
    e->y = 150;
    e->addInitializer(EffectEmitter::lifetime(0.5, 3));
    e->addInitializer(EffectEmitter::positionInDisc(120));
    e->addInitializer(EffectEmitter::velocityInSector(5, 60, -3, 3));
    e->addInitializer(EffectEmitter::scaleBetween(0.6, 3.5));
    e->addInitializer(EffectEmitter::newImage([] { return engine::RadialDot::make(3, 0xFFE0A0); }));
    e->addAction(EffectEmitter::age());
    e->addAction(EffectEmitter::move());
    e->addAction(EffectEmitter::fade(1, 0));  // down to alphas that are not drawn at all
    e->addAction(EffectEmitter::colorChange(0xFFFFFFFF, 0x40FF4000));
    e->addAction(EffectEmitter::rotateToDirection());
    e->start();
    // Fills the list before anything is drawn. With lifetimes between 0.5 and 3 s, roughly 600 of
    // the 800 particles made in two seconds are still alive.
    e->runAhead(2);

    auto field = std::make_shared<engine::EffectDisplayRenderer>();
    field->addEmitter(e);
    // The last change to the particles; the reference is built from the state this step leaves, so
    // no update may come between the two.
    field->step(1.0 / 30);
    field->stop();
    // Guards against a comparison that would pass because both pictures are almost empty.
    ASSERT_GT(field->shownCount(), 300u);

    auto reference = std::make_shared<rt::Sprite>();
    // Bitmaps are added in list order, because where half-transparent particles overlap the
    // stacking order changes the pixels.
    for (auto& p : e->particles()) {
        auto b = rt::Bitmap::create(p.image, true);
        b->setTransformMatrix(Placing::placement(p));
        b->setColorTransform(Placing::tintOf(p));
        reference->addChild(b);
    }
    // Both nodes get the same fade and the same fractional offset, so blending and sampling
    // between pixels are compared too. The casts give the two types a common pointer for the list.
    for (auto* node : {static_cast<rt::DisplayObject*>(field.get()),
                       static_cast<rt::DisplayObject*>(reference.get())}) {
        node->setAlpha(0.22);
        node->setPosition(-30.25, 12.5);
    }
    auto drawn = rt::BitmapData::create(420, 330, false, 0xFF203040);
    auto want = rt::BitmapData::create(420, 330, false, 0xFF203040);
    drawn->draw(*field);
    want->draw(*reference);
    // Differences are counted so that a mismatch gives one failure and not up to 138600 of them.
    int differ = 0;
    for (int y = 0; y < want->height(); ++y)
        for (int x = 0; x < want->width(); ++x) differ += drawn->row(y)[x] != want->row(y)[x];
    EXPECT_EQ(differ, 0);
    EXPECT_NE(drawn->row(150)[170], 0xFF203040u);  // the particles did draw
    // Parts of the frame drawn alone, on whole and on broken pixels of the
    // particles' edges, give the whole drawing's pixels there and touch
    // nothing else.
    const rt::Matrix at(1.5, 0, 0, 1.25, -20.3, 7.6);
    // A fade on top of the particles' own tints, so the restricted drawing is tested with scaling,
    // fractional offset and colour change together.
    rt::ColorTransform faded;
    faded.alphaMultiplier = 0.6;
    // A null part draws everything and gives the yardstick; each call starts from a fresh ground,
    // so pixels touched outside the part show up.
    auto drawnAt = [&](const rt::IntRect* part) {
        auto f = rt::BitmapData::create(420, 330, false, 0xFF203040);
        rt::Canvas canvas(*f);
        if (part) canvas.restrictTo(*part);
        rt::Renderer::drawInto(canvas, *field, at, faded);
        return f;
    };
    auto whole = drawnAt(nullptr);
    // A block in the middle of the particles, a strip one row high and a strip one column wide;
    // the thin ones catch rounding at the clip's edges.
    for (rt::IntRect part : {rt::IntRect{150, 130, 190, 171}, rt::IntRect{3, 0, 420, 1},
                             rt::IntRect{201, 40, 202, 330}}) {
        auto piece = drawnAt(&part);
        int wrong = 0;
        for (int y = 0; y < 330; ++y)
            for (int x = 0; x < 420; ++x) {
                // The right and bottom sides are exclusive, so {201, 40, 202, 330} covers column
                // 201 alone.
                bool inside = x >= part.x0 && x < part.x1 && y >= part.y0 && y < part.y1;
                wrong += piece->row(y)[x] != (inside ? whole->row(y)[x] : 0xFF203040u);
            }
        EXPECT_EQ(wrong, 0) << part.x0 << "," << part.y0;
    }
    // Bounds follow the particles, as the reference's children do.
    rt::Rectangle a = field->getBounds(field.get()), b = reference->getBounds(reference.get());
    // Compared with a tolerance, as the two sides may combine the particles' corners in a
    // different order of floating-point sums.
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
    EXPECT_NEAR(a.width, b.width, 1e-9);
    EXPECT_NEAR(a.height, b.height, 1e-9);
}

// Motes drifting over a title-like scene: a shape hidden under an opaque
// full-stage picture, and a shadowed label below the motes. Each frame is
// checked against a whole redraw; only the band of motes is redrawn.
TEST(ParticleEffectDisplay, MotesOverAnOpaqueSceneRedrawOnlyTheirBand) {
    // This test has no menu fixture behind it, so it sets up the loop itself; time advances only
    // through the step() calls.
    rt::Loop::reset(std::make_shared<rt::ManualClock>());
    rt::Random::seedAll(3);
    auto stage = rt::Stage::create(200, 300);
    auto under = std::make_shared<rt::Shape>();
    // Plain red, a colour the picture on top does not have, so it is plain to see when the hidden
    // shape shows through.
    under->graphics().beginFill(0xFF0000);
    under->graphics().drawRect(0, 0, 200, 300);
    stage->addChild(under);
    auto back = rt::BitmapData::create(200, 300, false, 0xFF406080);
    // Scattered pixels of differing colour make a shifted or stale patch visible, which a flat
    // ground would hide. The largest value, 198 * 1000 + 297, fits in 24 bits, so the opaque alpha
    // byte stays intact.
    for (int y = 0; y < 300; y += 3)
        for (int x = 0; x < 200; x += 3)
            back->setPixel32(x, y, 0xFF000000u | std::uint32_t(x * 1000 + y));
    auto picture = rt::Bitmap::create(back);
    stage->addChild(picture);
    auto label = std::make_shared<rt::Shape>();
    label->graphics().beginFill(0xFFFFFF);
    label->graphics().drawRect(0, 0, 80, 20);
    // Well below the motes, so neither the label nor its shadow should ever need redrawing on
    // their account.
    label->setPosition(60, 250);
    label->setFilters({std::make_shared<rt::DropShadowFilter>(0, 45, 0, 1, 3, 3, 5)});
    stage->addChild(label);

    auto e = std::make_shared<EffectEmitter>();
    e->rate = 60;
    e->addInitializer(EffectEmitter::positionOnLine(0, 0, 200, 0));
    e->addInitializer(EffectEmitter::velocity(0, 40));
    e->addInitializer(EffectEmitter::scaleBetween(0.75, 2));
    e->addInitializer(EffectEmitter::sharedImage(engine::RadialDot::make(2)));
    e->addAction(EffectEmitter::move());
    e->addAction(EffectEmitter::randomDrift(20, 20));
    e->addAction(EffectEmitter::deathZone(-10, -10, 210, 120));
    e->start();
    // Motes fall 120 px at about 40 px a second, so three seconds are enough to fill the band
    // before the first frame.
    e->runAhead(3);
    auto motes = std::make_shared<engine::EffectDisplayRenderer>();
    motes->addEmitter(e);
    motes->setAlpha(0.22);
    stage->addChild(motes);
    // A step of no length lets the renderer take up the particles without moving them on.
    motes->step(0);

    rt::HeadlessBackend backend;
    // Has each presented frame compared with a whole redraw; mismatches add to checkFailures().
    backend.setCheck(true);
    // The first frame has nothing to build on, so its changed area is not held to the band; the
    // limit applies from the loop on.
    backend.present(*stage);
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        motes->step(1.0 / 30);
        backend.present(*stage);
        ASSERT_EQ(backend.checkFailures(), 0);
        // An empty list would let the loop below pass without testing anything.
        ASSERT_FALSE(backend.changedRects().empty());
        // The zone ends at y = 120; the remaining 10 px leave room for the size of the dots
        // themselves.
        for (const rt::IntRect& r : backend.changedRects()) EXPECT_LE(r.y1, 130);
    }
    // Off whole pixels or see-through, the picture hides nothing: the frame
    // still equals a whole redraw, the shape showing through.
    picture->setX(0.75);
    motes->step(1.0 / 30);
    backend.present(*stage);
    EXPECT_EQ(backend.checkFailures(), 0);
    // The picture now starts at 0.75, right of the centre of column 0, so that column is pure red.
    // Row 200 is chosen because no mote gets that far down.
    EXPECT_EQ(backend.frame()->getPixel32(0, 200), 0xFFFF0000u);
    // Back on whole pixels, so that transparency is the only reason left for the picture not to
    // cover the shape.
    picture->setX(0);
    picture->setAlpha(0.5);
    motes->step(1.0 / 30);
    backend.present(*stage);
    EXPECT_EQ(backend.checkFailures(), 0);
    // Half of red 0xFF over half of the picture's 0x40 gives about 0x9F; the picture alone would
    // stay at 0x40. Column 1 avoids the scattered pixels, which sit at multiples of three.
    EXPECT_GT((backend.frame()->getPixel32(1, 200) >> 16) & 0xFF, 0x80u);
}

class ParticleEffectItemTest : public enginetest::MenuFixture {
protected:
    // The name goes into the markup unchanged, so it must not contain quotes or other characters
    // special to XML.
    std::shared_ptr<EmitterEffectItem> effect(const std::string& name) {
        return show<EmitterEffectItem>("<item type=\"emitterEffect\" effectName=\"" + name +
                                       "\"/>");
    }
    // With WM_EFFECT_SHOTS set to a directory, a picture of the item over a
    // dark ground goes there, to be looked at.
    static void shoot(EmitterEffectItem& item, const std::string& name) {
        const char* dir = std::getenv("WM_EFFECT_SHOTS");
        // Ordinary runs leave here and write no files.
        if (!dir) return;
        auto frame = rt::BitmapData::create(660, 480, false, 0xFF102030);
        frame->draw(item);
        frame->savePng(std::string(dir) + "/" + name + ".png");
    }
    // Sums over all emitters, since fire spreads its particles over four of them.
    static std::size_t live(const EmitterEffectItem& item) {
        std::size_t n = 0;
        for (auto& e : item.emitters()) n += e->particles().size();
        return n;
    }
};

// No frame is run at all: the snow has to be there as soon as the item is shown, already drawn and
// spread from top to bottom.
TEST_F(ParticleEffectItemTest, SnowFillsTheAreaFromTheFirstFrame) {
    auto item = effect("snow");
    ASSERT_TRUE(item);
    ASSERT_EQ(item->emitters().size(), 1u);
    // Ten seconds ahead at 150 a second, falling 65 px a second through a
    // 480 px zone: some seven seconds of snow is in the air.
    const std::size_t n = live(*item);
    // 480 / 65 is about 7.4 s of fall, times 150 gives some 1100 flakes; the limits leave about
    // 200 either way for chance.
    EXPECT_GT(n, 900u);
    EXPECT_LT(n, 1300u);
    auto* shown = dynamic_cast<engine::EffectDisplayRenderer*>(item->renderer().get());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->shownCount(), n);
    // Both start on the wrong side of the zone, so the first flake replaces them. Lowest means the
    // largest y, as y grows downwards.
    double lowest = -100, highest = 1000;
    for (auto& p : item->emitters()[0]->particles()) {
        EXPECT_TRUE(p.x >= -10 && p.x <= 670 && p.y >= -10 && p.y <= 470);
        EXPECT_GE(p.scale, 0.75);
        EXPECT_LE(p.scale, 2);
        lowest = std::max(lowest, p.y);
        highest = std::min(highest, p.y);
    }
    // Together these rule out snow that has only begun to fall or has bunched in one place.
    EXPECT_GT(lowest, 430);
    EXPECT_LT(highest, 30);
    shoot(*item, "snow");
}

// Unlike snow, these two get no head start, and they draw into a fixed 400 by 400 canvas.
TEST_F(ParticleEffectItemTest, SmokeAndFireStartEmptyAndGrowInTheirCanvas) {
    struct Case {
        const char* name;
        std::size_t emitters;
        // Bounds on the living particles once thirty frames have run; a range, because lifetimes
        // and fractions of a particle shift the count slightly.
        std::size_t minAfterSecond, maxAfterSecond;
    } cases[] = {{"smoke", 1, 9, 11}, {"fire", 4, 230, 241}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = effect(c.name);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->emitters().size(), c.emitters);
        EXPECT_EQ(live(*item), 0u);
        auto* bitmap = dynamic_cast<engine::EffectBitmapRenderer*>(item->renderer().get());
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->canvas()->width(), 400);
        EXPECT_EQ(bitmap->canvas()->height(), 400);
        // Nothing may be painted before the first particle exists.
        EXPECT_TRUE(bitmap->canvas()->opaqueBounds().isEmpty());
        rt::Loop::instance().runFrames(30);
        shoot(*item, c.name);
        // The canvas is what the item shows.
        ASSERT_EQ(bitmap->numChildren(), 1);
        auto shown = rt::BitmapData::create(400, 400, true, 0);
        // Drawing the item itself, and not its canvas, proves that the canvas is attached and
        // shown without an offset.
        shown->draw(*item);
        EXPECT_EQ(shown->opaqueBounds(), bitmap->canvas()->opaqueBounds());
        EXPECT_GE(live(*item), c.minAfterSecond);
        EXPECT_LE(live(*item), c.maxAfterSecond);
        rt::Rectangle drawn = bitmap->canvas()->opaqueBounds();
        EXPECT_FALSE(drawn.isEmpty());
        // Drawn round the emitters, which stand near (280, 190) and (270, 295).
        EXPECT_LT(drawn.x, 300);
        // With the check before it this asks only that the painted area reaches the columns
        // between 260 and 300, which holds however the random particles spread.
        EXPECT_GT(drawn.x + drawn.width, 260);
        EXPECT_LT(drawn.y, 295);
    }
}

// An unknown name is no error: the item is still created, with no emitters and a null renderer.
TEST_F(ParticleEffectItemTest, UnknownNameShowsOnlyTheBaseItem) {
    auto item = effect("rain");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->emitters().empty());
    EXPECT_FALSE(item->renderer());
}

TEST_F(ParticleEffectItemTest, EmittersStopWithTheirScreen) {
    load(
        R"(<menu id="root"><item type="emitterEffect" effectName="fire"/></menu><menu id="other"/>)");
    manager().renderMenu("root");
    // Keeps the item alive past its screen, so its emitters can still be inspected afterwards.
    auto fire = item<EmitterEffectItem>(0);
    ASSERT_TRUE(fire);
    rt::Loop::instance().runFrames(5);
    manager().renderMenu("other");
    // One frame passes before the count is taken, so the effect may finish stopping by then but
    // not later.
    rt::Loop::instance().runFrames(1);
    const std::size_t before = live(*fire);
    // With no particles the equality below would hold even for an effect that never ran.
    EXPECT_GT(before, 0u);
    rt::Loop::instance().runFrames(10);
    // Neither births nor deaths in ten frames: the updates have ended altogether, not just the
    // making of new particles.
    EXPECT_EQ(live(*fire), before);
    for (auto& e : fire->emitters()) EXPECT_FALSE(e->running());
}

// Effects must not use up numbers of the play stream, or showing one would change what the game
// draws next. Snow suits the test because it makes hundreds of particles as soon as it is shown.
TEST_F(ParticleEffectItemTest, DrawsComeFromTheEffectsStreamOnly) {
    rt::Random::seedAll(21);
    const double firstPlay = rt::Random::play().next();
    // Puts the play stream back to its start, so the final draw repeats firstPlay unless something
    // took a number in between.
    rt::Random::seedAll(21);
    auto item = effect("snow");
    rt::Loop::instance().runFrames(3);
    EXPECT_EQ(rt::Random::play().next(), firstPlay);
}

}  // namespace
