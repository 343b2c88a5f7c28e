// Bars: the drawn rectangle and the revealed picture.
#include "MenuFixture.h"
#include "engine/menu/CustomBar.h"

using engine::CustomBar;
using engine::GameState;
using enginetest::MenuFixture;

namespace {

constexpr std::uint32_t kBack = 0x0000FF, kFill = 0xFF0000;

class MenuBarTest : public MenuFixture {
protected:
    std::shared_ptr<CustomBar> bar(const std::string& attrs) {
        load(
            "<menu id=\"root\"><item type=\"bar\" varName=\"v\" backColor=\"0x0000FF\" "
            "color=\"{fillColor}\" " +
            attrs + "/></menu>");
        GameState::setVar("fillColor", "0xFF0000");
        return nullptr;
    }
    std::shared_ptr<CustomBar> shown() {
        manager().renderMenu("root");
        return item<CustomBar>(0);
    }
    // The colour drawn at a point of the bar, or none (transparent). Drawn
    // through its wrapper, so that the bar's own mask applies.
    static std::optional<std::uint32_t> at(CustomBar& b, int x, int y) {
        auto pixels = rt::BitmapData::create(300, 300, true, 0);
        rt::Matrix m;
        m.translate(50, 50);
        pixels->draw(*b.parent(), m);
        std::uint32_t argb = pixels->getPixel32(x + 50, y + 50);
        if ((argb >> 24) == 0) return std::nullopt;
        return argb & 0xFFFFFF;
    }
};

TEST_F(MenuBarTest, RectangleGeometry) {
    using P = std::optional<std::uint32_t>;
    struct Probe {
        int x, y;
        P colour;
    };
    struct Case {
        const char* attrs;
        rt::Value value;  // none: never written
        std::vector<Probe> probes;
    };
    const P none = std::nullopt;
    const Case cases[] = {
        // 100 x 10 at 0.5: background 100 x 12, fill 49 x 10 at (1, 1)
        {R"(width="100" height="10" maxValue="1")",
         rt::Value(0.5),
         {{0, 0, kBack},
          {1, 1, kFill},
          {49, 10, kFill},
          {50, 5, kBack},
          {99, 11, kBack},
          {100, 5, none},
          {5, 12, none}}},
        // 10 x 100 at 0.25: background 10 x 100, fill 8 x 24.5 at (1, 74.5)
        {R"(width="10" height="100" maxValue="1" orientation="vertical")",
         rt::Value(0.25),
         {{5, 80, kFill},
          {5, 98, kFill},
          {5, 73, kBack},
          {0, 80, kBack},
          {9, 80, kBack},
          {5, 99, kBack},
          {5, 100, none}}},
        // twice the inner length
        {R"(width="100" height="10" maxValue="1")",
         rt::Value(2),
         {{150, 5, kFill}, {196, 5, kFill}, {198, 5, none}}},
        // negative: to the other side
        {R"(width="100" height="10" maxValue="1")",
         rt::Value(-1),
         {{-50, 5, kFill}, {50, 5, kBack}}},
        // the fraction itself
        {R"(width="100" height="10" varIsPercent="true" maxValue="4")",
         rt::Value("0.5"),
         {{40, 5, kFill}, {60, 5, kBack}}},
        // unset: an empty fill
        {R"(width="100" height="10" maxValue="1")", rt::Value(), {{1, 5, kBack}, {50, 5, kBack}}},
        // nothing to fill up to: an empty fill rather than a division by zero
        {R"(width="100" height="10")", rt::Value(0.5), {{1, 5, kBack}, {50, 5, kBack}}},
        {R"(width="100" height="10" maxValue="0")",
         rt::Value(0.5),
         {{1, 5, kBack}, {50, 5, kBack}}},
        {R"(width="100" height="10" maxValue="1")",
         rt::Value("abc"),
         {{1, 5, kBack}, {50, 5, kBack}}},
        // another orientation draws nothing
        {R"(width="100" height="10" maxValue="1" orientation="diagonal")",
         rt::Value(0.5),
         {{1, 5, none}, {50, 5, none}}},
    };
    for (const auto& c : cases) {
        bar(c.attrs);
        if (!c.value.isNone()) GameState::setVar("v", c.value);
        auto b = shown();
        SCOPED_TRACE(std::string(c.attrs) + " at " + c.value.toText());
        for (const auto& p : c.probes)
            EXPECT_EQ(at(*b, p.x, p.y), p.colour) << "(" << p.x << ", " << p.y << ")";
        manager_.reset();
    }
}

TEST_F(MenuBarTest, FollowsItsVariableAndKeepsItsDrawingForNaN) {
    bar(R"(width="100" height="10" maxValue="10" visibleVar="show")");
    GameState::setVar("v", 5);
    auto b = shown();
    EXPECT_DOUBLE_EQ(b->percent(), 0.5);
    GameState::setVar("v", "NaN");
    rt::Loop::instance().runFrames(1);
    EXPECT_DOUBLE_EQ(b->percent(), 0.5);
    EXPECT_EQ(at(*b, 40, 5), kFill);
    // The variable hides the bar only in a frame where the value changed.
    GameState::setVar("show", "false");
    rt::Loop::instance().runFrames(1);
    EXPECT_TRUE(b->visible());
    GameState::setVar("v", 8);
    rt::Loop::instance().runFrames(1);
    EXPECT_DOUBLE_EQ(b->percent(), 0.8);
    EXPECT_FALSE(b->visible());
    GameState::setVar("show", true);  // only the texts act
    GameState::setVar("v", 2);
    rt::Loop::instance().runFrames(1);
    EXPECT_FALSE(b->visible());
}

TEST_F(MenuBarTest, LoadingBarRevealsItsPictureFromTheLeftOrTheBottom) {
    bitmaps_["images/menu/loadingBar.png"] = picture(289, 24, 0xFF00FF00);
    bar(R"(medium="bitmap" id="images/menu/loadingBar.png" maxValue="1" width="289" height="24")");
    GameState::setVar("v", 0.3);
    auto b = shown();
    EXPECT_EQ(b->mask(), b->maskShape());
    auto r = b->maskShape()->getBounds(b.get());
    EXPECT_NEAR(r.width, 289 * 0.3, 1e-9);
    EXPECT_EQ(r.height, 24);
    EXPECT_EQ(at(*b, 50, 10), 0x00FF00u);
    EXPECT_EQ(at(*b, 150, 10), std::nullopt);

    manager_.reset();  // a new document: nothing of the old one stays shown
    bitmaps_["v.png"] = picture(20, 100, 0xFF00FF00);
    bar(R"(medium="bitmap" id="v.png" maxValue="1" width="20" height="100" orientation="vertical")");
    GameState::setVar("v", 0.25);
    b = shown();
    r = b->maskShape()->getBounds(b.get());
    EXPECT_EQ(r.y, 75);
    EXPECT_EQ(r.height, 25);
    EXPECT_EQ(at(*b, 10, 90), 0x00FF00u);
    EXPECT_EQ(at(*b, 10, 50), std::nullopt);
}

}  // namespace
