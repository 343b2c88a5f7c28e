/*
 * Checks the lookups over the scene document and the custom level rows. Scene data is given either
 * as text or as a file that is read on first use, and a failed load must leave lookups empty.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "EngineFixture.h"
#include "engine/GameData.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"

using engine::GameData;

namespace {

// Built to trip a lookup by position: ids are out of order, 2 is absent, and "3" and "3.0" are the
// same number on two rows.
const char* kScenes = R"(<scenes>
  <scene name="0"><item name="Back" type="background"/><item name="Violin" type="always"/></scene>
  <scene name="Old Cellar"><item name="Lamp" type="normal"/></scene>
  <levelOrder>
    <level id="1" name="Old Cellar"/>
    <level id="3" name="0" useBonus="false"/>
    <level id="0" name="0"/>
    <level id="3.0" name="Old Cellar"/>
  </levelOrder>
</scenes>)";

class GameDataTest : public enginetest::EngineFixture {};

TEST_F(GameDataTest, LevelRowsAreFoundByIdWhereverTheyStand) {
    ASSERT_TRUE(GameData::loadText(kScenes, "scenes.xml"));
    struct Case {
        double id;
        const char* scene;  // null: no row
    } cases[] = {{0, "0"}, {1, "Old Cellar"}, {3, "0"}, {2, nullptr}, {-1, nullptr}};
    // Ids are compared as numbers and the first match wins, so 3 finds the row for scene "0" and
    // not the later "3.0" row. Both still count towards the four levels.
    for (const auto& c : cases) {
        pugi::xml_node row = GameData::level(c.id);
        if (!c.scene) {
            EXPECT_FALSE(row) << c.id;
            continue;
        }
        ASSERT_TRUE(row) << c.id;
        EXPECT_STREQ(row.attribute("name").value(), c.scene) << c.id;
    }
    EXPECT_EQ(GameData::levelCount(), 4);
    EXPECT_EQ(GameData::scenes().size(), 2u);
    EXPECT_TRUE(GameData::hasScene("Old Cellar"));
    // Scene names must match exactly, including case.
    EXPECT_FALSE(GameData::hasScene("old cellar"));
    EXPECT_FALSE(GameData::hasScene("../0"));
    EXPECT_STREQ(GameData::scene("0").child("item").next_sibling().attribute("name").value(),
                 "Violin");
}

TEST_F(GameDataTest, MissingOrBadDocumentIsLoggedAndEmpty) {
    struct Case {
        const char* text;  // null: the file is missing
        const char* fragment;
    } cases[] = {
        {nullptr, "cannot be read"},
        {"<scenes><scene name=\"0\">", "Scene document"},
        {"<levels/>", "root element is not scenes"},
    };
    for (const auto& c : cases) {
        // Forgets the previous case's document, so that ok() below reads the file again, inside
        // the log capture.
        engine::Context::reset();
        auto dir = dataDir_ / "app";
        std::filesystem::create_directories(dir / "wispmeadow");
        // Removes the last case's file, which the case with no text relies on.
        std::filesystem::remove(dir / GameData::DOCUMENT_FILE);
        if (c.text) std::ofstream(dir / GameData::DOCUMENT_FILE) << c.text;
        rt::Files::setApplicationDirectory(dir);
        rt::LogCapture log;
        EXPECT_FALSE(GameData::ok());
        EXPECT_TRUE(log.contains(c.fragment)) << (c.text ? c.text : "missing");
        EXPECT_EQ(GameData::levelCount(), 0);
        EXPECT_FALSE(GameData::level(0));
        // The truncated document does name scene "0", so this shows that nothing is kept from a
        // failed parse.
        EXPECT_FALSE(GameData::scene("0"));
        rt::Files::setApplicationDirectory({});
    }
}

TEST_F(GameDataTest, CustomLevelInformationRowsByScene) {
    engine::DataXML::loadText(R"(<vtrGame><config><gameName name="wispmeadow"/></config>
      <customLevelInformation>
        <level name="0" sceneText="introText"/>
        <level name="0" sceneText="second"/>
        <level name="2" musicAudio="music2"/>
      </customLevelInformation></vtrGame>)",
                              "test.xml");
    EXPECT_TRUE(GameData::hasCustomLevelInformation());
    // Two rows share the name "0"; the first one is returned. A name without a row, such as "1",
    // gives an empty node.
    EXPECT_STREQ(GameData::customLevelInformation("0").attribute("sceneText").value(), "introText");
    EXPECT_STREQ(GameData::customLevelInformation("2").attribute("musicAudio").value(), "music2");
    EXPECT_FALSE(GameData::customLevelInformation("1"));
}

}  // namespace
