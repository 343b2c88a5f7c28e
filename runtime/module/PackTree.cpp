/*
 * Turns the JSON tree held in a pack into live display objects. build() finds and parses the tree
 * entry, then Builder walks it depth first: a node makes its object, adds its children, and last
 * takes the name, position and visibility common to all types. A null from one node ends the whole
 * walk, so a partly built tree is not returned.
 */
#include "runtime/module/PackTree.h"

#include <cmath>
#include <map>

#include "runtime/data/Json.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/text/TextField.h"
#include "runtime/text/TextFormat.h"

namespace rt {

namespace {

// Serves one build() call. It holds the caller's pack by reference, so it must not outlive it, and
// its node count runs over the whole tree rather than starting again for each branch.
struct Builder {
    const Pack& pack;
    std::string error;
    int nodes = 0;
    // Each entry's bytes, taken once however many nodes show it.
    std::map<std::string, std::shared_ptr<const Bytes>> bytes;

    // Null means the key is absent. A key with a none value is still returned, and the three
    // readers below treat both cases as the fallback. The node must already be known to hold an
    // object, which node() checks first.
    const Value* member(const Value& node, const char* key) const {
        const auto& o = node.object();
        auto it = o.find(key);
        return it == o.end() ? nullptr : &it->second;
    }
    std::string text(const Value& node, const char* key, const std::string& fallback = "") {
        const Value* v = member(node, key);
        return v && !v->isNone() ? v->toText() : fallback;
    }
    double number(const Value& node, const char* key, double fallback = 0) {
        const Value* v = member(node, key);
        if (!v || v->isNone()) return fallback;
        const double n = v->toNumber();
        // NaN and infinity count as a missing value, so they do not reach a position or a size.
        return std::isfinite(n) ? n : fallback;
    }
    bool flag(const Value& node, const char* key, bool fallback) {
        const Value* v = member(node, key);
        return v && !v->isNone() ? v->toBool() : fallback;
    }
    bool fail(const std::string& why) {
        // The first reason stays: a later failure cannot hide the one that came before it.
        if (error.empty()) error = why;
        return false;
    }

    std::shared_ptr<BitmapData> picture(const std::string& key) {
        const PackEntry* entry = pack.find(key);
        if (!entry || entry->kind != AssetKind::Bitmap) {
            fail("no picture \"" + key + "\"");
            return nullptr;
        }
        // The first use of a key creates an empty slot, filled on the next line; later nodes with
        // that key share the buffer, though each calls deferred() again.
        auto& held = bytes[key];
        if (!held) held = std::make_shared<const Bytes>(entry->bytes);
        // Decoded when first drawn; bytes that then fail show nothing.
        auto data = BitmapData::deferred(held, key);
        if (!data) fail("picture \"" + key + "\" cannot be read");
        return data;
    }

    std::shared_ptr<DisplayObject> node(const Value& v) {
        if (!v.isObject()) {
            fail("a node is not an object");
            return nullptr;
        }
        // Counted before the node is built: number 4096 is accepted and 4097 refused. As each
        // level of nesting costs a node, this also bounds the recursion.
        if (++nodes > PackTree::MAX_NODES) {
            fail("more than " + std::to_string(PackTree::MAX_NODES) + " nodes");
            return nullptr;
        }
        const std::string type = text(v, "type", "sprite");
        std::shared_ptr<DisplayObject> made;
        if (type == "sprite") {
            auto sprite = std::make_shared<Sprite>();
            if (const std::string key = text(v, "picture"); !key.empty()) {
                auto data = picture(key);
                if (!data) return nullptr;
                sprite->addChild(std::make_shared<Bitmap>(data, true));
            }
            if (const Value* children = member(v, "children")) {
                for (const auto& c : children->list()) {
                    auto child = node(c);
                    if (!child) return nullptr;
                    sprite->addChild(child);
                }
            }
            made = sprite;
        } else if (type == "bitmap") {
            auto data = picture(text(v, "picture"));
            if (!data) return nullptr;
            made = std::make_shared<Bitmap>(data, true);
        } else if (type == "text") {
            auto field = TextField::create();
            TextFormat format(text(v, "font", "Arial"), number(v, "size", 16),
                              std::uint32_t(number(v, "color", 0)) & 0xFFFFFF);
            format.align = text(v, "align", TextFormatAlign::LEFT);
            field->setDefaultTextFormat(format);
            field->setSize(number(v, "w", 100), number(v, "h", 20));
            if (flag(v, "input", false)) field->setType(TextFieldType::INPUT);
            // A colour of 0 still turns the background on; only a missing or none value leaves it
            // off.
            if (const Value* back = member(v, "background"); back && !back->isNone()) {
                field->setBackground(true);
                field->setBackgroundColor(std::uint32_t(back->toNumber()) & 0xFFFFFF);
            }
            field->setText(text(v, "text"));
            made = field;
        } else {
            fail("unknown node type \"" + type + "\"");
            return nullptr;
        }
        made->setName(text(v, "name"));
        made->setX(number(v, "x"));
        made->setY(number(v, "y"));
        made->setVisible(flag(v, "visible", true));
        return made;
    }
};

}  // namespace

std::shared_ptr<Sprite> PackTree::build(const Pack& pack, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Sprite> {
        if (error) *error = why;
        return nullptr;
    };
    const PackEntry* entry = pack.find(TREE_KEY);
    if (!entry || entry->kind != AssetKind::Data) return fail("no tree");
    // The view reads the entry's bytes in place and carries their length, so they need no
    // terminating zero.
    auto parsed = Json::parse(
        std::string_view(reinterpret_cast<const char*>(entry->bytes.data()), entry->bytes.size()));
    if (!parsed) return fail("the tree is not JSON");
    Builder b{pack, {}, 0, {}};
    auto root = b.node(*parsed);
    // A root of type bitmap or text is built without an error and fails only at this cast, which
    // is why an empty b.error gets its own message.
    auto sprite = std::dynamic_pointer_cast<Sprite>(root);
    if (!sprite) return fail(b.error.empty() ? "the root is not a sprite" : b.error);
    return sprite;
}

}  // namespace rt
