#include <cmath>

#include "tests/host/HostFixture.h"

namespace host {
namespace {

using test::descriptor;

class SettingsTest : public test::HostFixture {};

TEST_F(SettingsTest, ReadsIdRenderModeAndKeyedTextsThroughNamespaces) {
    // The root's namespace, a prefixed element and the xml: prefix of the
    // language attribute must all be seen through.
    std::string xml =
        "<application xmlns=\"urn:example:descriptor:3.1\" xmlns:x=\"urn:other\">"
        "<id>air.com.example.game</id>"
        "<initialWindow><renderMode>direct</renderMode></initialWindow>"
        "<x:description>"
        "<text xml:lang=\"ctx\">  amazon\n </text>"
        "<text lang=\"mod\">multi</text>"
        "<x:text xml:lang=\"Dbg\">true</x:text>"
        "<text xml:lang=\"ctx\">googleplay</text>"
        "<text>no key</text>"
        "<text xml:lang=\"zap\"><![CDATA[checkin,true;ads,true]]></text>"
        "</x:description></application>";
    ASSERT_TRUE(ALSettings::loadXML(xml));
    EXPECT_EQ(ALSettings::applicationId(), "air.com.example.game");
    EXPECT_EQ(ALSettings::renderMode(), "direct");
    EXPECT_EQ(ALSettings::getSetting("ctx"), "googleplay");  // the later one wins, trimmed
    EXPECT_EQ(ALSettings::getSetting("mod"), "multi");
    EXPECT_EQ(ALSettings::getSetting("Dbg"), "true");
    EXPECT_EQ(ALSettings::getSetting("dbg"), std::nullopt);  // keys are case-sensitive
    EXPECT_EQ(ALSettings::getSetting("zap"), "checkin,true;ads,true");
}

TEST_F(SettingsTest, ValuesComeBackUnalteredByTheNamespaceHandling) {
    const std::string values[] = {"https://data.example/api", "xmlns",  "XMLNS:foo",
                                  "aaa:bbb",                  "ns:abc", "a, b ; c|d"};
    test::Settings s;
    for (std::size_t i = 0; i < std::size(values); ++i) {
        s.emplace_back("k" + std::to_string(i), values[i]);
    }
    ASSERT_TRUE(ALSettings::loadXML(descriptor(s)));
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(ALSettings::getSetting("k" + std::to_string(i)), values[i]);
    }
}

TEST_F(SettingsTest, EmptyOrBrokenDescriptorsGiveNoSettings) {
    ASSERT_TRUE(ALSettings::loadXML("<application><id>x</id></application>"));
    EXPECT_EQ(ALSettings::getSetting("ctx"), std::nullopt);
    EXPECT_EQ(ALSettings::renderMode(), "");

    ASSERT_TRUE(ALSettings::loadXML(descriptor({{"ctx", "nook"}})));
    rt::LogCapture log;
    EXPECT_FALSE(ALSettings::loadXML("<application><description>"));
    EXPECT_EQ(ALSettings::getSetting("ctx"), std::nullopt);  // the earlier read is gone
    EXPECT_EQ(ALSettings::applicationId(), "");
    EXPECT_TRUE(log.contains("application descriptor"));
}

TEST_F(SettingsTest, SubSettingsMatchNamesExactly) {
    struct Case {
        const char* value;
        const char* name;
        std::optional<std::string> expected;
    } cases[] = {
        {"checkin,true;ads,true", "ads", "true"},
        {"checkin,true; ads,true", "ads", std::nullopt},  // the space is part of the name
        {"checkin,true; ads,true", " ads", "true"},
        {"scores", "scores", std::nullopt},  // no "," means no value
        {"lb1,abc,extra", "lb1", "abc"},     // only up to the second ","
        {"a,1;;b,2", "b", "2"},              // empty parts are kept and skipped
        {"a,;b,2", "a", ""},
        {"a,1;a,2", "a", "1"},  // the first match wins
        {"Ads,true", "ads", std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ALSettings::loadXML(descriptor({{"zap", c.value}})));
        EXPECT_EQ(ALSettings::getSubSetting("zap", c.name), c.expected)
            << c.value << " / " << c.name;
    }
    EXPECT_EQ(ALSettings::getSubSetting("gra", "id"), std::nullopt);
}

TEST_F(SettingsTest, VariablePairsSplitAtBarsThenCommas) {
    using P = ALSettings::Pairs;
    struct Case {
        const char* text;
        P expected;
    } cases[] = {
        {"showTillerbay,true|showLanternquay,false",
         {{"showTillerbay", "true"}, {"showLanternquay", "false"}}},
        {"alone", {{"alone", std::nullopt}}},
        {"a,1,2", {{"a", "1"}}},
        {"a,1;b,2", {{"a", "1;b"}}},  // ";" does not separate variables
        {"a,|b", {{"a", ""}, {"b", std::nullopt}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ALSettings::splitPairs(c.text, '|'), c.expected) << c.text;
}

TEST_F(SettingsTest, FlagNumberColourAndPositionForms) {
    ASSERT_TRUE(ALSettings::loadXML(descriptor({
        {"f1", "true"}, {"f2", "True"}, {"f3", "1"},
        {"n1", "1.5"}, {"n2", "abc"}, {"n3", " 42 "},
        {"c1", "0xFF8800"}, {"c2", "255"}, {"c3", "#FF8800"}, {"c4", "12px"}, {"c5", "0X1f"},
        {"p1", "10,20.5"}, {"p2", "7"},
    })));
    EXPECT_TRUE(ALSettings::isTrue("f1"));
    EXPECT_FALSE(ALSettings::isTrue("f2"));
    EXPECT_FALSE(ALSettings::isTrue("f3"));
    EXPECT_FALSE(ALSettings::isTrue("missing"));

    EXPECT_EQ(ALSettings::getNumber("n1"), 1.5);
    EXPECT_TRUE(std::isnan(ALSettings::getNumber("n2")));
    EXPECT_EQ(ALSettings::getNumber("n3"), 42);
    EXPECT_TRUE(std::isnan(ALSettings::getNumber("missing")));

    EXPECT_EQ(ALSettings::getColor("c1"), 0xFF8800u);
    EXPECT_EQ(ALSettings::getColor("c2"), 255u);
    EXPECT_EQ(ALSettings::getColor("c3"), 0u);  // "#" is not a number: black
    EXPECT_EQ(ALSettings::getColor("c4"), 12u);
    EXPECT_EQ(ALSettings::getColor("c5"), 0x1Fu);
    EXPECT_EQ(ALSettings::getColor("missing"), 0u);

    auto p1 = ALSettings::getPosition("p1");
    ASSERT_TRUE(p1);
    EXPECT_EQ(p1->first, 10);
    EXPECT_EQ(p1->second, 20.5);
    EXPECT_TRUE(std::isnan(ALSettings::getPosition("p2")->second));
    EXPECT_FALSE(ALSettings::getPosition("missing"));
}

TEST_F(SettingsTest, GameConfigKeepsTheLaterValueAndNamesWithoutOne) {
    GameConfig::set("a", "1");
    GameConfig::set("a", "2");
    GameConfig::set("b", std::nullopt);
    EXPECT_EQ(GameConfig::get("a"), "2");
    EXPECT_EQ(GameConfig::get("b"), std::nullopt);
    EXPECT_EQ(GameConfig::values().count("b"), 1u);
    EXPECT_EQ(GameConfig::get("c"), std::nullopt);
    GameConfig::clear();
    EXPECT_EQ(GameConfig::get("a"), std::nullopt);
}

}  // namespace
}  // namespace host
