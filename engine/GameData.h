#pragma once
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The scene document: every scene's pictures and the order of the levels.
// Parsed once on first use from the application directory; a missing or
// malformed document gives a logged error and an empty document, so the
// play finds no scene and no level rather than failing.
class GameData {
public:
    static constexpr const char* DOCUMENT_FILE = "wispmeadow/scenes.xml";
    static constexpr const char* ROOT = "scenes";
    static constexpr const char* SCENE = "scene";
    static constexpr const char* LEVEL_ORDER = "levelOrder";
    static constexpr const char* LEVEL = "level";
    static constexpr const char* ITEM = "item";
    static constexpr const char* CUSTOM_LEVEL_INFORMATION = "customLevelInformation";

    static void setPath(const std::filesystem::path& path);
    static std::filesystem::path path();
    static bool loadText(std::string_view text, const std::string& sourceName);

    // The root element (empty when the document could not be read).
    static pugi::xml_node xml();
    static bool ok();
    // The file name that messages about the document give.
    static const std::string& name();

    static std::vector<pugi::xml_node> scenes();
    // The scene whose name equals the text; empty when none has it.
    static pugi::xml_node scene(const std::string& name);
    static bool hasScene(const std::string& name);
    // The first level row whose id, taken as a number, equals num.
    static pugi::xml_node level(double num);
    static int levelCount();
    // The first customLevelInformation row of the configuration document
    // whose name is the scene's; empty when there is none.
    static pugi::xml_node customLevelInformation(const std::string& sceneName);
    static bool hasCustomLevelInformation();

    // An attribute's text, or the fallback when the attribute is absent.
    static std::string attr(pugi::xml_node node, const char* name,
                            const std::string& fallback = "");
    static bool hasAttr(pugi::xml_node node, const char* name);
};

}  // namespace engine
