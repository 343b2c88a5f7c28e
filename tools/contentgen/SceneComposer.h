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
    ComposedScene compose(const SceneSpec& spec) const;

private:
    struct Placed {
        double cx, cy, r;
    };
    Image background(const SceneSpec& spec, Rng& rng) const;
    void indoor(Image& bg, const SceneSpec& spec, Rng& rng) const;
    void outdoor(Image& bg, const SceneSpec& spec, Rng& rng) const;
    void clutter(Image& bg, const SceneSpec& spec, Rng& rng, int count, double yTop) const;
    Image foreground(const SceneSpec& spec, Rng& rng) const;
    // Draws an emoji into its own tight picture with a soft shadow.
    SceneRow piece(uint32_t cp, double cx, double cy, double size, double angle, const DrawOp& look,
                   float shadow) const;
    Pt spot(std::vector<Placed>& placed, double r, Rng& rng, double top) const;
    DrawOp itemLook(const SceneSpec& spec, const CatalogEntry& e) const;
    SceneRow coverPiece(const SceneSpec& spec, const SceneRow& item, Rng& rng) const;
    SceneRow band(const SceneSpec& spec, double cx, double cy, double width, Rng& rng) const;
    SceneRow wisp(const SceneSpec& spec, double cx, double cy) const;
    SceneRow lightShaft(const SceneSpec& spec, Rng& rng) const;

    const EmojiFont& emoji_;
    const std::map<std::string, CatalogEntry>& catalog_;
};

void clampInside(SceneRow& row);

}  // namespace tools
