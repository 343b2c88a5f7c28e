/*
 * Checks how the XML helpers and the JSON reader and writer treat the values found in data files
 * and server replies. The XML tests read attributes and text from a parsed document, with defaults
 * and the script's number rules. The JSON tests go from text to Value and back, and bound how deep
 * a document may nest. Bad input has to come back as an empty result, with a log line naming the
 * source where the caller gave one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/data/Json.h"
#include "runtime/data/Xml.h"

namespace rt {
namespace {

TEST(XmlTest, ReadsChildrenAttributesTextAndNumbers) {
    pugi::xml_document doc;
    ASSERT_TRUE(Xml::parse(doc,
                           "<vtrGame><config fps='30' color='0xFF8800' bad='abc' empty='' "
                           "on='true' off='false' odd='TRUE'><name>wisp<b>meadow</b></name>"
                           "<note><![CDATA[a < b]]></note><n> 42 </n><ws> </ws></config>"
                           "<config fps='60'/></vtrGame>",
                           "test document"));
    auto config = Xml::firstChild(doc.child("vtrGame"), "config");
    ASSERT_TRUE(config);
    EXPECT_EQ(Xml::numberAttribute(config, "fps", 0), 30);  // the first of two
    EXPECT_FALSE(Xml::firstChild(config, "missing"));
    // The default stands in for an absent attribute only. One that is present but empty reads as
    // 0, and "0xFF8800" is read as hexadecimal.
    struct Case {
        const char* attr;
        double number;
        std::int32_t integer;
    } cases[] = {
        {"color", 0xFF8800, 0xFF8800}, {"empty", 0, 0}, {"missing", -1, -1},  // the default
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Xml::numberAttribute(config, c.attr, -1), c.number) << c.attr;
        EXPECT_EQ(Xml::intAttribute(config, c.attr, -1), c.integer) << c.attr;
    }
    // Text that is no number does not fall back to the default either: it is NaN as a number and 0
    // as an integer.
    EXPECT_TRUE(std::isnan(Xml::numberAttribute(config, "bad", 1)));
    EXPECT_EQ(Xml::intAttribute(config, "bad", 5), 0);
    EXPECT_EQ(Xml::attribute(config, "empty", "dflt"), "");
    EXPECT_EQ(Xml::attribute(config, "missing", "dflt"), "dflt");
    EXPECT_TRUE(Xml::flagAttribute(config, "on", false));
    EXPECT_FALSE(Xml::flagAttribute(config, "off", true));
    EXPECT_TRUE(Xml::flagAttribute(config, "odd", true));  // only exact "true"/"false" count
    // The text of nested elements is joined in document order: "wisp" from the name itself and
    // "meadow" from the element inside it.
    EXPECT_EQ(Xml::text(Xml::firstChild(config, "name")), "wispmeadow");
    EXPECT_EQ(Xml::text(Xml::firstChild(config, "note")), "a < b");
    EXPECT_EQ(Xml::number(Xml::firstChild(config, "n")), 42);
    // pugixml drops text made of white space alone unless it is asked to keep it, so this fails if
    // the parse options lose that.
    EXPECT_EQ(Xml::text(Xml::firstChild(config, "ws")), " ");
}

TEST(XmlTest, MalformedDocumentsAreReportedByName) {
    pugi::xml_document doc;
    LogCapture log;
    // The inner scene is not closed. The name given to parse() is what the log line carries;
    // load() takes it from the path.
    EXPECT_FALSE(Xml::parse(doc, "<scenes><scene></scenes>", "scenes.xml"));
    EXPECT_TRUE(log.contains("scenes.xml"));
    EXPECT_FALSE(Xml::load(doc, "/nonexistent/directLinks.xml"));
    EXPECT_TRUE(log.contains("directLinks.xml"));
}

TEST(JsonTest, ParsesIntoValuesWithScriptNumberRules) {
    auto v = Json::parse(
        R"({"error":"bad","n":5,"big":4294967296,"neg":-2147483648,"f":1.5,"whole":2.0,)"
        R"("list":[true,null,"x",[1]],"obj":{"k":"v"}})");
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isObject());
    const auto& o = v->object();
    EXPECT_EQ(o.at("error").text(), "bad");
    // A whole number that fits 32 bits becomes an int, down to -2147483648. 4294967296 does not
    // fit and becomes a number, and so does 2.0, because it is written with a fraction.
    EXPECT_TRUE(o.at("n").isInt());
    EXPECT_TRUE(o.at("big").isNumber());
    EXPECT_EQ(o.at("big").toNumber(), 4294967296.0);
    EXPECT_TRUE(o.at("neg").isInt());
    EXPECT_TRUE(o.at("f").isNumber());
    EXPECT_TRUE(o.at("whole").isNumber());
    const auto& list = o.at("list").list();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0].isFlag());
    EXPECT_TRUE(list[1].isNone());
    EXPECT_EQ(list[3].list()[0].toInt32(), 1);
    EXPECT_EQ(o.at("obj").object().at("k").text(), "v");

    // In turn: no text, an object left open, two values in a row, a member without a value, and a
    // byte that is not UTF-8.
    for (const char* bad : {"", "{", "true false", "{\"a\":}", "\"\xFF\""})
        EXPECT_FALSE(Json::parse(bad)) << bad;
}

// Wraps the inside text in depth pairs of open and close: "[", "]" and 2 give "[[1]]". It uses
// loops and reserves the full length first, so a depth of millions costs neither stack nor
// repeated copying.
std::string nested(const std::string& open, const std::string& close, std::size_t depth,
                   const std::string& inside = "1") {
    std::string text;
    text.reserve((open.size() + close.size()) * depth + inside.size());
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inside;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// A hostile server's reply nests without end: refused as malformed, naming
// where it came from, never read by recursion.
TEST(JsonTest, NestingIsBoundedWhileReading) {
    // The limit itself is allowed and one more is refused. The last case has 10,000 brackets, an
    // escaped quote and a brace inside a string: a depth counter that ignored strings, or ended
    // them at the escaped quote, would go wrong there.
    struct Case {
        const char* name;
        std::string text;
        bool readable;
    } cases[] = {
        {"lists 2,000,000 deep", nested("[", "]", 2'000'000, ""), false},
        {"objects 500,000 deep", nested("{\"a\":", "}", 500'000), false},
        {"unclosed lists 1,000,000 deep", std::string(1'000'000, '['), false},
        {"at the limit", nested("[", "]", Json::kMaxDepth), true},
        {"one past it", nested("{\"a\":", "}", Json::kMaxDepth + 1), false},
        {"brackets inside texts do not count",
         nested("[", "]", 3, "\"" + std::string(10'000, '[') + "\\\"{\""), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto v = Json::parse(c.text, "http://127.0.0.1/api/getGameData");
        EXPECT_EQ(v.has_value(), c.readable);
        // The message appears exactly when the text is refused, so a refusal for some other reason
        // would fail here too.
        EXPECT_EQ(log.contains("JSON from http://127.0.0.1/api/getGameData: nests deeper"),
                  !c.readable);
    }
    // A document built in memory is cut at the same depth.
    nlohmann::json deep = 1;
    // Each pass puts the previous value in a list of one, which ends as kMaxDepth + 10 lists
    // around the number 1.
    for (int i = 0; i < Json::kMaxDepth + 10; ++i) deep = nlohmann::json::array({deep});
    LogCapture log;
    Value v = Json::toValue(deep);
    int depth = 0;
    // Follows the first element down to the first value that is not a list, counting the lists on
    // the way. The cut must therefore leave a value in the innermost list, or the access to
    // element 0 would have nothing to read.
    for (const Value* at = &v; at->isList(); at = &at->list()[0]) ++depth;
    EXPECT_EQ(depth, Json::kMaxDepth);
    EXPECT_TRUE(log.contains("nests deeper"));
}

// A callback has no JSON form: as a member it is left out together with its key, as e is here, but
// in a list it becomes null so that later elements keep their positions. NaN and infinity become
// null, 2.0 is written as 2, and -0 as 0.
TEST(JsonTest, StringifiesWithScriptRules) {
    ValueMap m{
        {"a", Value(1)},
        {"b", Value(2.0)},
        {"c", Value(0.5)},
        {"d", Value(std::nan(""))},
        {"e", Value(Callback([](const ValueList&) { return Value(); }))},
        {"f", Value(ValueList{Value(), Value(Callback([](const ValueList&) { return Value(); })),
                              Value(HUGE_VAL)})},
        {"g", Value("q\"\n\xC3\xA9")},
        {"h", Value(-0.0)}};
    EXPECT_EQ(
        Json::stringify(Value(m)),
        "{\"a\":1,\"b\":2,\"c\":0.5,\"d\":null,\"f\":[null,null,null],\"g\":\"q\\\"\\n\xC3\xA9\","
        "\"h\":0}");
    // The invalid byte is replaced by U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Json::stringify(Value(std::string("\xFF"))), "\"\xEF\xBF\xBD\"");  // never throws
    auto back = Json::parse(Json::stringify(Value(m)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->object().at("c").toNumber(), 0.5);
}

}  // namespace
}  // namespace rt
