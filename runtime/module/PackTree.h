#pragma once
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"
#include "runtime/module/Pack.h"

namespace rt {

// A data module that is a tree of named display objects (a picker, an
// overlay): its entry "tree" (kind data) is a JSON node
//   {"type": "sprite" | "bitmap" | "text", "name": "...", "x": 0, "y": 0,
//    "visible": true, "picture": "<bitmap key>", "children": [nodes]}
// A sprite's picture is drawn under its children; a bitmap shows its
// picture; a text node takes "w", "h", "text", "font", "size", "color",
// "align", "input" and "background" (a colour). Pictures are bitmap
// entries of the same pack.
class PackTree {
public:
    static constexpr const char* TREE_KEY = "tree";
    static constexpr int MAX_NODES = 4096;

    PackTree() = delete;

    // The root, a sprite; nothing (error says why) for a pack without a
    // well-formed tree, a picture that is missing, or too many nodes.
    static std::shared_ptr<Sprite> build(const Pack& pack, std::string* error = nullptr);
};

}  // namespace rt
