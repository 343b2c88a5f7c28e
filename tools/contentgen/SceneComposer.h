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
};

struct ComposedScene {
    std::vector<SceneRow> rows;  // drawing order, background first, foreground last
    Image composite;             // everything placed, for looking and thumbnails
    std::string error;
};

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
    // A shelf, sill or table top that things can stand on.
    struct Surface {
        double x0, x1, y;
    };
    Image background(const SceneDesign& design, Rng& rng, std::vector<Surface>& surfaces) const;
    void indoor(Image& bg, const SceneDesign& design, Rng& rng,
                std::vector<Surface>& surfaces) const;
    void outdoor(Image& bg, const SceneDesign& design, Rng& rng) const;
    void water(Image& bg, const SceneDesign& design, Rng& rng, double y0, double y1) const;
    void quay(Image& bg, const SceneDesign& design, Rng& rng, int hy) const;
    void clutter(Image& bg, const SceneDesign& design, Rng& rng, int count, double yTop) const;
    Image foreground(const SceneDesign& design, Rng& rng) const;
    // Draws an emoji into its own tight picture with a soft shadow.
    SceneRow piece(uint32_t cp, double cx, double cy, double size, double angle, const DrawOp& look,
                   float shadow) const;
    Pt spot(std::vector<Placed>& placed, double r, Rng& rng, double top, const SceneDesign& design,
            const std::vector<Surface>& surfaces) const;
    DrawOp itemLook(const SceneDesign& design, const CatalogEntry& e) const;
    SceneRow coverPiece(const SceneDesign& design, const SceneRow& item, Rng& rng) const;
    SceneRow band(const SceneDesign& design, double cx, double cy, double width, Rng& rng) const;
    SceneRow wisp(const SceneDesign& design, double cx, double cy) const;
    SceneRow lightShaft(const SceneDesign& design, Rng& rng) const;
    // Share of row i's picture that the rows drawn after it hide.
    static double coverage(const std::vector<SceneRow>& rows, size_t i);
    void unhide(std::vector<SceneRow>& rows, Rng& rng, double top) const;

    const EmojiFont& emoji_;
    const std::map<std::string, CatalogEntry>& catalog_;
};

void clampInside(SceneRow& row);

}  // namespace tools
