/*
 * Checks the picker from both ends: one test parses the finished pack, builds its display tree and
 * looks up the named objects, and the other feeds the generator malformed sources and inspects its
 * exit code and output. Both are compiled only when WM_PICKERGEN and WM_COMBOPICKER are defined.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/module/Pack.h"
#include "runtime/module/PackTree.h"
#include "runtime/text/TextField.h"
#include "tests/runtime/support/TempDir.h"

namespace {

#if defined(WM_PICKERGEN) && defined(WM_COMBOPICKER)

// Walks the tree depth first and collects non-empty names. Repeated names collapse into one, and
// the set's sorted order is what the prefix search in the test below relies on.
void names(const std::shared_ptr<rt::DisplayObject>& o, std::set<std::string>& out) {
    if (!o->name().empty()) out.insert(o->name());
    if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
        for (int i = 0; i < c->numChildren(); ++i) names(c->getChildAt(i), out);
}

// The shipped picker has what the launcher needs to be tried: two pages
// with buttons between them, this game's start button, quit, the player's
// name and device id fields, a banner slot, a news slot and a store page.
TEST(PickerTest, TheShippedPickerHasEveryRoleTheLauncherBinds) {
    std::ifstream in(WM_COMBOPICKER, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto pack = rt::Pack::parse(bytes, &error);
    ASSERT_TRUE(pack) << error;
    auto root = rt::PackTree::build(*pack, &error);
    ASSERT_TRUE(root) << error;
    EXPECT_EQ(root->width(), 600);
    EXPECT_EQ(root->height(), 1024);
    // Fatal on a missing page, since the lines below dereference both lookups.
    ASSERT_TRUE(root->getChildByName("page_1") && root->getChildByName("page_2"));
    EXPECT_TRUE(root->getChildByName("page_1")->visible());
    EXPECT_FALSE(root->getChildByName("page_2")->visible());

    std::set<std::string> all;
    names(root, all);
    for (const char* name : {"btn_showpage_1", "btn_showpage_2", "btn_loadgame_game", "btn_quit",
                             "txt_playerName", "txt_deviceId", "btn_moregames"})
        EXPECT_TRUE(all.count(name)) << name;
    for (const char* prefix :
         {"content_ad300x250_", "content_webview_", "btn_openapppurchasepage_"}) {
        // Names sharing a prefix sort together, starting at the first name not less than the
        // prefix. If that one doesn't begin with it, no name does.
        auto it = all.lower_bound(prefix);
        EXPECT_TRUE(it != all.end() && it->rfind(prefix, 0) == 0) << prefix;
    }
    auto field = std::dynamic_pointer_cast<rt::TextField>(
        std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root->getChildByName("page_1"))
            ->getChildByName("txt_playerName"));
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->acceptsFocus());
}

TEST(PickerTest, ABadSourceLineStopsTheGeneratorNamingTheLine) {
    rt::test::TempDir dir;
    for (const char* bad : {"page 1 \"A\"\nbutton btn_quit 1 2 three 4 \"Quit\"\n",
                            "button btn_quit 1 2 3 4\n", "page 1 \"A\"\nwidget w 1 2 3 4\n", ""}) {
        dir.write("source.txt", bad);
        // Joining stderr to stdout lets the pipe capture error messages too.
        const std::string cmd = std::string("'") + WM_PICKERGEN + "' '" +
                                (dir / "source.txt").string() + "' '" + (dir / "out").string() +
                                "' '" + WM_SERIF_FONT + "' 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[256];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        const int rc = ::pclose(p);
        // WEXITSTATUS has meaning only after a normal exit, so WIFEXITED is tested first.
        // Requiring exactly 1 also rejects the shell's 127 for a command it can't find.
        EXPECT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 1) << bad;
        EXPECT_NE(out.find("source.txt"), std::string::npos) << out;
    }
}

#endif

}  // namespace
