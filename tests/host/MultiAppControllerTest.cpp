/*
 * Runs MultiAppController, the launcher that shows a picker of games, against a hand-built picker
 * tree or a packed one. The picker's object names are its program: the controller splits them at
 * underscores and binds buttons, banner slots and news slots from the parts. Tests set up
 * settings, context and partners first, then call make() and usually usePicker(), and tap buttons
 * by name. Results are read from the fake banner journal, the fake web views, the recorded links
 * and the log. The tests under WM_HOSTPROBE also load picker files, start games and use the back
 * key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/launcher/MultiAppController.h"
#include "host/launcher/StartGameCommand.h"
#include "host/vtgamewrapper/ApiProxy.h"
#include "host/vtgamewrapper/FileStorage.h"
#include "runtime/display/Sprite.h"
#include "runtime/module/Pack.h"
#include "runtime/store/LocalStore.h"
#include "runtime/web/FakeWebView.h"
#include "tests/host/FakeAdverts.h"
#include "tests/host/FakeBannerArea.h"
#include "tests/host/HostingFixture.h"

namespace host::test {
namespace {

using Children = std::vector<std::shared_ptr<rt::DisplayObject>>;

// A named container with a filled rectangle, so it has a size and takes taps.
std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w = 40,
                                double h = 20, Children children = {}, bool visible = true) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    s->graphics().beginFill(0x336699, 1);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    for (auto& c : children) s->addChild(c);
    // Hidden boxes are still in the tree, which is how a page that must not be bound yet is made.
    s->setVisible(visible);
    return s;
}

// Fills the 600 by 1024 screen from the origin, so slot positions inside a page equal stage
// positions as long as the picker isn't moved.
std::shared_ptr<rt::Sprite> page(const std::string& name, Children children, bool visible) {
    return box(name, 0, 0, 600, 1024, std::move(children), visible);
}

std::shared_ptr<rt::TextField> field(const std::string& name, bool input) {
    auto f = rt::TextField::create();
    f->setName(name);
    f->setSize(300, 30);
    if (input) f->setType(rt::TextFieldType::INPUT);
    return f;
}

// Adverts whose banner areas share their journal.
class LauncherAdverts : public FakeAdverts {
public:
    std::shared_ptr<IBannerArea> makeBannerArea(const std::string& gameId) override {
        return std::make_shared<FakeBannerArea>(gameId, journal());
    }
};

class RecordingHandler : public IURLHandler {
public:
    void handleURL(const SimpleURL& url) override {
        links.push_back(url.protocol.value_or("(none)") + " | " + url.rest);
    }
    std::vector<std::string> links;
};

// Holds the launcher under test and the fakes it talks to. A test may change settings, `ctx` or
// the stage before make(), which builds the controller from them.
class MultiAppControllerTest : public HostingFixture {
protected:
    void SetUp() override {
        HostingFixture::SetUp();
        load({});
        server.route("/api/logStat", 200, "{}");
        // These values come back in the statistics requests as game_id, device and context.
        VTGameDataAPI::init("com.example.game", "DEVICE", "googleplay", true);
        rt::FakeWebView::install(&views);
        ctx->urlHandler = handler;
        // Has to be set before make(), which passes `partners` to the controller's constructor.
        partners.adverts = adverts;
    }
    void TearDown() override {
        // Let go first, while the fixture's stage and the view list it may still use exist.
        launcher.reset();
        rt::FakeWebView::install(nullptr);
        HostingFixture::TearDown();
    }

    // Creates the launcher without a picker; usePicker() hands it one directly, without the timed
    // load from a file.
    std::shared_ptr<MultiAppController> make() {
        // A stage the test made itself is kept, so it can choose another size, and a second
        // launcher in the same test gets the same stage.
        if (!stage) makeStage();
        launcher = std::make_shared<MultiAppController>(stage, screen, ctx, partners);
        record(*launcher);
        record(*launcher->gameWrapper);
        // Counts the back keys that fall through to the platform, where the default action would
        // otherwise run.
        rt::Lifecycle::instance().setBackDefault([this] { ++backDefaults; });
        return launcher;
    }

    // The small picker the binder is tried on: a first page at index 0 with
    // one of each kind and the malformed names, a hidden second page.
    std::shared_ptr<rt::Sprite> testPicker() {
        // The slot coordinates with fractions are there to show the rounding: 10.4 and 340.6 for
        // the banner, 50.2 and 600.5 for the news view.
        Children first = {
            field("txt_playerName", true),
            field("txt_deviceId", false),
            box("btn_loadgame_game", 10, 10),
            box("btn_loadgame_other_extra", 10, 40),
            box("btn_showpage_2", 10, 70),
            box("btn_showNextAd", 10, 100),
            box("btn_moregames", 10, 130),
            box("btn_moregames_com.other.game", 10, 160),
            box("btn_morepocketchangegames", 10, 190),
            box("btn_showPocketChangeShop_com.pc.game", 10, 220),
            box("btn_quit", 10, 250),
            box("btn_openapppurchasepage_com.example.pkg", 10, 280),
            box("btn_moregamescategory_puzzle", 10, 310),
            box("content_ad300x250_com.example.game", 10.4, 340.6, 300, 250),
            box("content_webview_launcher", 50.2, 600.5, 500, 300),
            // Malformed or refused: logged and passed over.
            box("btn", 0, 0),
            box("content", 0, 0),
            box("btn_showpage", 0, 0),
            box("content_ad300x250", 0, 0),
            box("content_webview", 0, 0),
            box("btn_moregamescategory", 0, 0),
            box("btn_openapppurchasepage", 0, 0),
            box("btn_loadgame", 0, 0),
            box("btn_loadgame_..", 0, 0),
            box("btn_loadgame_a\\b", 0, 0),
            box("btn_unknownkind", 0, 0),
            box("plainname", 0, 0),
        };
        // Page 9 does not exist in this picker; its button is for trying a switch that finds no
        // page.
        Children second = {box("content_ad300x250_hidden.game", 0, 0, 300, 250),
                           box("content_webview_hiddenfeed", 0, 300, 300, 300),
                           box("btn_showpage_1", 10, 900), box("btn_showpage_9", 10, 940)};
        auto root = box("picker", 0, 0, 600, 1024);
        root->addChild(page("page_1", first, true));
        root->addChild(page("page_2", second, false));
        return root;
    }

    // Gives the label of the first binding with this name, or a fixed text, so one table can hold
    // bound and refused names alike.
    std::string label(const std::string& button) {
        for (const auto& [name, command] : launcher->boundButtons())
            if (name == button) return command->getLabel();
        return "(not bound)";
    }
    // Sends the click straight to the object with this name. Position, visibility and whatever
    // lies on top play no part, so a button on a hidden page can be tapped too, provided its page
    // has been bound.
    void tapButton(const std::string& name) {
        for (const auto& [n, command] : launcher->boundButtons())
            if (n == name) {
                rt::Event click(rt::EventType::CLICK, true);
                findIn(launcher->picker(), name)->dispatchEvent(click);
                // Returns at once because the click may have bound another page's buttons, after
                // which going on with this loop would not be sound.
                return;
            }
        ADD_FAILURE() << name << " is not bound";
    }
    // Depth first, the object itself before its children, so the first match in tree order wins;
    // null if the name is nowhere below.
    static std::shared_ptr<rt::DisplayObject> findIn(const std::shared_ptr<rt::DisplayObject>& o,
                                                     const std::string& name) {
        if (o->name() == name) return o;
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o))
            for (int i = 0; i < c->numChildren(); ++i)
                if (auto f = findIn(c->getChildAt(i), name)) return f;
        return nullptr;
    }
    // rfind() with position 0 can match only at the start, which makes this a "starts with" test.
    int countLogged(const std::string& prefix) const {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const Line& l) { return l.message.rfind(prefix, 0) == 0; }));
    }
    // Picks out the calls that start with the prefix and keeps their order, so a sequence of
    // banner calls can be compared as a whole.
    std::vector<std::string> journalLines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : adverts->calls())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
    // A picker module file: a tree of one page with one start button.
    static rt::Bytes pickerPack(const std::string& buttonName) {
        // The JSON is put together around the button name, which goes in unescaped and so must
        // hold no quotes or backslashes.
        const std::string tree =
            R"({"type":"sprite","name":"picker","children":[{"type":"sprite","name":"page_1",)"
            R"("children":[{"type":"text","name":")" +
            buttonName + R"(","w":100,"h":40,"text":"go"}]}]})";
        rt::Pack pack("ComboPicker",
                      {{"tree", rt::AssetKind::Data, rt::Bytes(tree.begin(), tree.end())}});
        return pack.serialize();
    }
    // The clock moves first and the turns run afterwards, so that timers which have just become
    // due get their chance to fire.
    void advance(double ms) {
        clock->advance(ms);
        pumpTurns(3);
    }

    // A test's local pointer shares ownership with this one, so resetting it alone does not
    // destroy a launcher the test still holds.
    std::shared_ptr<MultiAppController> launcher;
    std::shared_ptr<LauncherAdverts> adverts = std::make_shared<LauncherAdverts>();
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
    std::vector<std::shared_ptr<rt::FakeWebView>> views;
    HostPartners partners;
    int backDefaults = 0;
};

TEST_F(MultiAppControllerTest, BindsEachKindOfNameAndPassesOverMalformedOnes) {
    auto c = make();
    c->usePicker(testPicker());

    struct Case {
        const char* button;
        const char* label;
    };
    for (const Case& k : std::vector<Case>{
             {"btn_loadgame_game", "StartGameCommand: game"},
             {"btn_loadgame_other_extra", "StartGameCommand: other"},  // a fourth part is ignored
             {"btn_showpage_2", "showPageNumber"},
             {"btn_showNextAd", "showNextAd"},
             {"btn_moregames", "showMoreGames"},
             {"btn_moregames_com.other.game", "showMoreGames"},
             {"btn_morepocketchangegames", "showMorePocketChangeGames"},
             {"btn_showPocketChangeShop_com.pc.game", "showPocketChangeShop"},
             {"btn_quit", "onGameQuit"},
             {"btn_openapppurchasepage_com.example.pkg", "openAppPurchasePage"},
             {"btn_moregamescategory_puzzle", "showMoreGamesCategory"},
             // Malformed, refused and unknown names are bound to nothing.
             {"btn", "(not bound)"},
             {"btn_showpage", "(not bound)"},
             {"btn_moregamescategory", "(not bound)"},
             {"btn_openapppurchasepage", "(not bound)"},
             {"btn_loadgame", "(not bound)"},
             {"btn_loadgame_..", "(not bound)"},
             {"btn_loadgame_a\\b", "(not bound)"},
             {"btn_unknownkind", "(not bound)"},
             // The hidden page is not bound at all.
             {"btn_showpage_1", "(not bound)"},
         })
        EXPECT_EQ(label(k.button), k.label) << k.button;

    for (const char* line : {
             "Error: btn is a btn type but does not have additional parameters",
             "Error: content is a content type but does not have additional parameters",
             "Error: btn_showpage is btn of type showpage but does not have a page number.  "
             "Format should be btn_showpage_[pageNum]",
             "Error: content_ad300x250 is an game ad but does not have all the needed "
             "information.  Format should be content_ad300x250_{type}",
             "Error: btn_moregamescategory is btn of type moregamescategory but does not have "
             "the category name.  Format should be btn_moregamescategory_[categoryname]",
             "Error: btn_openapppurchasepage is btn of type openAppPurchasePage but does not "
             "have the app name.  Format should be btn_openapppurchasepage_[appname]",
         })
        EXPECT_TRUE(logged(line)) << line;
    // The space at the end of the prefix keeps names such as content_webview_launcher out of the
    // count, and a count of 1 shows that the bad name is reported a single time.
    EXPECT_EQ(countLogged("Error: content_webview "), 1);
    EXPECT_EQ(countLogged("Error: btn_loadgame "), 1);

    // The visible page is the current one; bound once though it sits at
    // index 0: one banner area, for the visible slot, at rounded coordinates.
    EXPECT_EQ(c->currentPage()->name(), "page_1");
    // 10.4 becomes 10 and 340.6 becomes 341. The hidden page's slot has no entry, since its banner
    // would be requested only once that page is shown.
    EXPECT_EQ(journalLines("banner"),
              (std::vector<std::string>{"banner[com.example.game].load 10,341"}));
    EXPECT_TRUE(c->showingBanner());
    // One news view, for the visible slot, with the context's offset in its y.
    ASSERT_EQ(views.size(), 1u);
    // The last part of the address is the third part of the slot's name, "launcher" from
    // content_webview_launcher.
    EXPECT_EQ(views[0]->loads,
              (std::vector<std::string>{server.url("") + "/newsfeed/googleplay/launcher"}));
    EXPECT_EQ(countLogged("Opening newsfeed to "), 1);
    ASSERT_TRUE(c->webView());
    EXPECT_EQ(c->webView()->rect(), rt::Rectangle(50, 601, 500, 300));
}

TEST_F(MultiAppControllerTest, PageButtonsSwitchPagesAndClearTheBannerAndNews) {
    auto c = make();
    c->usePicker(testPicker());
    // The news view is attached only after its load, so this is needed before the page switch can
    // be seen to keep it.
    views[0]->completeLoad();
    pumpTurns();
    ASSERT_TRUE(views[0]->attached());

    tapButton("btn_showpage_2");
    EXPECT_EQ(c->currentPage()->name(), "page_2");
    EXPECT_TRUE(c->currentPage()->visible());
    EXPECT_FALSE(c->picker()->getChildByName("page_1")->visible());
    // The old area is shut down; the new page's slot makes the next one,
    // and its news slot only shows the view made first.
    EXPECT_EQ(journalLines("banner"),
              (std::vector<std::string>{"banner[com.example.game].load 10,341",
                                        "banner[com.example.game].shutdownAd",
                                        "banner[hidden.game].load 0,0"}));
    EXPECT_EQ(views.size(), 1u);
    EXPECT_TRUE(views[0]->attached());
    EXPECT_TRUE(c->showingWebView());
    // Still the first slot's rectangle: the second page's slot at 0,300 with size 300 by 300 does
    // not move the view.
    EXPECT_EQ(c->webView()->rect(), rt::Rectangle(50, 601, 500, 300));

    // A page that is not there: only the clearing happens.
    tapButton("btn_showpage_9");
    EXPECT_EQ(c->currentPage()->name(), "page_2");
    EXPECT_FALSE(c->showingBanner());
    EXPECT_FALSE(c->showingWebView());
    EXPECT_FALSE(views[0]->attached());
    EXPECT_EQ(journalLines("banner").back(), "banner[hidden.game].shutdownAd");

    // Back to the first page: its buttons keep their first binding.
    const auto before = c->boundButtons().size();
    tapButton("btn_showpage_1");
    EXPECT_EQ(c->currentPage()->name(), "page_1");
    EXPECT_EQ(c->boundButtons().size(), before);
}

TEST_F(MultiAppControllerTest, ThePlayersNameLivesInItsStoreAndTheCodeWordShowsTheDeviceId) {
    auto c = make();
    c->usePicker(testPicker());
    auto name = c->playerNameField();
    auto device = c->deviceIdField();
    ASSERT_TRUE(name && device);
    // First start: the store gets "Player" at once.
    EXPECT_EQ(name->text(), "Welcome Player");
    EXPECT_FALSE(device->visible());
    EXPECT_EQ(device->text(), WrapperTools::getDeviceID());
    // Closes the open stores so that the next open() has to read what was really saved.
    rt::LocalStore::closeAll();
    EXPECT_EQ(rt::LocalStore::open("sel_name")->get("name").toText(), "Player");

    // In and out without typing keeps the name.
    stage->setFocus(name);
    // The greeting is only for show: focus strips "Welcome " so the player edits the bare name,
    // and leaving the field puts it back.
    EXPECT_EQ(name->text(), "Player");
    stage->setFocus(nullptr);
    EXPECT_EQ(name->text(), "Welcome Player");

    // The code word in capitals shows the field while it is typed, and
    // leaving the field keeps it shown and stores the name.
    stage->setFocus(name);
    name->setSelection(0, 6);
    // The first backspace removes the selected six letters; the other five find the field empty
    // and must do no harm.
    for (int i = 0; i < 6; ++i) stage->keyDown(rt::Key::BACKSPACE);
    stage->textInput("KAP.ROL8");
    // One character short of the code word, so the field must still be hidden; the next character
    // completes it.
    EXPECT_FALSE(device->visible());
    stage->textInput("3");
    EXPECT_TRUE(device->visible());
    stage->setFocus(nullptr);
    EXPECT_TRUE(device->visible());
    EXPECT_EQ(name->text(), "Welcome KAP.ROL83");
    rt::LocalStore::closeAll();
    EXPECT_EQ(rt::LocalStore::open("sel_name")->get("name").toText(), "KAP.ROL83");

    // Cleared and left: "Player" again, and the field hides.
    stage->setFocus(name);
    // Nine backspaces for the nine characters typed before.
    for (int i = 0; i < 9; ++i) stage->keyDown(rt::Key::BACKSPACE);
    EXPECT_EQ(name->text(), "");
    stage->setFocus(nullptr);
    EXPECT_FALSE(device->visible());
    // An empty name is never kept: leaving the field empty falls back to "Player".
    EXPECT_EQ(c->playerName(), "Player");

    // A stored code word does not show the field at the next start.
    rt::LocalStore::open("sel_name")->set("name", rt::Value(std::string("kap.rol83")));
    rt::LocalStore::open("sel_name")->flush();
    rt::LocalStore::closeAll();
    launcher.reset();
    pumpTurns();
    auto next = make();
    next->usePicker(testPicker());
    EXPECT_EQ(next->playerNameField()->text(), "Welcome kap.rol83");
    EXPECT_FALSE(next->deviceIdField()->visible());

    // The code word is a setting; the old one then shows nothing.
    ASSERT_TRUE(ALSettings::loadXML(descriptor({{"deviceIdCodeWord", "Open.Sesame"}})));
    stage->setFocus(next->playerNameField());
    stage->textInput("x");
    EXPECT_FALSE(next->deviceIdField()->visible());
    next->playerNameField()->setText("");
    stage->textInput("open.sesame");
    EXPECT_TRUE(next->deviceIdField()->visible());
}

TEST_F(MultiAppControllerTest, ButtonsCarryTheirGameIdWhenTappedAndReachTheirPages) {
    auto c = make();
    std::vector<std::string> pages;
    // Replaces the page factory with one that notes the game id and base address it is given and
    // returns a plain sprite. It must be set before the first page opens.
    c->makeMoreGamesPage = [&](const rt::Rectangle&, const auto& /*close*/,
                               const std::shared_ptr<AppContext>&, const std::string& gameId,
                               const std::string& base) {
        pages.push_back(gameId + " @" + base);
        return std::make_shared<rt::Sprite>();
    };
    // Loaded before usePicker(), and with the game-data server in it, because without that address
    // the news view used below would not be created.
    ASSERT_TRUE(ALSettings::loadXML(descriptor({{SettingKey::GAME_DATA_SERVER, server.url("")},
                                                {"pocketChangeGamesServer", "http://pc.test"}})));
    c->usePicker(testPicker());
    // Binding alone changes no game id.
    EXPECT_FALSE(c->gameWrapper->gameId);
    views[0]->completeLoad();
    pumpTurns();

    tapButton("btn_moregames_com.other.game");
    EXPECT_EQ(c->gameWrapper->gameId, "com.other.game");
    // The page covers the news view, which comes back when it closes.
    EXPECT_FALSE(views[0]->attached());
    c->closeMoreGames();
    EXPECT_TRUE(views[0]->attached());
    tapButton("btn_moregames");
    // The plain button carries no id, so the one set by the earlier tap stays in force.
    EXPECT_EQ(c->gameWrapper->gameId, "com.other.game");
    c->closeMoreGames();
    tapButton("btn_morepocketchangegames");
    c->closeMoreGames();
    // The game's own call for the pocket-change page takes the same way.
    c->gameWrapper->showMorePocketChangeGames();
    c->closeMoreGames();
    // An empty base leaves the choice of server to the page, while both ways to the pocket-change
    // page pass its own server.
    EXPECT_EQ(pages, (std::vector<std::string>{"com.other.game @", "com.other.game @",
                                               "com.other.game @http://pc.test",
                                               "com.other.game @http://pc.test"}));

    // Closing while the picker is away leaves the news view hidden.
    tapButton("btn_moregames");
    // The page is still open when the picker goes away, so closing it must look at the picker's
    // state before showing the news view again.
    c->hidePicker();
    c->closeMoreGames();
    EXPECT_FALSE(views[0]->attached());
}

TEST_F(MultiAppControllerTest, TheStorePageButtonUsesOnlyTheDirectLinks) {
    // Two entries, with the wanted one second, so that taking the first link regardless of the
    // package would fail.
    ctx->directLinks = {{"com.other.pkg", "market://details?id=other"},
                        {"com.example.pkg", "https://store.test/app/example"}};
    auto c = make();
    c->usePicker(testPicker());
    tapButton("btn_openapppurchasepage_com.example.pkg");
    EXPECT_EQ(handler->links, (std::vector<std::string>{"https | store.test/app/example"}));
    // The tap is also reported as a statistic, with the package name from the button in `data`.
    EXPECT_EQ(requests(1), (std::vector<std::string>{
                               "/api/logStat?game_id=com.example.game&device=DEVICE&context="
                               "googleplay&stat=7&data=com.example.pkg"}));

    // The links are looked up at the tap, not at binding, so clearing them now already affects the
    // button.
    ctx->directLinks.clear();
    tapButton("btn_openapppurchasepage_com.example.pkg");
    // Still the one link from the first tap; without a direct link nothing is made up from the
    // package name.
    EXPECT_EQ(handler->links.size(), 1u);
    EXPECT_TRUE(logged(
        "Unable to determine link URL when trying to open app purchase page for: com.example.pkg"));
    EXPECT_EQ(opened(), "");
}

TEST_F(MultiAppControllerTest, TheNewsViewShowsAfterItsLoadAndSendsOtherLinksOut) {
    auto c = make();
    c->usePicker(testPicker());
    // Refers to the view object and not to the vector's slot, so it stays valid even if `views`
    // grows.
    auto& view = *views[0];
    // Hidden before its load completed: it stays off until shown again.
    c->hidePicker();
    view.completeLoad();
    pumpTurns();
    EXPECT_FALSE(view.attached());
    c->showPicker();
    EXPECT_TRUE(view.attached());
    EXPECT_EQ(view.viewport().y, 601);

    // The feed's own address is the one navigation the view may follow; the other two are turned
    // over to the URL handler.
    view.navigate(view.loads[0]);
    view.navigate("https://example.test/story?id=4");
    view.navigate("mailto:news@example.test");
    pumpTurns();
    EXPECT_EQ(view.followed, (std::vector<std::string>{view.loads[0]}));
    EXPECT_EQ(handler->links, (std::vector<std::string>{"https | example.test/story?id=4",
                                                        "(none) | mailto:news@example.test"}));
}

TEST_F(MultiAppControllerTest, ANewsPageThatDoesNotLoadShowsTheOfflineLine) {
    // Without a game-data server nothing is loaded at all.
    ASSERT_TRUE(ALSettings::loadXML(descriptor({})));
    auto c = make();
    c->usePicker(testPicker());
    EXPECT_TRUE(views.empty());
    ASSERT_TRUE(c->webView()->status());
    EXPECT_EQ(c->webView()->status()->text(), WebViewReviews::OFFLINE_TEXT);
    // The line sits on the stage and not inside the picker, so hidePicker() has to take it off
    // separately.
    EXPECT_EQ(c->webView()->status()->parent(), stage.get());
    c->hidePicker();
    EXPECT_EQ(c->webView()->status()->parent(), nullptr);

    // With a server whose page fails: never attached, the line instead.
    launcher.reset();
    load({});
    auto d = make();
    d->usePicker(testPicker());
    views.back()->failLoad();
    // Completing after the failure must not undo it: the view stays off and the offline line stays
    // up.
    views.back()->completeLoad();
    pumpTurns();
    EXPECT_FALSE(views.back()->attached());
    EXPECT_EQ(d->webView()->status()->parent(), stage.get());
}

// The name comes from a button and ends up in a file path, so separators of both kinds, ".." and
// the empty name give no path at all. Dots inside a name are fine: "other.game" gives
// "other.game.pack".
TEST_F(MultiAppControllerTest, ModuleNamesAreTakenOnlyWhenPlain) {
    struct Case {
        const char* name;
        bool taken;
    } cases[] = {{"game", true},  {"other.game", true}, {"../game", false}, {"a/b", false},
                 {"a\\b", false}, {"..", false},        {"", false}};
    for (const auto& k : cases) {
        auto path = MultiAppController::modulePath(k.name, ".pack");
        EXPECT_EQ(path.has_value(), k.taken) << k.name;
        if (path) {
            EXPECT_EQ(*path, std::string(k.name) + ".pack");
        }
    }
    // A stored copy of a data module comes first.
    ASSERT_TRUE(FileStorage::storeFile("combopicker.pack", rt::Bytes{1, 2, 3}));
    EXPECT_EQ(MultiAppController::modulePath("combopicker", ".pack"),
              (FileStorage::getStorageDirectory() / "combopicker.pack").string());
}

#ifdef WM_HOSTPROBE

TEST_F(MultiAppControllerTest, ThePickerLoadsAfterItsWaitThroughTheStoredCopyFirst) {
    // The two packs differ in their button name, so the binding found at the end tells which file
    // was loaded.
    const rt::Bytes inAppDir = pickerPack("btn_loadgame_fromappdir");
    appDir.write("combopicker.pack", std::string(inAppDir.begin(), inAppDir.end()));
    ASSERT_TRUE(FileStorage::storeFile("combopicker.pack", pickerPack("btn_loadgame_stored")));
    // Becomes the loader's horizontal scale below; the vertical one stays 1.
    ASSERT_TRUE(ALSettings::loadXML(descriptor({{"cox", "0.5"}})));
    makeStage(1280, 800);
    auto c = make();
    // 499 ms is one short of the wait, and the next single millisecond completes the 500.
    advance(499);
    EXPECT_FALSE(c->pickerLoader());
    advance(1);
    ASSERT_TRUE(c->pickerLoader());
    // At the bottom of the stage, so whatever else is added lies above the picker.
    EXPECT_EQ(stage->getChildIndex(c->pickerLoader()), 0);
    EXPECT_EQ(c->pickerLoader()->scaleX(), 0.5);
    EXPECT_EQ(c->pickerLoader()->scaleY(), 1);
    pumpTurns(10);
    ASSERT_TRUE(c->picker());
    EXPECT_EQ(label("btn_loadgame_stored"), "StartGameCommand: stored");
    // Not a native size: the stage is fitted, and that mode is remembered.
    EXPECT_EQ(stage->scaleMode(), rt::ScaleMode::EXACT_FIT);
    EXPECT_EQ(c->pickerScaleMode(), rt::ScaleMode::EXACT_FIT);
}

TEST_F(MultiAppControllerTest, ThePickerIsCentredOnTheNativeSizesAndAMissingOneLeavesItEmpty) {
    // The stage is 20 lower than the picker of 1024 by 600, so centring gives x = (1024 - 1024) /
    // 2 = 0 and y = (580 - 600) / 2 = -10. The same -10 goes into ctx->yOffset, which the web
    // views take into account.
    makeStage(1024, 580);
    auto c = make();
    c->usePicker(box("picker", 0, 0, 1024, 600));
    EXPECT_EQ(c->pickerLoader()->x(), 0);
    EXPECT_EQ(c->pickerLoader()->y(), -10);
    EXPECT_EQ(ctx->yOffset, -10);
    EXPECT_EQ(stage->scaleMode(), rt::ScaleMode::SHOW_ALL);

    // No picker file anywhere: the loader stays empty and nothing breaks.
    launcher.reset();
    auto d = make();
    advance(500);
    pumpTurns(5);
    // The loader exists once the wait is over, even though no picker came out of it, so callers
    // have to test the two separately.
    EXPECT_TRUE(d->pickerLoader());
    EXPECT_FALSE(d->picker());
}

TEST_F(MultiAppControllerTest, AGameStartsFromThePickerAndItsQuitBringsThePickerBack) {
    ctx->skipSplash = true;
    auto c = make();
    c->usePicker(testPicker());
    // The mode the picker runs in, to be compared after a game has changed it.
    const std::string mode = stage->scaleMode();
    adverts->calls();
    tapButton("btn_loadgame_game");
    EXPECT_FALSE(c->pickerOnStage());
    // Hidden and not shut down, so that the same banner area can be shown again when the picker
    // returns.
    EXPECT_EQ(journalLines("banner").back(), "banner[com.example.game].hideAd");
    pumpUntilBound(*c->gameWrapper);
    ASSERT_TRUE(c->gameWrapper->apiProxy);
    // Plays a game that leaves the stage in another mode; coming back to the picker has to restore
    // its own.
    stage->setScaleMode(rt::ScaleMode::NO_BORDER);

    probe(*c->gameWrapper).call("send", {"quit"});
    pumpTurns();
    EXPECT_FALSE(c->gameWrapper->apiProxy);
    EXPECT_TRUE(c->pickerOnStage());
    EXPECT_EQ(stage->getChildIndex(c->pickerLoader()), 0);
    EXPECT_EQ(stage->scaleMode(), mode);
    // Only the last two calls matter: a fresh advert is asked for before the banner is shown
    // again.
    const auto banner = journalLines("banner");
    EXPECT_EQ(std::vector<std::string>(banner.end() - 2, banner.end()),
              (std::vector<std::string>{"banner[com.example.game].showNextAd",
                                        "banner[com.example.game].showAd"}));
    // Quitting a game leads back to the picker and must not end the whole application.
    EXPECT_FALSE(rt::Lifecycle::instance().exitRequested());

    // A second game after the first.
    tapButton("btn_loadgame_game");
    // Starting again shows that the first quit left the wrapper ready to load and bind another
    // game.
    pumpUntilBound(*c->gameWrapper);
    EXPECT_TRUE(c->gameWrapper->apiProxy);
    EXPECT_FALSE(c->pickerOnStage());
}

// Goes through the places the key can be pressed. True from backKey() means the platform gets it,
// and `backDefaults` confirms this; it stays at 2 from the moment the first game starts.
TEST_F(MultiAppControllerTest, TheBackKeyByWhereTheLauncherIs) {
    auto& life = rt::Lifecycle::instance();
    auto c = make();
    // Before the picker is there, and on the picker: the platform's.
    EXPECT_TRUE(life.backKey());
    c->usePicker(testPicker());
    EXPECT_TRUE(life.backKey());
    EXPECT_EQ(backDefaults, 2);

    // A game loading behind its splash: the key ends it and the picker comes back.
    tapButton("btn_loadgame_game");
    // The splash shows because skipSplash is still unset here; it is turned on further down, where
    // a bound game is wanted.
    ASSERT_TRUE(c->gameWrapper->showingSplash());
    EXPECT_FALSE(life.backKey());
    EXPECT_FALSE(c->gameWrapper->showingSplash());
    EXPECT_TRUE(c->pickerOnStage());

    // A bound game that takes the key hears it; one that does not quits.
    ctx->skipSplash = true;
    tapButton("btn_loadgame_game");
    pumpUntilBound(*c->gameWrapper);
    auto p = probe(*c->gameWrapper);
    p.call("setBackButton", {true});
    p.call("clear");
    // The game asked for the key, so it gets a message and keeps running; the launcher must not
    // quit it as well.
    EXPECT_FALSE(life.backKey());
    EXPECT_EQ(messages(*c->gameWrapper), (std::vector<std::string>{"vtUserPressedBackButton"}));
    EXPECT_FALSE(c->pickerOnStage());
    p.call("setBackButton", {false});
    // Set while the game is running, to show below that leaving by the back key does not change
    // it.
    life.setKeepAwake(true);
    EXPECT_FALSE(life.backKey());
    EXPECT_TRUE(c->pickerOnStage());
    EXPECT_FALSE(c->gameWrapper->apiProxy);
    EXPECT_TRUE(life.keepAwake());
    EXPECT_EQ(backDefaults, 2);

    // The more-games page takes the key first.
    c->makeMoreGamesPage = [](const rt::Rectangle&, const auto& /*close*/,
                              const std::shared_ptr<AppContext>&, const std::string&,
                              const std::string&) { return std::make_shared<rt::Sprite>(); };
    // Opened over the picker, where the key would otherwise go to the platform and raise the count
    // to 3.
    c->showMoreGames();
    EXPECT_FALSE(life.backKey());
    EXPECT_FALSE(c->showingMoreGames);
    EXPECT_EQ(backDefaults, 2);
}

// btn_quit is bound to the same onGameQuit that a game's quit is named for; with no game running
// it requests the end of the application instead of a return to the picker.
TEST_F(MultiAppControllerTest, TheQuitButtonEndsTheApplication) {
    auto c = make();
    c->usePicker(testPicker());
    tapButton("btn_quit");
    EXPECT_TRUE(rt::Lifecycle::instance().exitRequested());
}

#endif

}  // namespace
}  // namespace host::test
