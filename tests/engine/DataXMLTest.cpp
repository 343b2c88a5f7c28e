/*
 * Checks how DataXML finds, parses and queries the game document, both when it is broken and when
 * it is the shipped one. Failures must show up twice, in DataXML::error() and in the log, while
 * queries afterwards read as absent. The cases that load from a path first call Context::reset()
 * to drop the document that the fixture has already loaded, then setPath(), and only then ask
 * ok(). The override case loads its text straight over the fixture's document instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"

using engine::DataXML;

namespace {

class DataXMLTest : public enginetest::EngineFixture {
protected:
    std::filesystem::path write(const std::string& name, const std::string& text) {
        auto p = dataDir_ / name;
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(DataXMLTest, BadDocumentsNameTheFileAndLine) {
    struct Case {
        const char* file;
        const char* text;  // null: the file is missing
        const char* fragment;
    } cases[] = {
        {"missing.xml", nullptr, "missing.xml:0:"},
        {"broken.xml", "<vtrGame>\n<config>\n<gameName name=\"x\">\n</vtrGame>\n", "broken.xml:4:"},
        {"other.xml", "<other/>", "other.xml:1:"},
        {"empty.xml", "", "empty.xml:1:"},
        {"noconfig.xml", "<vtrGame><gameVars/><menu id=\"root\"/></vtrGame>",
         "noconfig.xml: the root element vtrGame has no config element"},
    };
    for (const auto& c : cases) {
        engine::Context::reset();
        auto p = c.text ? write(c.file, c.text) : dataDir_ / c.file;
        DataXML::setPath(p);
        // The capture starts after setPath() and still has to see the message, so the test expects
        // the failure to be logged by the queries below and not by setPath().
        rt::LogCapture log;
        EXPECT_FALSE(DataXML::ok()) << c.file;
        EXPECT_NE(DataXML::error().find(c.fragment), std::string::npos) << DataXML::error();
        EXPECT_TRUE(log.contains(c.fragment)) << c.file;
        EXPECT_FALSE(DataXML::config());  // reads as absent, no crash
        EXPECT_FALSE(DataXML::getConfig("gameName"));
    }
}

TEST_F(DataXMLTest, GetConfigAndOverrides) {
    DataXML::loadText(
        R"(<vtrGame><config><skipPreloader autoSkip="apiBased"/><a/><a x="2"/></config>
        <config><late/></config></vtrGame>)",
        "t.xml");
    EXPECT_TRUE(DataXML::ok());
    EXPECT_FALSE(DataXML::getConfig("late"));  // only the first config counts
    // Of two elements with the same name the first is returned, even when only the second carries
    // the attribute asked for.
    EXPECT_FALSE(DataXML::getConfig("a").attribute("x"));
    // The first override replaces an attribute that the document has; the second names an element
    // that the document lacks, and getConfig() must then return one.
    DataXML::overrideConfig("skipPreloader", "autoSkip", "true");
    DataXML::overrideConfig("mouseEmulation", "enabled", "false");
    EXPECT_STREQ(DataXML::getConfig("skipPreloader").attribute("autoSkip").value(), "true");
    EXPECT_STREQ(DataXML::getConfig("mouseEmulation").attribute("enabled").value(), "false");
}

// The shipped document, as built beside the module.
TEST_F(DataXMLTest, ShippedDocument) {
    engine::Context::reset();
    DataXML::setPath(WM_GAME_DOCUMENT);
    ASSERT_TRUE(DataXML::ok()) << DataXML::error();
    // Returning std::string makes EXPECT_EQ compare the text and not the pointers.
    auto attr = [](const char* e, const char* a) {
        return std::string(DataXML::getConfig(e).attribute(a).value());
    };
    EXPECT_EQ(attr("gameName", "name"), "wispmeadow");
    EXPECT_EQ(attr("gameSize", "nativeWidth"), "600");
    EXPECT_EQ(attr("gameSize", "nativeHeight"), "1024");
    EXPECT_EQ(attr("skipPreloader", "autoSkip"), "apiBased");
    EXPECT_EQ(attr("useExternalAssets", "value"), "false");
    EXPECT_EQ(attr("playTracking", "enabled"), "false");
    EXPECT_FALSE(DataXML::getConfig("overlayMenu"));
    EXPECT_FALSE(DataXML::getConfig("mouseEmulation"));
    // The rows are kept as a vector of pairs in document order, so an added, missing, repeated or
    // reordered gameVar fails the comparison, not just a changed value.
    std::vector<std::pair<std::string, std::string>> rows;
    for (auto v : DataXML::xml().child("vtrGame").child("gameVars").children("gameVar"))
        rows.emplace_back(v.attribute("varName").value(), v.attribute("varValue").value());
    std::vector<std::pair<std::string, std::string>> expected = {
        {"font1", "Trajan Pro"},
        {"score", "0"},
        {"disableSceneBuildAnimation", "true"},
        {"baseTextColor", "0xf6610f"},
        {"hintsLeft", "3"},
        {"cheatsOn", "true"},
        {"musicOn", "true"},
        {"musicVolume", ".4"},
        {"showHelp", "false"},
        {"showPause", "false"},
        {"showLeaderboardButtons", "false"},
        {"showStartAd", "false"},
        {"showLevelAds", "false"}};
    EXPECT_EQ(rows, expected);
    std::vector<std::string> menus;
    for (auto m : DataXML::xml().child("vtrGame").children("menu"))
        menus.push_back(m.attribute("id").value());
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_GE(menus.size(), 2u);
    EXPECT_EQ(menus[0], "preloader");
    EXPECT_EQ(menus[1], "root");
}

}  // namespace
