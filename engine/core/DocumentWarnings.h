#pragma once
#include <pugixml.hpp>
#include <string>

namespace engine {

// Faults of the game's documents (an item type that does not exist, a number
// that is not one), told once per load: the same text is not repeated, so a
// check that runs per frame or per level may report freely.
class DocumentWarnings {
public:
    // Logs "<document>: <where>: <what>" the first time.
    static void warn(const std::string& document, const std::string& where,
                     const std::string& what);
    // Where a menu item stands: its menu's id, its place and what names it;
    // menuId names the menu of an item copied out of its document.
    static std::string menuItem(const pugi::xml_node& item, const std::string& menuId = "");
    // Where a record of the scene document stands: its scene and its name.
    static std::string sceneItem(const pugi::xml_node& record);
    // The text read as a number into value, when it is a finite one.
    static bool finiteNumber(const std::string& text, double& value);
    // How many distinct warnings a load keeps track of; later ones are dropped.
    static constexpr std::size_t MAX_WARNINGS = 1000;
};

}  // namespace engine
