#pragma once
#include <cstdint>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace rt {

// Small readers over pugixml, with numbers read the way game data expects
// (rt::parseNumber: "" is 0, "0x" hex, anything unreadable NaN).
class Xml {
public:
    // False and a logged error naming `what` and the offset on malformed text.
    static bool parse(pugi::xml_document& doc, std::string_view text, const std::string& what);
    static bool load(pugi::xml_document& doc, const std::filesystem::path& file);

    // A document that must have `root` as its root element, read with the
    // default flags. On failure the document is empty and `error` reads
    // "source:line: reason" (line 0 when the file cannot be read).
    static bool parseDocument(pugi::xml_document& doc, std::string_view text,
                              const std::string& source, const char* root, std::string& error);
    static bool loadDocument(pugi::xml_document& doc, const std::filesystem::path& file,
                             const char* root, std::string& error);

    // The first child element with that name; a null node when there is none.
    static pugi::xml_node firstChild(const pugi::xml_node& node, const char* name);
    static bool hasAttribute(const pugi::xml_node& node, const char* name);
    // The attribute's text, or the default when it is absent (an empty one stays "").
    static std::string attribute(const pugi::xml_node& node, const char* name,
                                 const std::string& fallback = "");
    static double numberAttribute(const pugi::xml_node& node, const char* name, double fallback);
    static std::int32_t intAttribute(const pugi::xml_node& node, const char* name,
                                     std::int32_t fallback);
    // Exactly "true" is true and "false" is false; anything else (or absence) the default.
    static bool flagAttribute(const pugi::xml_node& node, const char* name, bool fallback);

    // All text and CDATA inside the element, in document order.
    static std::string text(const pugi::xml_node& node);
    static double number(const pugi::xml_node& node);
};

}  // namespace rt
