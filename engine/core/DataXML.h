#pragma once
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace engine {

// The game's configuration document (root vtrGame). Parsed once, from the
// file beside the module unless another source was given first. A missing
// or malformed document, or one without its config section, gives a logged
// error naming the file (and the line where there is one), and an empty
// document.
class DataXML {
public:
    static constexpr const char* DOCUMENT_FILE = "wispmeadow.xml";
    static constexpr const char* ROOT = "vtrGame";
    static constexpr const char* CONFIG = "config";

    // Where the document is read from on first use.
    static void setPath(const std::filesystem::path& path);
    static std::filesystem::path path();
    // Parses the text now; sourceName names it in errors.
    static bool loadText(std::string_view text, const std::string& sourceName);

    // A value to use in place of a config attribute, applied to the
    // document when it is parsed (or at once when it already is).
    static void overrideConfig(const std::string& element, const std::string& attribute,
                               const std::string& value);

    static const pugi::xml_document& xml();
    static pugi::xml_node config();
    static pugi::xml_node getConfig(const std::string& name);
    // True when the document was read and is well formed.
    static bool ok();
    static const std::string& error();
    // The file name that messages about the document give.
    static const std::string& name();
};

}  // namespace engine
