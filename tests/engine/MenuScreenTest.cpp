// The screen level: lookup, the order of building and taking down, timers,
// and handlers that replace the screen they run on.
#include <algorithm>

#include "MenuFixture.h"
#include "engine/StatsManager.h"
#include "engine/menu/CustomButton.h"
#include "runtime/core/Log.h"

using engine::GameState;
using engine::MenuItem;
using engine::MenuItemBase;
using enginetest::MenuFixture;

namespace {

using Log = std::vector<std::string>;

// An item type that reports its building and disposal into the log.
class ProbeItem : public MenuItemBase {
public:
    // The factory given to registerType receives just the screen and the node, so the log reaches
    // new items through this static. It must be set before a probe is built.
    static inline Log* log = nullptr;
    ProbeItem(engine::MenuScreen* s, pugi::xml_node d) : MenuItemBase(s, d), log_(log) {}
    // Writes its entry after the base has finished, so "build" in the log means a completed item.
    void create() override {
        MenuItemBase::create();
        log_->push_back(std::string("build ") + myData().attribute("name").value());
    }
    // Logged after the base disposal. The name comes from the document node, so the document must
    // still be loaded at this point.
    void dispose() override {
        MenuItemBase::dispose();
        log_->push_back(std::string("dispose ") + myData().attribute("name").value());
    }
    void checkStates() override {
        MenuItemBase::checkStates();
        ++frames;
    }
    // Counts the runs of checkStates. A test compares two readings to see whether the item is
    // still being driven.
    int frames = 0;

private:
    // Not owned: the vector belongs to the fixture and must outlive the probe, which writes to it
    // when disposed.
    Log* log_;
};

class MenuScreenTest : public MenuFixture {
protected:
    // A tracking client that turns custom metrics into log entries, so their place among the other
    // steps can be checked.
    class Metrics : public engine::StatsManager::TrackingClient {
    public:
        explicit Metrics(Log* log) : log_(log) {}
        // Views leave no entry, since the tests compare whole logs and would fail on extra lines.
        void view(double, const std::string&, const std::string&, const std::string&) override {}
        void customMetric(const std::string& name, const std::string& group) override {
            log_->push_back("metric " + name + " " + group);
        }
        Log* log_;
    };

    // Loads the menus with tracking switched on, then sets up what writes to the log: the probe
    // type, the metrics client and the watched actions. It has to run before the first render of a
    // test.
    void loadWithProbes(const std::string& body) {
        load(body, R"(<playTracking enabled="true" gameNumber="1" id="t" apiKey="k"/>)");
        ProbeItem::log = &log_;
        MenuItem::registerType(
            "probe", [](engine::MenuScreen* s, pugi::xml_node d) -> engine::MenuItemBasePtr {
                return MenuItemBase::make<ProbeItem>(s, d);
            });
        // The client is in place before the session starts, so the session never runs without it.
        engine::StatsManager::setClient(std::make_shared<Metrics>(&log_));
        engine::StatsManager::create().startSession();
        // "showMenu" as the game flow gives it.
        engine::ActionManager::registerAction(
            "showMenu", engine::ActionSignature{{engine::ActionParam::text()}},
            [this](const rt::ValueList& a) { manager().renderMenu(a[0].text()); });
        // Actions in this list are recorded with their arguments when they run. One that is not
        // listed leaves no trace in the log.
        watch({"a", "b", "exit", "enter", "load", "tick", "tock", "playMenuAudio"});
    }
    // Gives id and label of the menu shown, joined by a slash. A missing attribute reads as empty,
    // so "a/" is a menu with id a and no label.
    std::string shownId() {
        auto& data = manager().currentMenu()->renderData();
        return std::string(data.attribute("id").value()) + "/" + data.attribute("label").value();
    }
};

TEST_F(MenuScreenTest, LookupFallsBackToRootThenToTheRootLabel) {
    struct Case {
        const char* menus;
        const char* asked;
        const char* shown;
    };
    // The search goes by the id asked for, then by the id "root", then by the label "root". In the
    // third row neither id exists, so the menu x is found by its label.
    const Case cases[] = {
        {R"(<menu id="a"/><menu id="root"/>)", "a", "a/"},
        {R"(<menu id="a"/><menu id="root"/>)", "nothing", "root/"},
        {R"(<menu id="a"/><menu label="root" id="x"/>)", "nothing", "x/root"},
        {R"(<menu label="a" id="y"/><menu id="a"/><menu id="root"/>)", "a", "a/"},  // ids first
        {R"(<menu label="a" id="y"/><menu id="root"/>)", "a",
         "root/"},  // the label only for "root"
        {R"(<menu id="Button"/><menu id="root"/>)", "button", "root/"},  // exact match
    };
    for (const auto& c : cases) {
        loadWithProbes(c.menus);
        manager().renderMenu(c.asked);
        EXPECT_EQ(shownId(), c.shown) << c.menus << " asked " << c.asked;
        // The variable keeps the name asked for, even when the root menu is shown in its place.
        EXPECT_EQ(GameState::getText("currentMenuName"), c.asked);
        EXPECT_EQ(log_.front(), std::string("metric ") + c.asked + " menuScreens");
        // The log runs on across rows, and the check of its first entry would otherwise see the
        // first row's metric again.
        log_.clear();
        manager_.reset();
    }
    // Nothing to show at all: the screen stays.
    loadWithProbes(R"(<menu id="a"/>)");
    // This document has neither an id nor a label "root", so the request for "b" below has nothing
    // to fall back on.
    manager().renderMenu("a");
    rt::LogCapture capture;
    manager().renderMenu("b");
    EXPECT_EQ(shownId(), "a/");
    EXPECT_TRUE(capture.contains("no menu"));
}

// A menu that can never be asked for by its id, and a name no menu has:
// each told once, whatever the number of renders.
TEST_F(MenuScreenTest, MenusWithoutIdAndUnknownNamesAreReportedOnce) {
    loadWithProbes(R"(<menu id="root"/><menu label="side"/><menu/><menu id="other"/>)");
    rt::LogCapture log;
    // The two requests alternate, so the unknown name comes up three times, each time from a
    // different screen, and must still be told once.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(engine::ActionManager::doAction("showMenu,nosuch"));
        ASSERT_TRUE(engine::ActionManager::doAction("showMenu,other"));
    }
    // Menus are counted from 1 in the reports, so the one labelled "side" is menu 2.
    EXPECT_EQ(log.count(R"(test.xml: menu 2: no id; only its label "side" can show it)"), 1);
    EXPECT_EQ(log.count(R"(test.xml: menu 3: no id; nothing can show it)"), 1);
    EXPECT_EQ(log.count(R"(test.xml: menu "nosuch": no menu has that id; "root" is shown)"), 1);
    // The three reports above are all there may be; the named menus give none.
    EXPECT_EQ(log.count("test.xml: "), 3);
    EXPECT_EQ(shownId(), "other/");
}

TEST_F(MenuScreenTest, RenderRunsItsStepsInOrderAndDisposesLastFirst) {
    loadWithProbes(R"(
        <menu id="one" menuAudio="tune1" onLoadAction="load,1">
          <item type="probe" name="p1"/><item type="probe" name="p2"/>
          <timer time="500" action="tick"/>
          <enterAction action="enter,1"/><exitAction action="exit,1"/><exitAction action="exit,2"/>
        </menu>
        <menu id="two" menuAudio="tune2" onLoadAction="load,2">
          <item type="probe" name="q1"/><enterAction action="enter,2"/>
        </menu>)");
    // Set before manager() is first called, because the transition player made with it takes its
    // area width from this variable, as the last check shows.
    GameState::setVar("nativeGameWidth", 600);
    EXPECT_FALSE(manager().visible());
    manager().renderMenu("one");
    // Metric and audio come before the items, and onLoadAction and the enter action run once both
    // items are built.
    EXPECT_EQ(log_, (Log{"metric one menuScreens", "playMenuAudio,tune1", "build p1", "build p2",
                         "load,1", "enter,1"}));
    EXPECT_TRUE(manager().visible());
    log_.clear();
    manager().renderMenu("two");
    // The new menu's metric and audio come first. The old screen's exit actions then run while its
    // items still exist, the items go in reverse order of building, and the new ones are built
    // after that.
    EXPECT_EQ(log_, (Log{"metric two menuScreens", "playMenuAudio,tune2", "exit,1", "exit,2",
                         "dispose p2", "dispose p1", "build q1", "load,2", "enter,2"}));
    // Well past the 500 ms of the first screen's timer, which would have fired by now.
    rt::Loop::instance().advance(1000);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "tick"), 0);  // its timer went with it
    log_.clear();
    // The same name again builds a fresh screen; without audio when asked.
    manager().renderMenu("two", false, true);
    EXPECT_EQ(log_, (Log{"metric two menuScreens", "dispose q1", "build q1", "load,2", "enter,2"}));
    // Screens lie under the transition player, later items above earlier ones.
    auto& m = manager();
    EXPECT_EQ(m.numChildren(), 2);
    EXPECT_EQ(m.getChildAt(0), m.currentMenu());
    EXPECT_EQ(m.getChildAt(1), m.transitionManager());
    EXPECT_EQ(m.transitionManager()->areaWidth(), 600);
}

TEST_F(MenuScreenTest, TransitionAttributesGoIntoGameVariables) {
    loadWithProbes(R"(<menu id="a" transition="blur" transitionTime="0.5"/><menu id="b"/>)");
    manager().renderMenu("a");
    EXPECT_EQ(GameState::getVar("useCustomTransition"), rt::Value(true));
    EXPECT_EQ(GameState::getText("transitionToUse"), "blur");
    EXPECT_EQ(GameState::getVar("useCustomTransitionTime"), rt::Value(true));
    EXPECT_EQ(GameState::getNumber("customTransitionTime"), 0.5);
    // Menu b has no transition attributes, so both flags go back to false while the name "blur"
    // stays. Code reading the name must look at the flag first.
    manager().renderMenu("b");
    EXPECT_EQ(GameState::getVar("useCustomTransition"), rt::Value(false));
    EXPECT_EQ(GameState::getText("transitionToUse"), "blur");
    EXPECT_EQ(GameState::getVar("useCustomTransitionTime"), rt::Value(false));
    // Without transitions there is no player.
    GameState::setVar("disableMenuTransitions", "true");
    // A second manager is made for this check, since the fixture's own was created before the
    // variable was set.
    EXPECT_EQ(engine::MenuScreenManager::create()->transitionManager(), nullptr);
}

TEST_F(MenuScreenTest, TimersRepeatRunOnceAndStopWithTheirScreen) {
    loadWithProbes(R"(
        <menu id="one">
          <timer time="1000" repeat="true" action="tick" action2="tock"/>
          <timer time="1000" action="a"/>
          <timer action="b"/>
        </menu><menu id="two"/>)");
    manager().renderMenu("one");
    auto& loop = rt::Loop::instance();
    log_.clear();
    loop.advance(1);
    EXPECT_EQ(log_, (Log{"b"}));  // no time: at the first opportunity
    log_.clear();
    // Both timers of 1000 ms fire at the first second, in document order, which puts "a" after
    // "tick" and "tock". The repeating one fires twice more; the other is done.
    loop.advance(3000);
    EXPECT_EQ(log_, (Log{"tick", "tock", "a", "tick", "tock", "tick", "tock"}));
    log_.clear();
    manager().renderMenu("two");
    // Removes what the render itself logged, so anything left after the wait could come only from
    // a timer.
    log_.clear();
    loop.advance(5000);
    EXPECT_TRUE(log_.empty());
}

// A repeating timer of no time fires at most once a millisecond: it cannot
// hold the clock at one instant. Should it, its hundredth run at that
// instant leaves the screen, which ends the run, and the test fails.
TEST_F(MenuScreenTest, ARepeatingTimerWithoutTimeRunsOnceAMillisecond) {
    loadWithProbes(R"(
        <menu id="one"><timer time="0" repeat="true" action="count"/></menu><menu id="two"/>)");
    auto& loop = rt::Loop::instance();
    std::vector<double> at;
    engine::ActionManager::registerAction("count", [&] {
        at.push_back(loop.now());
        // Runs only when the first hundred calls share one instant. Leaving the screen stops the
        // timer, so advance() can return and the checks below can fail.
        if (at.size() == 100 && at.front() == at.back()) manager().renderMenu("two");
    });
    manager().renderMenu("one");
    const double start = loop.now();
    loop.advance(20);
    EXPECT_EQ(shownId(), "one/");
    // One run at the starting instant and one at each of the next 20 milliseconds, both ends
    // counted.
    ASSERT_EQ(at.size(), 21u);
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(at[i], start + double(i));
}

TEST_F(MenuScreenTest, HandlersThatReplaceTheirOwnScreenFinishOnALiveOne) {
    loadWithProbes(R"(
        <menu id="one">
          <item type="button" medium="rect" width="100" height="100" action="showMenu,two;a" action2="b"/>
          <timer time="100" action="showMenu,three" action2="b"/>
        </menu>
        <menu id="two"><item type="probe" name="q"/>
          <timer time="100" action="showMenu,three" action2="b"/></menu>
        <menu id="three"/>)");
    manager().renderMenu("one");
    // A bare pointer, so the test does not keep the old screen alive. It is used for comparing
    // addresses and not followed.
    auto screen = manager().currentMenu().get();
    // A tap on the stage: the dispatch holds its target until it returns.
    stage_->tap(50, 50);
    // The action string first shows menu two, then runs "a", and action2 comes last. The replaced
    // button must carry out all of it.
    EXPECT_EQ(log_.back(), "b");
    EXPECT_NE(std::find(log_.begin(), log_.end(), "a"), log_.end());
    EXPECT_NE(manager().currentMenu().get(), screen);
    EXPECT_EQ(shownId(), "two/");
    rt::Loop::instance().turn();
    log_.clear();
    // A timer whose action replaces its screen runs its second action after.
    rt::Loop::instance().advance(100);
    EXPECT_EQ(shownId(), "three/");
    // The old screen's item is disposed before "b" runs, so the second action is carried out after
    // its own screen has been taken down.
    EXPECT_EQ(log_, (Log{"metric three menuScreens", "dispose q", "b"}));

    // An emulated click comes from no display dispatch: only the manager
    // keeps the old screen alive while the button finishes.
    manager().renderMenu("one");
    log_.clear();
    // The pointer is taken from a temporary, so the test holds no share in the button that could
    // hide a lifetime error.
    auto* button = dynamic_cast<engine::CustomButton*>(item(0).get());
    ASSERT_TRUE(button->registerClick(50, 50));
    EXPECT_EQ(shownId(), "two/");
    EXPECT_EQ(log_.back(), "b");
    rt::Loop::instance().turn();
}

// The onLoadAction of menu one shows menu two while one is still being rendered. The steps that
// would follow, its timer and enter action, must not happen.
TEST_F(MenuScreenTest, RenderAskedWhileBuildingLeavesTheRestOut) {
    loadWithProbes(R"(
        <menu id="one" onLoadAction="showMenu,two">
          <item type="probe" name="p"/>
          <timer time="10" action="tick"/><enterAction action="enter,1"/>
        </menu>
        <menu id="two"><item type="probe" name="q"/></menu>)");
    manager().renderMenu("one");
    EXPECT_EQ(shownId(), "two/");
    // Long enough for the 10 ms timer of menu one to fire several times, had it been started.
    rt::Loop::instance().advance(100);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "tick"), 0);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "enter,1"), 0);
    // Exactly once: the inner render takes the half-finished screen down, and the outer one must
    // not do so again when it resumes.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "dispose p"), 1);
}

// Showing two runs the exit action of one, which shows three. The outer render must notice this
// and give up, or it would put two over the screen just shown.
TEST_F(MenuScreenTest, ExitActionThatRendersHasTheLastWord) {
    loadWithProbes(R"(
        <menu id="one"><item type="probe" name="p"/><exitAction action="showMenu,three"/></menu>
        <menu id="two"><item type="probe" name="q"/></menu>
        <menu id="three"><item type="probe" name="r"/></menu>)");
    manager().renderMenu("one");
    manager().renderMenu("two");
    EXPECT_EQ(shownId(), "three/");
    // Menu two is dropped before its items are built, so there is nothing of it to dispose.
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "build q"), 0);
    EXPECT_EQ(manager().numChildren(), 2);  // one screen and the transition player
}

TEST_F(MenuScreenTest, CleanUpStopsTheLoadingScreenWithoutItsExitActions) {
    loadWithProbes(R"(
        <menu id="preloader"><item type="probe" name="p"/><item type="textInput" medium="text" editVar="e"/>
          <timer time="10" repeat="true" action="tick"/><exitAction action="exit"/></menu>)");
    manager().renderMenu("preloader");
    // The static cast relies on the first item of the document being of the type "probe". The
    // shared pointer keeps it readable after cleanUp().
    auto probe = std::static_pointer_cast<ProbeItem>(item(0));
    rt::Loop::instance().runFrames(1);
    const int frames = probe->frames;
    log_.clear();
    manager().cleanUp();
    rt::Loop::instance().runFrames(10);
    EXPECT_EQ(probe->frames, frames);
    // No "exit" and no "tick": the exit action is skipped and the repeating timer is stopped,
    // while the item is still disposed.
    EXPECT_EQ(log_, (Log{"dispose p"}));
    EXPECT_FALSE(engine::ActionManager::hasHandler("updateFilters"));
    // The text input is taken down as well, so no action handler of either item is left once the
    // loading screen is gone.
    EXPECT_FALSE(engine::ActionManager::hasHandler("updateToVariable"));
}

}  // namespace
