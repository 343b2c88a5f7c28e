// The shared picture's crop styles and framings, and the gallery row.
#include "MenuFixture.h"
#include "engine/core/AssetLibrary.h"
#include "engine/menu/GallerySelectorItem.h"
#include "engine/menu/SharedPictureItem.h"

using engine::GallerySelectorItem;
using engine::GameState;
using engine::SharedPictureItem;
using enginetest::MenuFixture;

namespace {

// Full alpha is included because getPixel32 returns ARGB and the tests compare whole values.
constexpr std::uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// Three bands across (or down) of red, green and blue, cut at a and b.
std::shared_ptr<rt::BitmapData> bands(int w, int h, bool across, int a, int b) {
    // Red fills the whole picture first, so only the other two bands are painted over it. Green
    // runs from a up to, but not including, b.
    auto p = rt::BitmapData::create(w, h, false, RED);
    if (across) {
        p->fillRect(rt::Rectangle(a, 0, b - a, h), GREEN);
        p->fillRect(rt::Rectangle(b, 0, w - b, h), BLUE);
    } else {
        p->fillRect(rt::Rectangle(0, a, w, b - a), GREEN);
        p->fillRect(rt::Rectangle(0, b, w, h - b), BLUE);
    }
    return p;
}

// Both helpers write a document with a single item under the root menu and put the pictures into
// bitmaps_, under the keys that the item's source or the "images" list names.
class PictureItemsTest : public MenuFixture {
protected:
    // The picture and the style variable are set before renderMenu, because the returned item has
    // already chosen its framing. A null style leaves the variable as it was.
    std::shared_ptr<SharedPictureItem> shared(const std::shared_ptr<rt::BitmapData>& pic,
                                              const char* style, int w = 400, int h = 300) {
        load("<menu id=\"root\"><item type=\"sharedPicture\" source=\"pic\" width=\"" +
             std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/></menu>");
        bitmaps_["pic"] = pic;
        if (style) GameState::setVar("sharedPictureCropStyle", style);
        manager().renderMenu("root");
        return item<SharedPictureItem>(0);
    }
    // Gives every picture its own imageSet entry and its own place in the "images" list. It does
    // not render, so a test can set variables first.
    void gallery(int pictures, const std::string& attrs = "") {
        std::string sets;
        auto list = std::make_shared<rt::ValueList>();
        for (int i = 0; i < pictures; ++i) {
            sets += R"(<imageSet><thumbArea x="100" y="50" width="400" height="300"/></imageSet>)";
            bitmaps_["full/" + std::to_string(i)] = picture(800, 600);
            list->push_back(rt::Value("full/" + std::to_string(i)));
        }
        load("<menu id=\"root\"><item type=\"gallerySelector\" " + attrs + "/></menu>" + sets);
        engine::AssetLibrary::registerDataArray("images", list);
    }
};

// 1024 x 768 and 1000 x 750 are exactly 4:3, or 1.333. At 1.31 and 1.35 a picture is already
// outside the tolerance on either side.
TEST_F(PictureItemsTest, AboutFourByThreeTakesTheAlternateFraming) {
    struct Case {
        int w, h;
        bool alternate;
    };
    const Case cases[] = {{1024, 768, true},
                          {1000, 750, true},
                          {131, 100, false},
                          {135, 100, false},
                          {1200, 600, false}};
    for (const auto& c : cases)
        EXPECT_EQ(SharedPictureItem::alternateFraming(*picture(c.w, c.h)), c.alternate)
            << c.w << "x" << c.h;
}

// The 800 columns cut from the wide picture are shown at half size, so box x 10 and 389 are 20 and
// 778 columns into the cut. Style "3" starts at column 0 and gives red and green; "5" starts at
// column 400, so it reads columns 420 and 1178, green and blue. The tall picture's 450 rows fall
// within one band, so both ends have the same colour.
TEST_F(PictureItemsTest, BandStylesShowTheEndsOfThePicture) {
    struct Case {
        const char* name;
        std::shared_ptr<rt::BitmapData> pic;
        const char* style;
        std::uint32_t first, last;  // colours at the box's left/top and right/bottom
        bool across;
    };
    // 1200 x 600 in 400 x 300: bands of 800 columns at the left and the right.
    // 600 x 1200: bands of 450 rows at the top and the bottom.
    const Case cases[] = {
        {"left band", bands(1200, 600, true, 400, 800), "3", RED, GREEN, true},
        {"right band", bands(1200, 600, true, 400, 800), "5", GREEN, BLUE, true},
        {"top band", bands(600, 1200, false, 450, 750), "3", RED, RED, false},
        {"bottom band", bands(600, 1200, false, 450, 750), "5", BLUE, BLUE, false},
        {"stretched whole", bands(1200, 600, true, 400, 800), "2", RED, BLUE, true},
    };
    for (const auto& c : cases) {
        auto item = shared(c.pic, c.style);
        ASSERT_TRUE(item->shownPicture()) << c.name;
        auto shown = item->shownPicture()->bitmapData();
        EXPECT_EQ(shown->width(), 400) << c.name;
        EXPECT_EQ(shown->height(), 300) << c.name;
        // The sample points lie about ten pixels inside the box, away from its edges, and halfway
        // along the other axis.
        const int fx = c.across ? 10 : 200, fy = c.across ? 150 : 10;
        const int lx = c.across ? 389 : 200, ly = c.across ? 150 : 289;
        EXPECT_EQ(shown->getPixel32(fx, fy), c.first) << c.name;
        EXPECT_EQ(shown->getPixel32(lx, ly), c.last) << c.name;
    }
}

// Styles "0" and "1" fit the whole square by height, so it spans x 50 to 350 and the sample at x
// 10 falls in a bar. Style "4" keeps the full width: box row 150 is picture row 200, green, and
// box row 3 is picture row 53, still red.
TEST_F(PictureItemsTest, GroundStylesAndCropOfASquarePicture) {
    struct Case {
        const char* style;
        bool ground;            // a box drawn under the picture
        std::uint32_t edge;     // the shown picture at (10, 150)
        std::uint32_t topEdge;  // at (200, 3)
    };
    const Case cases[] = {
        {"0", true, 0x00000000, RED},  // 300 x 300 centred, bars of 50 left and right
        {"1", true, 0x00000000, RED},
        {"4", false, GREEN, RED},  // 400 x 400 with 50 rows cut at top and bottom
    };
    for (const auto& c : cases) {
        // Rows: red to 60, green to 340, then blue, of a 400 x 400 picture.
        auto item = shared(bands(400, 400, false, 60, 340), c.style);
        auto shown = item->shownPicture()->bitmapData();
        EXPECT_EQ(shown->width(), 400) << c.style;
        EXPECT_EQ(shown->height(), 300) << c.style;
        EXPECT_EQ(item->graphics().empty(), !c.ground) << c.style;
        // A pixel without alpha counts as 0, whatever its colour bits hold.
        EXPECT_EQ(shown->getPixel32(10, 150) >> 24 ? shown->getPixel32(10, 150) : 0u, c.edge)
            << c.style;
        EXPECT_EQ(shown->getPixel32(200, 3), c.topEdge) << c.style;
    }
}

TEST_F(PictureItemsTest, AlternateFramingCutsEightyPercent) {
    // 1000 x 750 with a 100-column red band at the left and blue at the right.
    auto pic = bands(1000, 750, true, 100, 900);
    // The cut-out is 800 x 600 shown at half size, so box x 5 and 394 are 10 and 788 columns into
    // it. Centred, these are columns 110 and 888, both green; at the right they are 210 and 988,
    // green and blue.
    struct Case {
        const char* style;
        std::uint32_t left, right;
    };
    const Case cases[] = {
        {"0", RED, BLUE},     // the whole picture
        {"1", GREEN, GREEN},  // centre cut-out, x 100..900
        {"4", RED, GREEN},    // at the left, x 0..800
        {"5", GREEN, BLUE},   // at the right, x 200..1000
    };
    for (const auto& c : cases) {
        auto item = shared(pic, c.style);
        auto shown = item->shownPicture()->bitmapData();
        EXPECT_EQ(shown->getPixel32(5, 150), c.left) << c.style;
        EXPECT_EQ(shown->getPixel32(394, 150), c.right) << c.style;
        // A 4:3 picture fills the box, so even "0" and "1" need no ground here, unlike with the
        // square picture.
        EXPECT_TRUE(item->graphics().empty()) << c.style;
    }
}

TEST_F(PictureItemsTest, StylesThatAreNoneOfTheSixShowNothing) {
    // The unset case comes first, since shared() does not touch the variable for a null style and
    // an earlier row's value could still be there. The others are not a number, not whole, or just
    // past either end of 0 to 5.
    for (const char* style : {static_cast<const char*>(nullptr), "abc", "2.5", "6", "-1"}) {
        auto item = shared(picture(400, 300), style);
        EXPECT_EQ(item->shownPicture(), nullptr) << (style ? style : "unset");
    }
    // A source that names no picture leaves the button empty.
    load(
        R"(<menu id="root"><item type="sharedPicture" source="nothing" width="10" height="10"/></menu>)");
    // The style is a valid one, so the missing picture is the only reason for an empty button.
    GameState::setVar("sharedPictureCropStyle", "2");
    manager().renderMenu("root");
    EXPECT_EQ(item<SharedPictureItem>(0)->shownPicture(), nullptr);
}

// A row is a gap of 10 plus 210 for each shown thumbnail. Two make 430, which leaves 285 on either
// side in a width of 1000. Seven make 1480, so the row starts at 0 and gets no background even
// when a colour is given.
TEST_F(PictureItemsTest, GalleryRowIsCentredOnlyWhenNarrowerThanTheItem) {
    struct Case {
        int pictures;
        const char* attrs;
        std::size_t shown;
        double layerX;
        bool background;
    };
    const Case cases[] = {
        {7, R"(backgroundColor="0x333333")", 7, 0, false},   // 10 + 7 x 210 = 1480 wide
        {2, R"(backgroundColor="0x333333")", 2, 285, true},  // 430 wide
        {2, "", 2, 285, false},
        {9, "", 7, 0, false},  // only hCount are shown
    };
    for (const auto& c : cases) {
        gallery(c.pictures, c.attrs);
        manager().renderMenu("root");
        auto g = item<GallerySelectorItem>(0);
        EXPECT_DOUBLE_EQ(g->maxSceneHeight(), 150);
        // Thumbnails are made for all the pictures, but only the first hCount become children of
        // the layer, so with nine pictures the two counts differ.
        ASSERT_EQ(g->thumbs().size(), std::size_t(c.pictures));
        EXPECT_EQ(g->thumbs()[0]->width(), 200);
        EXPECT_EQ(g->thumbs()[0]->height(), 150);
        // The second thumbnail follows a gap, the first one's width and another gap: 10 + 200 +
        // 10.
        EXPECT_DOUBLE_EQ(g->thumbs()[1]->x(), 220);
        EXPECT_DOUBLE_EQ(g->thumbs()[1]->y(), 10);
        EXPECT_EQ(std::size_t(g->thumbLayer()->numChildren()), c.shown) << c.pictures;
        EXPECT_DOUBLE_EQ(g->thumbLayer()->x(), c.layerX) << c.pictures;
        EXPECT_EQ(!g->thumbLayer()->graphics().empty(), c.background) << c.pictures;
    }
}

TEST_F(PictureItemsTest, GalleryIsOneChoiceThroughItsVariable) {
    gallery(3);
    GameState::setVar("galleryScene", "2");
    manager().renderMenu("root");
    auto g = item<GallerySelectorItem>(0);
    // This frame lets the thumbnails take up the variable before their state is read.
    rt::Loop::instance().runFrames(1);
    // One digit per thumbnail in order, so two being selected at once shows up as well.
    auto selected = [&] {
        std::string s;
        for (const auto& t : g->thumbs()) s += t->selected() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(selected(), "001");
    EXPECT_TRUE(g->thumbs()[2]->on());

    // An id that differs from the index shows which value goes where: the index 0 into
    // galleryScene, the id 7 into selectedImageId.
    g->thumbs()[0]->sceneId = 7;
    // Three thumbnails make a row of 640, which is centred, so the layer's own x has to be added
    // to get a stage position.
    stage_->tap(g->thumbLayer()->x() + g->thumbs()[0]->x() + 5, 20);
    EXPECT_EQ(GameState::getText("galleryScene"), "0");
    EXPECT_EQ(GameState::getNumber("selectedImageId"), 7);
    // The others let go on the next frame.
    EXPECT_EQ(selected(), "101");
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(selected(), "100");
    EXPECT_FALSE(g->thumbs()[2]->on());

    // A number in the variable selects its thumbnail too.
    GameState::setVar("galleryScene", 1.0);
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(selected(), "010");
}

TEST_F(PictureItemsTest, GalleryWithoutPicturesOrAreasShowsNothing) {
    load(R"(<menu id="root"><item type="gallerySelector"/></menu>)");
    manager().renderMenu("root");
    EXPECT_TRUE(item<GallerySelectorItem>(0)->thumbs().empty());
    // Pictures without imageSet entries give no thumbnails.
    auto list = std::make_shared<rt::ValueList>(rt::ValueList{rt::Value("p")});
    load(R"(<menu id="root"><item type="gallerySelector"/></menu>)");
    bitmaps_["p"] = picture(100, 100);
    engine::AssetLibrary::registerDataArray("images", list);
    manager().renderMenu("root");
    auto g = item<GallerySelectorItem>(0);
    ASSERT_EQ(g->thumbs().size(), 1u);
    // The slot stays in the list as null, so an index still matches the picture's place in
    // "images". Code that walks thumbs() has to allow for that.
    EXPECT_EQ(g->thumbs()[0], nullptr);
    EXPECT_EQ(g->thumbLayer()->numChildren(), 0);
}

}  // namespace
