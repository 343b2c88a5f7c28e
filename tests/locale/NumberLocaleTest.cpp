/*
 * Checks that numbers and names are read and written the same way when the process locale uses a
 * decimal comma. The fixture switches the whole process to such a locale, proves that the C
 * library now follows it, and puts the old one back afterwards. Under it the tests go through
 * number parsing and formatting, case conversion, JSON and a store saved to disk. On a machine
 * without a suitable locale they are skipped, not failed.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Utility.h"
#include "runtime/app/Script.h"
#include "runtime/core/Event.h"
#include "runtime/core/LocaleFree.h"
#include "runtime/core/Value.h"
#include "runtime/data/Json.h"
#include "runtime/files/Files.h"
#include "runtime/net/Url.h"
#include "runtime/store/LocalStore.h"

namespace {

// The process runs under a locale whose decimal mark is a comma, as it does
// once a toolkit's start-up calls setlocale(LC_ALL, "") for such a player;
// Turkish first, whose case rules also keep 'i' and 'I' apart from "I" and "i".
class NumberLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string at once, since the text setlocale returns may be overwritten by the
        // next call.
        saved_ = std::setlocale(LC_ALL, nullptr);
        // Systems spell the encoding as UTF-8 or utf8, so both are tried, and the first name the
        // system accepts is used.
        for (const char* name : {"tr_TR.UTF-8", "tr_TR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name)) {
                locale_ = name;
                break;
            }
        }
        if (locale_.empty())
            GTEST_SKIP() << "no comma-decimal locale (de_DE.UTF-8 or tr_TR.UTF-8) can be set on "
                            "this machine; scripts/setup.sh generates tr_TR.UTF-8";
        // The C library's own conversions have changed: the test means something.
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        ASSERT_EQ(std::string(buf), "0,5") << locale_;
        // strtod now stops at the point and returns the 0 before it; a parser built on it would
        // lose every fraction.
        ASSERT_EQ(std::strtod("0.5", nullptr), 0.0) << locale_;
        rt::Files::setApplicationId("locale-tests");
        rt::LocalStore::closeAll();
    }
    void TearDown() override {
        rt::LocalStore::closeAll();
        // Runs after a skip or a failure too, so the comma locale does not leak into later tests
        // of the process.
        std::setlocale(LC_ALL, saved_.c_str());
    }

    std::string saved_;
    std::string locale_;
};

TEST_F(NumberLocaleTest, TextsReadAndWriteWithAPoint) {
    struct Case {
        const char* text;
        double number;
        const char* shown;
    } cases[] = {
        {"0.5", 0.5, "0.5"},
        {" -2.75 ", -2.75, "-2.75"},
        {"1.5e3", 1500, "1500"},
        {"1e21", 1e21, "1e+21"},
        {"0.000001", 0.000001, "0.000001"},
        {"1.25e-7", 1.25e-7, "1.25e-7"},
        {"0x1A", 26, "26"},
    };
    // Each row is checked in both directions, through the plain functions and through Value. The
    // shown text need not be the text read: "1.5e3" comes back as 1500 and "0x1A" as 26. 0.000001
    // is still written out, while 1.25e-7 and 1e21 take an exponent.
    for (const auto& c : cases) {
        EXPECT_EQ(rt::parseNumber(c.text), c.number) << c.text;
        EXPECT_EQ(rt::Value(c.text).toNumber(), c.number) << c.text;
        EXPECT_EQ(rt::numberToText(c.number), c.shown) << c.text;
        EXPECT_EQ(rt::Value(c.number).toText(), c.shown) << c.text;
    }
    EXPECT_TRUE(std::isnan(rt::parseNumber("0,5"))) << "a comma is not a decimal mark";
    EXPECT_EQ(rt::parseLeadingFloat("2.5px"), 2.5);
    // Reading a leading number ends at the comma and keeps the 2, whereas parseNumber needs the
    // whole text to be a number and gives NaN.
    EXPECT_EQ(rt::parseLeadingFloat("2,5"), 2);
    EXPECT_EQ(rt::parseLeadingInt("12.9"), 12);
    EXPECT_EQ(rt::decimalFromText("0.25"), 0.25);
    EXPECT_EQ(rt::shortestText(0.1), "0.1");
    // The layout arithmetic of the documents.
    EXPECT_EQ(engine::Utility::resolveMathString("1.5+1.25"), 2.75);
    EXPECT_EQ(engine::Utility::resolveMathString("0.5*3"), 1.5);
}

TEST_F(NumberLocaleTest, NamesChangeCaseAsASCII) {
    if (!locale_.starts_with("tr_TR"))
        GTEST_SKIP() << locale_ << " maps 'i' to 'I' as ASCII does; tr_TR.UTF-8 does not";
    EXPECT_EQ(rt::asciiUpper("right"), "RIGHT");
    EXPECT_EQ(rt::asciiLower("MAILTO:Info"), "mailto:info");
    EXPECT_EQ(rt::Script::keyCode("right"), rt::Key::RIGHT);
    EXPECT_EQ(rt::Script::keyCode("i"), 'I');
    EXPECT_EQ(rt::Url::scheme("FILE:///x"), "file");
}

TEST_F(NumberLocaleTest, JsonRepliesAndRequestsKeepTheirPoint) {
    auto v = rt::Json::parse(R"({"rate":0.5,"list":[2.5e-3,-1.75]})");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->object().at("rate").toNumber(), 0.5);
    EXPECT_EQ(v->object().at("list").list()[0].toNumber(), 0.0025);
    EXPECT_EQ(v->object().at("list").list()[1].toNumber(), -1.75);
    // A decimal comma here would give [0,25,-3,5], which is still valid JSON but holds four
    // numbers instead of two.
    EXPECT_EQ(rt::Json::stringify(rt::Value(rt::ValueList{rt::Value(0.25), rt::Value(-3.5)})),
              "[0.25,-3.5]");
}

TEST_F(NumberLocaleTest, AStoreSavedAndReloadedKeepsItsNumbers) {
    {
        auto store = rt::LocalStore::open("numbers");
        store->set("fraction", rt::Value(0.1));
        store->set("score", rt::Value(1234.5));
        // The smallest positive double: any loss of digits on the way to the file or back would
        // turn it into 0 or another number.
        store->set("tiny", rt::Value(5e-324));
        store->set("text", rt::Value("0,5"));
        ASSERT_TRUE(store->flush());
        std::ifstream in(store->filePath());
        std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The file's own text is searched because a store that both wrote and read commas would
        // pass the round trip below.
        EXPECT_NE(file.find("1234.5"), std::string::npos) << file;
        EXPECT_EQ(file.find("1234,5"), std::string::npos) << file;
    }
    rt::LocalStore::closeAll();
    auto store = rt::LocalStore::open("numbers");
    EXPECT_EQ(store->get("fraction").toNumber(), 0.1);
    EXPECT_EQ(store->get("score").toNumber(), 1234.5);
    EXPECT_EQ(store->get("tiny").toNumber(), 5e-324);
    // Text that looks like a number with a comma has to stay text, unchanged.
    EXPECT_EQ(store->get("text").text(), "0,5");
    // Read under the "C" locale, the same file gives the same numbers.
    std::setlocale(LC_ALL, "C");
    rt::LocalStore::closeAll();
    auto again = rt::LocalStore::open("numbers");
    EXPECT_EQ(again->get("score").toNumber(), 1234.5);
}

}  // namespace
