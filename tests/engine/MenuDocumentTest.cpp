// The shipped configuration document: every item type is known, every
// picture it names is in the packs, and the title screen draws and
// responds on a headless stage.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "MenuFixture.h"
#include "engine/core/DataXML.h"
#include "engine/menu/CustomStateButton.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/module/Pack.h"
#include "runtime/render/Renderer.h"

namespace fs = std::filesystem;
using engine::GameState;
using engine::MenuItem;
using enginetest::MenuFixture;

namespace {

// WM_GAME_DOCUMENT has to be defined by the build as the path of the document.
const fs::path kDocument = WM_GAME_DOCUMENT;

fs::path contentDir() { return rt::Files::applicationDirectory() / "wispmeadow"; }

// The keys the packs and the embedded pictures register.
std::set<std::string> registeredKeys() {
    std::set<std::string> keys;
    for (const auto& entry : fs::directory_iterator(contentDir())) {
        if (entry.path().extension() != ".pack") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator are needed; without them the line would
        // declare a function.
        rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto pack = rt::Pack::parse(bytes, &error);
        // An EXPECT, because an ASSERT cannot be used in a function that returns a value. A broken
        // pack is therefore reported and then skipped by the check below.
        EXPECT_TRUE(pack) << entry.path() << ": " << error;
        if (pack)
            for (const auto& name : pack->assetNameArray()) keys.insert(name);
    }
    std::ifstream manifest(contentDir() / "embedded" / "embedded.manifest");
    std::string line;
    std::getline(manifest, line);  // the root line
    while (std::getline(manifest, line)) {
        std::istringstream fields(line);
        std::string kind, key;
        // The fields are separated by tabs and the second one is the key: "a<tab>b<tab>c" adds b.
        // A line with fewer than two fields adds nothing.
        if (std::getline(fields, kind, '\t') && std::getline(fields, key, '\t')) keys.insert(key);
    }
    return keys;
}

class MenuDocumentTest : public MenuFixture {
protected:
    // The context is reset first, so anything a test registers or watches belongs after this call.
    // A failed ASSERT in here leaves just this helper, and the calling test carries on.
    void loadShipped() {
        engine::Context::reset();
        engine::DataXML::setPath(kDocument);
        ASSERT_TRUE(engine::DataXML::ok()) << engine::DataXML::error();
        GameState::init();
        // Looks for a picture among the embedded files alone, not in the packs.
        engine::MenuAssets::setSource({[](const std::string& key) {
                                           return rt::BitmapData::loadFile(
                                               (contentDir() / "embedded" / key).string());
                                       },
                                       nullptr, nullptr});
    }
};

TEST_F(MenuDocumentTest, EveryTypeIsKnownAndEveryPictureIsPacked) {
    pugi::xml_document doc;
    // Parsed directly with pugixml, so this check depends on neither DataXML nor a rendered menu.
    ASSERT_TRUE(doc.load_file(kDocument.c_str())) << kDocument;
    pugi::xml_node root = doc.child("vtrGame");
    ASSERT_STREQ(root.find_child([](pugi::xml_node n) { return std::string(n.name()) == "menu"; })
                     .attribute("id")
                     .value(),
                 "preloader");
    const std::set<std::string> keys = registeredKeys();
    // Without this, a wrong content directory would show up as a long list of missing pictures.
    ASSERT_FALSE(keys.empty()) << "no packs in " << contentDir();
    int items = 0;
    for (pugi::xml_node menu : root.children("menu")) {
        for (pugi::xml_node item : menu.children("item")) {
            ++items;
            const std::string where = std::string("menu ") + menu.attribute("id").value() +
                                      " item " + item.attribute("type").value();
            EXPECT_TRUE(MenuItem::hasType(item.attribute("type").value())) << where;
            if (std::string(item.attribute("medium").value()) != "bitmap") continue;
            for (const char* attr : {"id", "src", "overSource"}) {
                std::string key = item.attribute(attr).value();
                // A missing attribute reads as an empty string and is skipped. A name containing
                // "{" depends on a variable at run time, so it cannot be looked up here.
                if (key.empty() || key.find('{') != std::string::npos) continue;
                EXPECT_TRUE(keys.count(key)) << where << " names picture \"" << key << "\"";
            }
        }
    }
    // Guards against a pass in which the loops found no items to check.
    EXPECT_GT(items, 0);
}

// Every menu of the shipped document builds without a fault to report.
TEST_F(MenuDocumentTest, EveryMenuBuildsWithoutWarnings) {
    loadShipped();
    // Any picture the packs hold, as the game's library would give it.
    engine::MenuAssets::setSource(
        {[keys = registeredKeys()](const std::string& key) -> std::shared_ptr<rt::BitmapData> {
             // A key outside the registered set gives no picture, so a wrong name is not covered
             // up by the small black bitmap.
             if (!keys.count(key)) return nullptr;
             return rt::BitmapData::create(4, 4, true, 0xFF000000);
         },
         nullptr, nullptr});
    // Starts after the document is loaded, so it captures what building and running the menus
    // reports.
    rt::LogCapture log;
    int menus = 0;
    for (pugi::xml_node menu : engine::DataXML::xml().child("vtrGame").children("menu")) {
        manager().renderMenu(menu.attribute("id").value());
        // One frame for each menu, so that faults appearing in the first update are captured as
        // well.
        rt::Loop::instance().runFrames(1);
        ++menus;
    }
    EXPECT_GT(menus, 5);
    EXPECT_EQ(log.count("wispmeadow.xml: "), 0);
    for (const auto& line : log.lines())
        EXPECT_EQ(line.find("wispmeadow.xml: "), std::string::npos) << line;
}

TEST_F(MenuDocumentTest, LoadingScreenBarFollowsLoadingPercent) {
    loadShipped();
    // Set before rendering, because the first width is checked without running a frame. At 0.3 the
    // mask covers three tenths of the picture's width, and at 1 all of it.
    GameState::setVar("loadingPercent", 0.3);
    manager().renderMenu("preloader");
    auto bar = item(1);
    ASSERT_TRUE(bar && bar->bitmapSprite());
    EXPECT_NEAR(bar->mask()->getBounds(bar.get()).width, 0.3 * bar->bitmapSprite()->width(), 1e-9);
    GameState::setVar("loadingPercent", 1);
    rt::Loop::instance().runFrames(1);
    EXPECT_NEAR(bar->mask()->getBounds(bar.get()).width, bar->bitmapSprite()->width(), 1e-9);
}

TEST_F(MenuDocumentTest, TitleScreenDrawsAndItsSoundButtonFlips) {
    loadShipped();
    // The game flow's sound switch, which is not part of the menus.
    engine::ActionManager::registerAction("toggleSounds", [] { GameState::toggleVar("soundsOn"); });
    watch({"showMenu", "externalAPICall"});
    manager().renderMenu("root");
    // A reference into the current menu, so no other menu may be rendered while it or centre is in
    // use.
    auto& list = manager().currentMenu()->menuList();
    ASSERT_EQ(list.size(), 7u);
    ASSERT_TRUE(item(0)->bitmapSprite());
    // Item 1 is the drifting motes over the sky.
    const char* texts[] = {"Play", "More Games ", "Quit", "Sounds: On", "Music: On"};
    // The texts begin at item 2, hence the offset: item 5 is compared with texts[3], "Sounds: On".
    for (int i = 2; i <= 6; ++i) {
        ASSERT_TRUE(item(i)->textField()) << i;
        EXPECT_EQ(item(i)->textField()->text(), texts[i - 2]);
        EXPECT_EQ(item(i)->filters().size(), 1u) << texts[i - 2];
    }

    auto frame = rt::BitmapData::create(600, 1024, true, 0);
    rt::Renderer::renderStage(*stage_, *frame);
    // The name is fixed, so each run overwrites the last picture, and the file stays there to be
    // looked at.
    const fs::path shot = fs::temp_directory_path() / "wispmeadow-root.png";
    EXPECT_TRUE(frame->savePng(shot.string()));
    std::cout << "title screen: " << shot << "\n";

    // Taps as a player makes them, at the middle of each button.
    auto centre = [&](int i) {
        // The position comes from the wrapper and the size from the document: x = 100 with a width
        // of 300 gives a centre of 250.
        auto& w = list[std::size_t(i)];
        return std::pair<double, double>{
            w->x() + item(i)->myData().attribute("width").as_double() / 2,
            w->y() + item(i)->myData().attribute("height").as_double() / 2};
    };
    auto [sx, sy] = centre(5);
    stage_->tap(sx, sy);
    EXPECT_EQ(GameState::getText("soundsOn"), "false");
    // The label has changed with no frame run since the tap.
    EXPECT_EQ(item(5)->textField()->text(), "Sounds: Off");
    auto [px, py] = centre(2);
    stage_->tap(px, py);
    // The log holds this one call, so the tap on the sound button triggered neither of the watched
    // actions.
    EXPECT_EQ(log_, (std::vector<std::string>{"showMenu,selectMode"}));
}

}  // namespace
