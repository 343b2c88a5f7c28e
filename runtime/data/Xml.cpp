/*
 * Loads XML through pugixml and reads text, numbers and flags from its nodes. There are two ways
 * in: parse and load log their own failures and keep some blank text, while parseDocument and
 * loadDocument use the library's default flags, check the root element and hand back an error with
 * file and line. Numbers go through the same script-style parser as Value, so they follow its
 * rules for blanks, hex and NaN.
 */
#include "runtime/data/Xml.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "runtime/core/Log.h"
#include "runtime/core/Value.h"

namespace rt {
namespace {

// Walks depth first, so text comes out in document order: "<p>a<b>b</b>c</p>" gives "abc".
// Comments and processing instructions add nothing.
void collectText(const pugi::xml_node& node, std::string& out) {
    for (const auto& child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            collectText(child, out);
    }
}

// The extra flag keeps white space that is an element's only content: "<s> </s>" holds one space,
// which the default flags would drop.
constexpr unsigned kParseFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;

}  // namespace

bool Xml::parse(pugi::xml_document& doc, std::string_view text, const std::string& what) {
    auto r = doc.load_buffer(text.data(), text.size(), kParseFlags, pugi::encoding_utf8);
    if (!r) {
        logError("XML document " + what + " is malformed at offset " + std::to_string(r.offset) +
                 ": " + r.description());
        return false;
    }
    return true;
}

bool Xml::load(pugi::xml_document& doc, const std::filesystem::path& file) {
    auto r = doc.load_file(file.c_str(), kParseFlags, pugi::encoding_utf8);
    if (!r) {
        logError("XML document " + file.string() + " could not be read (offset " +
                 std::to_string(r.offset) + "): " + r.description());
        return false;
    }
    return true;
}

bool Xml::parseDocument(pugi::xml_document& doc, std::string_view text, const std::string& source,
                        const char* root, std::string& error) {
    doc.reset();
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r) {
        auto end = text.begin() + std::clamp<std::ptrdiff_t>(r.offset, 0, std::ssize(text));
        int line = 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
        error = source + ":" + std::to_string(line) + ": " + r.description();
    } else if (!doc.child(root)) {
        error = source + ":1: the root element is not " + root;
    } else {
        error.clear();
        return true;
    }
    // Failure leaves an empty document, so a partly parsed tree doesn't reach the caller.
    doc.reset();
    return false;
}

bool Xml::loadDocument(pugi::xml_document& doc, const std::filesystem::path& file,
                       const char* root, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        doc.reset();
        error = file.string() + ":0: cannot be read";
        return false;
    }
    // The whole file is held in memory because parseDocument needs the text to turn an offset into
    // a line.
    std::ostringstream buf;
    buf << in.rdbuf();
    return parseDocument(doc, buf.str(), file.string(), root, error);
}

pugi::xml_node Xml::firstChild(const pugi::xml_node& node, const char* name) {
    return node.child(name);
}

bool Xml::hasAttribute(const pugi::xml_node& node, const char* name) {
    return static_cast<bool>(node.attribute(name));
}

std::string Xml::attribute(const pugi::xml_node& node, const char* name,
                           const std::string& fallback) {
    auto a = node.attribute(name);
    return a ? std::string(a.value()) : fallback;
}

double Xml::numberAttribute(const pugi::xml_node& node, const char* name, double fallback) {
    auto a = node.attribute(name);
    // The fallback covers only a missing attribute: an empty one gives 0 and an unreadable one
    // NaN.
    return a ? parseNumber(a.value()) : fallback;
}

std::int32_t Xml::intAttribute(const pugi::xml_node& node, const char* name,
                               std::int32_t fallback) {
    auto a = node.attribute(name);
    // Fractions are cut, so "12.9" gives 12, and unreadable text gives 0 because NaN converts to
    // 0.
    return a ? toInt32(parseNumber(a.value())) : fallback;
}

bool Xml::flagAttribute(const pugi::xml_node& node, const char* name, bool fallback) {
    auto a = node.attribute(name);
    if (!a) return fallback;
    std::string_view v = a.value();
    if (v == "true") return true;
    if (v == "false") return false;
    // Other spellings, such as "1" or "TRUE", count as if the attribute were absent.
    return fallback;
}

std::string Xml::text(const pugi::xml_node& node) {
    std::string out;
    collectText(node, out);
    return out;
}

// An element without text gives 0.
double Xml::number(const pugi::xml_node& node) { return parseNumber(text(node)); }

}  // namespace rt
