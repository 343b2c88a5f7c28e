/*
 * Checks that a JSON tree stored in a pack becomes sprites, bitmaps and text fields, and that a
 * bad tree gives no object and an exact reason. treePack() stores the JSON next to the pictures it
 * refers to by key, and PackTree::build() takes both from the same pack.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/module/PackTree.h"
#include "runtime/text/TextField.h"

namespace rt {
namespace {

Bytes png(int w, int h) {
    Bytes out;
    auto data = BitmapData::create(w, h, true, 0xFF336699);
    EXPECT_TRUE(data->encodePng(out));
    return out;
}

// Adds the JSON as a data entry under the key "tree", which is where the builder looks for it. The
// extra entries are taken by value so that they can be moved into the pack.
Pack treePack(const std::string& tree, std::vector<PackEntry> more = {}) {
    more.push_back({"tree", AssetKind::Data, Bytes(tree.begin(), tree.end())});
    return Pack("ComboPicker", std::move(more));
}

TEST(PackTreeTest, BuildsNamedSpritesPicturesAndTextFields) {
    auto pack = treePack(
        R"({"type":"sprite","name":"picker","children":[
             {"name":"page_1","picture":"bg","children":[
               {"type":"text","name":"txt_playerName","x":10,"y":20,"w":200,"h":30,
                "input":true,"text":"hi","background":16777215},
               {"type":"bitmap","name":"logo","picture":"bg","x":5}]},
             {"name":"page_2","visible":false,"x":1.5}]})",
        {{"bg", AssetKind::Bitmap, png(60, 40)}});
    std::string error;
    auto root = PackTree::build(pack, &error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->name(), "picker");
    auto page1 = std::dynamic_pointer_cast<Sprite>(root->getChildByName("page_1"));
    ASSERT_TRUE(page1);
    // The sprite's picture lies under its named children.
    ASSERT_EQ(page1->numChildren(), 3);
    ASSERT_TRUE(std::dynamic_pointer_cast<Bitmap>(page1->getChildAt(0)));
    // The width 60 is that of the "bg" picture, so the child really came from the pack.
    EXPECT_EQ(page1->getChildAt(0)->width(), 60);
    auto field = std::dynamic_pointer_cast<TextField>(page1->getChildByName("txt_playerName"));
    ASSERT_TRUE(field);
    // Comes from "input":true in the tree.
    EXPECT_TRUE(field->acceptsFocus());
    EXPECT_EQ(field->text(), "hi");
    EXPECT_EQ(field->x(), 10);
    EXPECT_EQ(page1->getChildByName("logo")->x(), 5);
    auto page2 = root->getChildByName("page_2");
    ASSERT_TRUE(page2);
    EXPECT_FALSE(page2->visible());
    EXPECT_EQ(page2->x(), 1.5);
}

TEST(PackTreeTest, AMalformedTreeGivesNothingAndSaysWhy) {
    std::string manyNodes = R"({"children":[)";
    // The loop includes MAX_NODES itself, so with a limit of 4096 it writes 4097 empty children,
    // one too many even before the root is counted.
    for (int i = 0; i <= PackTree::MAX_NODES; ++i) manyNodes += (i ? ",{}" : "{}");
    manyNodes += "]}";
    struct Case {
        std::string tree;
        bool withTree;
        const char* why;
    } cases[] = {
        {"", false, "no tree"},
        {"{not json", true, "the tree is not JSON"},
        {R"([1,2])", true, "a node is not an object"},
        {R"({"type":"bitmap","picture":"bg"})", true, "the root is not a sprite"},
        {R"({"children":[{"picture":"missing"}]})", true, "no picture \"missing\""},
        {R"({"children":[{"type":"video"}]})", true, "unknown node type \"video\""},
        {manyNodes, true, "more than 4096 nodes"},
    };
    for (const auto& c : cases) {
        // The first case has a pack with no entries at all, which differs from an entry that holds
        // bad JSON.
        Pack pack = c.withTree ? treePack(c.tree, {{"bg", AssetKind::Bitmap, png(4, 4)}})
                               : Pack("ComboPicker", {});
        std::string error;
        EXPECT_FALSE(PackTree::build(pack, &error)) << c.why;
        // The whole text is compared, so rewording a message in the builder means changing it here
        // too.
        EXPECT_EQ(error, c.why);
    }
}

}  // namespace
}  // namespace rt
