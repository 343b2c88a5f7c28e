#pragma once
#include <map>
#include <string>
#include <vector>

#include "ContentSource.h"
#include "EmojiFont.h"
#include "Image.h"
#include "Rng.h"

namespace tools {

inline constexpr int kPlayWidth = 600;
inline constexpr int kPlayHeight = 815;

// One item row of the scene document together with its picture.
struct SceneRow {
    std::string name;     // the name the find list shows
    std::string picture;  // file name without ".png"
    std::string type;
    int x = 0, y = 0;
    Image image;
    std::vector<std::pair<std::string, std::string>> extra;  // further attributes in order
    // The shadow the background gets under or behind this picture.
    enum class Shadow { None, Contact, Ripple, Drop };
    Shadow shadow = Shadow::None;
    int holdX0 = 0, holdX1 = kPlayWidth;  // the span of what it stands or hangs on
};

struct ComposedScene {
    std::vector<SceneRow> rows;     // drawing order, background first, foreground last
    Image composite;                // everything placed, for looking and thumbnails
    std::map<uint32_t, int> props;  // how often each scenery picture was drawn
    std::string error;
};

// Nothing findable goes under the score, clock, hints and pause labels.
inline constexpr int kHudBand = 74;

// Lays out one scene: a layered background full of scenery and clutter, the
// findable items scattered (never in a grid) and partly covered by their
// "_back" pieces, and a mostly transparent foreground frame.
class SceneComposer {
public:
    SceneComposer(const EmojiFont& emoji, const std::map<std::string, CatalogEntry>& catalog)
        : emoji_(emoji), catalog_(catalog) {}
    ComposedScene compose(const SceneDesign& design) const;

private:
    struct Placed {
        double cx, cy, r;
    };
    struct Box {
        double x0, y0, x1, y1;
    };
    // Where things can be: a floor, ground or sand band, a shelf, sill or seat
    // (a band of no height), a wall to hang on, water, or the air low over
    // the ground. An item's foot goes between y0 and y1; its size follows the
    // depth, from scale s0 at y0 to s1 at y1.
    enum class Hold { Rest, Hang, Water, Air };
    struct Support {
        double x0, x1, y0, y1, s0, s1;
        Hold hold;
    };
    struct Layout {
        std::vector<Support> supports;
        std::vector<Box> keepClear;   // windows and the like: nothing hangs there
        std::vector<Box> floorClear;  // behind and under a table: nothing on the floor there
        std::map<uint32_t, int>* props = nullptr;
    };
    Image background(const SceneDesign& design, Rng& rng, Layout& layout) const;
    void indoor(Image& bg, const SceneDesign& design, Rng& rng, Layout& layout) const;
    void outdoor(Image& bg, const SceneDesign& design, Rng& rng, Layout& layout) const;
    void water(Image& bg, const SceneDesign& design, Rng& rng, double y0, double y1) const;
    void quay(Image& bg, const SceneDesign& design, Rng& rng, int hy, Layout& layout) const;
    void clutter(Image& bg, const SceneDesign& design, Rng& rng, int count, double yTop,
                 Layout& layout) const;
    // A scenery picture from the set, none drawn more than a few times per scene;
    // 0 when every one is used up.
    uint32_t pickProp(const std::vector<uint32_t>& set, Rng& rng, Layout& layout,
                      int most = 3) const;
    Image foreground(const SceneDesign& design, Rng& rng, Layout& layout) const;
    // Draws an emoji into its own tight picture with a soft shadow.
    SceneRow piece(uint32_t cp, double cx, double cy, double size, double angle, const DrawOp& look,
                   float shadow) const;
    // Draws an item standing with its foot at (x, footY), with a contact shadow
    // when it rests on something.
    SceneRow standing(uint32_t cp, double x, double footY, double size, double angle,
                      const DrawOp& look, Hold hold) const;
    Pt spot(std::vector<Placed>& placed, double r, Rng& rng, double top, const SceneDesign& design,
            const Layout& layout) const;
    // Chooses where an item goes and how big it is drawn.
    SceneRow placeItem(const SceneDesign& design, const CatalogEntry& e, const Layout& layout,
                       std::vector<Box>& taken, Rng& rng, double boost) const;
    void castShadows(std::vector<SceneRow>& rows) const;
    void nests(std::vector<SceneRow>& rows, const SceneDesign& design, Rng& rng,
               Layout& layout) const;
    // Props in the foreground over part (a fifth to under a half) of some items.
    void coverSome(std::vector<SceneRow>& rows, const SceneDesign& design, Rng& rng,
                   Layout& layout) const;
    DrawOp itemLook(const SceneDesign& design, const CatalogEntry& e, double depth) const;
    SceneRow coverPiece(const SceneDesign& design, const SceneRow& item, Rng& rng,
                        Layout& layout) const;
    SceneRow band(const SceneDesign& design, double cx, double cy, double width, Rng& rng,
                  Layout& layout) const;
    SceneRow wisp(const SceneDesign& design, double cx, double cy) const;
    SceneRow lightShaft(const SceneDesign& design, Rng& rng) const;
    // Share of row i's picture that the rows drawn after it hide: by all of
    // them, and by findable items alone.
    struct Cover {
        double all = 0, byItems = 0;
    };
    static constexpr double kMostCovered = 0.45, kMostCoveredByItems = 0.12;
    static Cover coverage(const std::vector<SceneRow>& rows, size_t i);
    void unhide(std::vector<SceneRow>& rows, Rng& rng, const Layout& layout) const;

    const EmojiFont& emoji_;
    const std::map<std::string, CatalogEntry>& catalog_;
};

void clampInside(SceneRow& row);

}  // namespace tools
