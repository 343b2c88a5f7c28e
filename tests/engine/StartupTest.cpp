/*
 * Drives start-up from a document string to an attached Main, with a fake stage and recording
 * callbacks in place of menus, sound and asset packs. Most tests call boot, which loads the
 * document, installs the callbacks and starts a Preloader; they then advance the loop by hand with
 * runFrames. Stage and callbacks append to one events list, so the order of start-up can be
 * compared as a whole. The services belong to the current load, so they have to be installed after
 * reload and before start. A requested pack stays pending until the test calls finishPack.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameState.h"
#include "engine/Main.h"
#include "engine/Preloader.h"
#include "engine/StartupServices.h"
#include "engine/core/ActionManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/store/LocalStore.h"

using engine::ActionManager;
using engine::GameState;
using engine::Main;
using engine::Preloader;
using engine::StartupServices;

namespace {

// A stage that records what start-up does to the root.
struct FakeStage : engine::StageView {
    // Equal to the native size in document(), so filling the width gives scale 600 / 600 = 1
    // unless a test changes these.
    double width = 600, height = 1024;
    std::string url = "app:/game";
    double rootX = 0, rootY = 0, rootScale = 1, frameRate = 30;
    int attached = 0;
    // Not owned, and null means attachments are counted but not recorded. It has to be set again
    // whenever a test replaces the stage.
    std::vector<std::string>* events = nullptr;
    double stageWidth() const override { return width; }
    double stageHeight() const override { return height; }
    std::string loaderURL() const override { return url; }
    void setFrameRate(double fps) override { frameRate = fps; }
    double moduleFrameRate() const override { return 30; }
    void setRootX(double x) override { rootX = x; }
    void setRootY(double y) override { rootY = y; }
    void setRootScale(double s) override { rootScale = s; }
    std::shared_ptr<rt::DisplayObjectContainer> layer(StartupServices::Layer) override {
        return nullptr;
    }
    // Calls onAddedToStage before returning, so whatever Main does there happens inside the
    // start-up call. Recording "attach" first is what puts it ahead of "startGame" in the expected
    // lists.
    void attachMain(Main& main) override {
        ++attached;
        if (events) events->push_back("attach");
        main.onAddedToStage();
    }
};

// Both arguments are pasted in as raw markup: config becomes children of the config element, rest
// becomes its siblings. A skipPreloader row therefore goes first, gameVars and domainActions
// second.
std::string document(const std::string& config, const std::string& rest = "") {
    return "<vtrGame><config><gameName name=\"wispmeadow\"/>"
           "<gameSize nativeWidth=\"600\" nativeHeight=\"1024\"/>" +
           config + "</config>" + rest + "</vtrGame>";
}

class StartupTest : public enginetest::EngineFixture {
protected:
    std::vector<std::string> events;
    std::shared_ptr<FakeStage> stage = std::make_shared<FakeStage>();
    // Pack names with their completion callbacks, oldest request first. Holding the callbacks here
    // is what keeps a pack "loading" across frames.
    std::vector<std::pair<std::string, std::function<void()>>> pendingPacks;
    bool packsInSeam = false;

    void SetUp() override {
        EngineFixture::SetUp();
        stage->events = &events;
    }
    // Seams recording the order of start-up.
    void installServices(bool withPacks) {
        // Taken by reference, so the assignments below change the services start-up will use.
        auto& s = StartupServices::current();
        s.renderMenu = [this](StartupServices::Layer layer, const std::string& menu) {
            events.push_back(
                std::string(layer == StartupServices::Layer::Base ? "base:" : "overlay:") + menu);
            // The returned function is the menu's clean-up. Its event shows when the loading
            // screen is taken down relative to "attach".
            return std::function<void()>([this] { events.push_back("cleanUp"); });
        };
        s.createSoundManager = [this] { events.push_back("sound"); };
        // Reading the save here lets a test tell values set by the document from values restored
        // once the game begins.
        s.startGame = [this](Main&) {
            events.push_back("startGame");
            GameState::loadPreviousGame();  // as the game flow does when it starts
        };
        // Without packs this service is left as the load made it, and the expected event lists
        // then contain no "load:" entries.
        if (withPacks)
            s.loadAssetPack = [this](const std::string& pack, std::function<void()> done) {
                events.push_back("load:" + pack);
                pendingPacks.emplace_back(pack, std::move(done));
            };
    }
    // Returns after start but before any frame has run, so ordinarily the game is not yet loaded
    // and the caller still has to run the loop.
    std::unique_ptr<Preloader> boot(const std::string& doc, bool withPacks = false) {
        reload(doc);
        // SkipModes swaps in a new stage after SetUp, so the pointer is set again for whichever
        // stage is current.
        stage->events = &events;
        installServices(withPacks);
        auto p = std::make_unique<Preloader>(stage);
        p->start();
        return p;
    }
    void finishPack() {
        ASSERT_FALSE(pendingPacks.empty());
        // The callback is moved out and its entry erased before the call, because completing one
        // pack may request the next, which appends to this same vector. Calling it in place could
        // reallocate the storage under the running function, and erasing afterwards would touch a
        // changed list.
        auto done = std::move(pendingPacks.front().second);
        pendingPacks.erase(pendingPacks.begin());
        done();
    }
    int count(const std::string& e) const {
        return int(std::count(events.begin(), events.end(), e));
    }
};

// The expected host drops scheme, port and path and keeps the last two labels: "a.b.c:8080" gives
// "b.c". A single label such as "localhost" stays whole, and an address without "//" gives no
// host.
TEST_F(StartupTest, CalculateHosts) {
    struct Case {
        const char* address;
        std::optional<std::string> host;
    } cases[] = {
        {"http://a.b.c:8080/x", "b.c"},
        {"http://localhost/", "localhost"},
        {"https://www.example.com/games/game", "example.com"},
        {"http://localhost:3000/x", "localhost"},
        {"app:/game", std::nullopt},  // inside the application: no host part
        {"game", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Preloader::calculateHosts(c.address), c.host) << c.address;
}

// Each row gives a skip rule and whether it lets start-up go on by itself in the first frame.
// Matching is exact: " example.com" with its leading space does not match the host "example.com",
// and "TRUE" is not "true". An unknown mode behaves like no rule at all.
TEST_F(StartupTest, SkipModes) {
    struct Case {
        const char* skip;
        const char* variable;  // a gameVar row, when any
        const char* hostURL;
        bool continuesAtLoad;
        // Only the "apiBased" row expects "false": there gameReady turns "true" when startup is
        // called, not when loading ends.
        const char* readyAtLoad;
    } cases[] = {
        {R"(<skipPreloader autoSkip="true"/>)", "", "app:/game", true, "true"},
        {R"(<skipPreloader autoSkip="apiBased"/>)", "", "app:/game", false, "false"},
        {R"(<skipPreloader autoSkip="domainBased" skipOnDomains="other.org,example.com"/>)", "",
         "http://www.example.com/g", true, "true"},
        {R"(<skipPreloader autoSkip="domainBased" skipOnDomains=" example.com"/>)", "",
         "http://www.example.com/g", false, "true"},
        {R"(<skipPreloader autoSkip="domainBased" skipOnDomains=""/>)", "", "app:/game", false,
         "true"},
        {R"(<skipPreloader autoSkip="variableBased" varName="go"/>)",
         R"(<gameVar varName="go" varValue="true"/>)", "app:/game", true, "true"},
        {R"(<skipPreloader autoSkip="variableBased" varName="go"/>)",
         R"(<gameVar varName="go" varValue="TRUE"/>)", "app:/game", false, "true"},
        {R"(<skipPreloader autoSkip="sometimes"/>)", "", "app:/game", false, "true"},
        {"", "", "app:/game", false, "true"},
    };
    for (const auto& c : cases) {
        // Rows share one fixture, so the events and the stage's attach count must start afresh or
        // the "once only" counts below would add up across rows.
        events.clear();
        stage = std::make_shared<FakeStage>();
        stage->url = c.hostURL;
        auto p = boot(document(c.skip, std::string("<gameVars>") + c.variable + "</gameVars>"));
        EXPECT_FALSE(p->gameLoaded()) << c.skip;
        rt::Loop::instance().runFrames(1);  // the module is whole: loaded on the first frame
        EXPECT_TRUE(p->gameLoaded()) << c.skip;
        EXPECT_EQ(stage->attached, c.continuesAtLoad ? 1 : 0) << c.skip;
        EXPECT_EQ(GameState::getText("gameReady"), c.readyAtLoad) << c.skip;
        // The host adapter, or the action "continue", continues the others; once only.
        p->startup();
        ActionManager::doAction("continue");
        p->startup();
        EXPECT_EQ(stage->attached, 1) << c.skip;
        EXPECT_EQ(count("sound"), 1) << c.skip;
        EXPECT_EQ(GameState::getText("gameReady"), "true") << c.skip;
    }
}

// No gameVar row defines "go", so the rule fails when loading ends on the first frame. Setting it
// afterwards changes nothing in three more frames; start-up then needs the explicit action.
TEST_F(StartupTest, VariableIsTestedOnceAtLoad) {
    auto p = boot(document(R"(<skipPreloader autoSkip="variableBased" varName="go"/>)"));
    rt::Loop::instance().runFrames(1);
    GameState::setVar("go", "true");
    rt::Loop::instance().runFrames(3);
    EXPECT_EQ(stage->attached, 0);
    ActionManager::doAction("continue");
    EXPECT_EQ(stage->attached, 1);
}

TEST_F(StartupTest, OrderWithPacksOneAfterTheOther) {
    auto p = boot(document(R"(<skipPreloader autoSkip="true"/>)"), true);
    // Before the first frame only the loading screen has been drawn. Sound and packs wait until
    // the module is loaded.
    EXPECT_EQ(events, std::vector<std::string>{"base:preloader"});
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"base:preloader", "sound", "load:audioEmbed"}));
    ActionManager::doAction("continue");  // while the packs load: nothing
    // Completing "audioEmbed" requests "menuEmbed" within the same call, so the next check needs
    // no frame in between.
    finishPack();
    EXPECT_EQ(events.back(), "load:menuEmbed");
    EXPECT_EQ(stage->attached, 0);
    finishPack();
    EXPECT_EQ(events,
              (std::vector<std::string>{"base:preloader", "sound", "load:audioEmbed",
                                        "load:menuEmbed", "cleanUp", "attach", "startGame"}));
    EXPECT_TRUE(p->cleaned());
    // The capture starts after start-up has finished, so the message comes from this second
    // "continue", whose handler is gone by now.
    rt::LogCapture log;
    ActionManager::doAction("continue");
    EXPECT_TRUE(log.contains("Unhandled action: continue"));
}

// With no completion there is no time limit and no second request: after five frames one pack is
// pending and the loading screen is still up.
TEST_F(StartupTest, PackThatNeverLoadsLeavesTheLoadingScreen) {
    auto p = boot(document(R"(<skipPreloader autoSkip="true"/>)"), true);
    rt::Loop::instance().runFrames(5);
    EXPECT_EQ(pendingPacks.size(), 1u);
    EXPECT_FALSE(p->cleaned());
    EXPECT_EQ(stage->attached, 0);
}

// Packs are offered by the services, yet the singleFile variable makes start-up skip them, which
// is why pendingPacks stays empty. With no skip rule, the first frame loads the game but does not
// attach Main.
TEST_F(StartupTest, SingleFileAttachesMainInsideTheStartupCall) {
    auto p = boot(
        document("", R"(<gameVars><gameVar varName="singleFile" varValue="true"/></gameVars>)"),
        true);
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(stage->attached, 0);
    // "continue" removes itself inside its own dispatch; the string goes on.
    ActionManager::registerAction("afterwards", [this] { events.push_back("afterwards"); });
    // Actions in a string are separated by semicolons and run in order, so the first one's whole
    // start-up is over before "afterwards" is recorded.
    EXPECT_TRUE(ActionManager::doAction("continue;afterwards"));
    EXPECT_EQ(stage->attached, 1);
    EXPECT_TRUE(pendingPacks.empty());
    EXPECT_EQ(events.back(), "afterwards");
}

// The address gives the host "example.com", which matches one entry of the first row's list.
// "example.co" is only a prefix of it and must not match, so "wrong" stays unset and reads as
// "null". No frame is run here: the whole sequence below takes place before boot returns.
TEST_F(StartupTest, ContinueFromADomainActionWaitsForStart) {
    stage->url = "http://games.example.com/x";
    auto p = boot(document("", R"(<domainActions>
        <domainAction domain="nothere.org,example.com" action="setVar,fromDomain,yes;continue"/>
        <domainAction domain="example.co" action="setVar,wrong,yes"/>
        <domainAction domain="example.com" action="recordStat,tooEarly"/>
      </domainActions>)"));
    EXPECT_EQ(GameState::getText("fromDomain"), "yes");
    EXPECT_EQ(GameState::getText("wrong"), "null");
    // start finished first (menu drawn, APIs made), then start-up went on.
    EXPECT_EQ(events, (std::vector<std::string>{"base:preloader", "sound", "cleanUp", "attach",
                                                "startGame"}));
    EXPECT_NE(engine::ExternalAPIManager::REFERENCE(), nullptr);
}

TEST_F(StartupTest, DocumentOverridesSaveAndTheGameFlowReadsTheSaveAgain) {
    // The first load exists only to write a save with level 5 and casualMode "true". The second
    // load then meets that save.
    reload(document(""));
    GameState::init();
    GameState::setVar("currentLevel", 5);
    GameState::setVar("casualMode", "true");
    GameState::saveProgress();
    events.clear();
    auto p = boot(document(R"(<skipPreloader autoSkip="true"/>)",
                           R"(<gameVars><gameVar varName="casualMode" varValue="false"/>
                              <gameVar varName="savedLevel" varValue="1"/>
                              <gameVar varName="savedLevel" varValue="2"/></gameVars>)"));
    // At this point the document's rows lie over the save. The next frame starts the game, whose
    // loadPreviousGame puts the saved "true" and 5 back over "false" and 2.
    EXPECT_EQ(GameState::getText("casualMode"), "false");
    EXPECT_EQ(GameState::getText("savedLevel"), "2");  // the later row wins
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(GameState::getText("casualMode"), "true");
    EXPECT_EQ(GameState::getText("savedLevel"), "5");
}

TEST_F(StartupTest, LoadingWaitsForModuleAndExternalAssets) {
    auto p = boot(document(R"(<skipPreloader autoSkip="true"/>)"));
    // Reporting 50 of 100 marks the module as incomplete, so running frames no longer finishes
    // loading as it does in the other tests. The percentage shown is 50 / 100 = 0.5.
    p->onLoadProgress(50, 100);
    rt::Loop::instance().runFrames(2);
    EXPECT_EQ(GameState::getText("loadingPercent"), "0.5");
    GameState::setVar("gameUsesExternalAssets", true);
    GameState::setVar("externalAssetDownloadPercent", "0.25");
    // The module is whole now, but external assets stand at 0.25, so the percentage follows them
    // and the game still counts as not loaded. Only when they reach 1 does the next frame go on to
    // attach Main.
    p->onModuleComplete();
    rt::Loop::instance().runFrames(1);
    EXPECT_EQ(GameState::getText("loadingPercent"), "0.25");
    EXPECT_FALSE(p->gameLoaded());
    GameState::setVar("externalAssetDownloadPercent", "1");
    rt::Loop::instance().runFrames(1);
    EXPECT_TRUE(p->gameLoaded());
    EXPECT_EQ(stage->attached, 1);
}

TEST_F(StartupTest, SizeGameFillsTheWidthOnTheBottomEdge) {
    stage->width = 768;
    stage->height = 1024;
    auto p = boot(document(""));
    // Scale is 768 / 600 = 1.28, which makes the game 1024 * 1.28 = 1310.72 high. Aligning its
    // bottom edge with the stage puts the root at 1024 - 1310.72 = -286.72, so 286.72 / 1.28 = 224
    // game units are cut off at the top; titleY is 15.625 more than that.
    EXPECT_DOUBLE_EQ(stage->rootScale, 1.28);
    EXPECT_NEAR(stage->rootY, -286.72, 1e-9);
    EXPECT_NEAR(GameState::getNumber("titleY"), 239.625, 1e-9);
    EXPECT_NEAR(GameState::getNumber("debug"), -286.72, 1e-9);
    // A width of 300 would give scale 0.5, so an unchanged 1.28 shows that the resize was refused.
    // The second half turns allowResize back on to show that skipResize blocks it by itself.
    GameState::setVar("allowResize", false);
    stage->width = 300;
    p->onResize();
    EXPECT_DOUBLE_EQ(stage->rootScale, 1.28);
    GameState::setVar("allowResize", true);
    GameState::setVar("skipResize", "true");
    p->onResize();
    EXPECT_DOUBLE_EQ(stage->rootScale, 1.28);
}

TEST_F(StartupTest, StartVariablesAndExternalActions) {
    // Stores each call as "name(argument)" and drops the further parameters, so calls and their
    // order compare as plain strings.
    struct Recorder : engine::ExternalAPIBase {
        std::vector<std::string> calls;
        void doAction(const std::string& name, const std::string& arg,
                      const std::vector<std::string>&) override {
            calls.push_back(name + "(" + arg + ")");
        }
    };
    auto recorder = std::make_shared<Recorder>();
    reload(document(R"(<skipPreloader autoSkip="true"/>)",
                    R"(<gameVars><gameVar varName="startingX" varValue="40"/></gameVars>)"));
    // Not done through boot, because the adapter factory has to be put in place between installing
    // the services and starting the Preloader.
    installServices(false);
    StartupServices::current().createHostAdapter = [&](Preloader&) {
        GameState::setVar("allowResize", false);
        return recorder;
    };
    stage->url = "http://localhost/game";
    Preloader p(stage);
    p.start();
    EXPECT_EQ(Preloader::REFERENCE(), &p);
    EXPECT_EQ(GameState::getText("host"), "localhost");
    EXPECT_EQ(GameState::getText("nativeGameWidth"), "600");
    EXPECT_EQ(GameState::getText("menuAppend"), "");
    EXPECT_EQ(stage->rootX, 40);
    EXPECT_EQ(stage->rootScale, 1);  // the adapter turned sizing off
    rt::Loop::instance().runFrames(1);
    // One frame carries start-up through to the end of loading, so both calls have arrived,
    // initGame first. "undefined" is the literal argument text expected.
    EXPECT_EQ(recorder->calls,
              (std::vector<std::string>{"initGame()", "gameDoneLoading(undefined)"}));
    p.onFullScreen(true);
    EXPECT_EQ(GameState::getText("fullScreenMode"), "true");
}

TEST_F(StartupTest, ActivationOnlyOnMobile) {
    auto p = boot(document(R"(<skipPreloader autoSkip="true"/>)"));
    // Fetched after boot, since its reload starts a new load; callbacks set on earlier services
    // would not be the ones Main calls.
    auto& s = StartupServices::current();  // the services of this load
    s.suspendAudio = [this] { events.push_back("suspend"); };
    s.resumeAudio = [this] { events.push_back("resume"); };
    rt::Loop::instance().runFrames(1);
    ASSERT_NE(p->main(), nullptr);
    events.clear();
    p->main()->onStageDeactivate();
    // Until mobileApp is set, losing focus touches neither the audio nor the frame rate.
    EXPECT_TRUE(events.empty());
    GameState::setVar("mobileApp", true);
    p->main()->onStageDeactivate();
    EXPECT_EQ(stage->frameRate, 1);
    p->main()->onStageActivate();
    EXPECT_EQ(stage->frameRate, 30);  // orgFrameRate unset: the module's own rate
    GameState::setVar("orgFrameRate", 24);
    p->main()->onStageActivate();
    EXPECT_EQ(stage->frameRate, 24);
    // Two activations give two resumes although there was only one suspend, so Main does not pair
    // them.
    EXPECT_EQ(events, (std::vector<std::string>{"suspend", "resume", "resume"}));
}

TEST_F(StartupTest, UnusableDocumentStopsStartupWithAnError) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"<vtrGame><config>\n<broken</vtrGame>", "wispmeadow.xml:2:"},
        {R"(<vtrGame><gameVars/><menu id="preloader"/><menu id="root"/></vtrGame>)",
         "has no config element"},
    };
    for (const auto& c : cases) {
        engine::Context::reset();
        // Opened before the text is loaded, because a malformed document is reported while it is
        // being parsed, ahead of the Preloader's own message.
        rt::LogCapture log;
        engine::DataXML::loadText(c.text, "wispmeadow.xml");
        installServices(false);
        Preloader p(stage);
        p.start();
        // The frames show that a stopped start-up stays stopped: in a working document the first
        // of them would have loaded the game.
        rt::Loop::instance().runFrames(2);
        EXPECT_TRUE(log.contains(c.error)) << c.error;
        EXPECT_TRUE(log.contains("Start-up stopped")) << c.error;
        EXPECT_TRUE(p.stopped());
        EXPECT_FALSE(p.gameLoaded()) << "no loading screen waits for ever";
        EXPECT_EQ(stage->attached, 0);
    }
}

}  // namespace
