/*
 * Parses the application descriptor into one process-wide State and answers every settings query
 * from it. loadXML fills the map from the description's text elements; getSetting looks a key up,
 * and the typed readers build on it to give flags, numbers, colors, positions or parts of a list.
 * Until a load succeeds the map is empty, so lookups find nothing and the typed readers fall back
 * to false, NaN, 0 or no value.
 */
#include "host/vtgamewrapper/ALSettings.h"

#include <cmath>
#include <cstring>
#include <pugixml.hpp>

#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/data/Xml.h"

namespace host {

namespace {

struct State {
    std::map<std::string, std::string> settings;
    std::string applicationId;
    std::string renderMode;
};

State& state() {
    static State s;
    return s;
}

// Names without their namespace prefix: the descriptor's elements live in
// the descriptor's namespace and the language attribute in the XML one.
std::string_view localName(const char* name) {
    std::string_view n(name);
    // "xml:lang" becomes "lang", while a name without a colon, such as "text", is returned whole.
    auto colon = n.rfind(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Looks at direct children only and returns the first match. Without one it returns a null node,
// which pugixml lets callers query and walk like an empty one, so lookups can be nested without
// checks, as for renderMode.
pugi::xml_node child(const pugi::xml_node& node, std::string_view name) {
    for (auto c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element && localName(c.name()) == name) return c;
    }
    return {};
}

std::string trim(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    std::size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

}  // namespace

bool ALSettings::loadXML(std::string_view descriptorText) {
    State& s = state();
    // Cleared before parsing, so a failed load leaves nothing of an earlier descriptor behind.
    s = State{};
    pugi::xml_document doc;
    if (!rt::Xml::parse(doc, descriptorText, "application descriptor")) return false;
    pugi::xml_node root = doc.document_element();
    s.applicationId = rt::Xml::text(child(root, "id"));
    s.renderMode = rt::Xml::text(child(child(root, "initialWindow"), "renderMode"));
    pugi::xml_node description = child(root, "description");
    for (auto t = description.first_child(); t; t = t.next_sibling()) {
        if (t.type() != pugi::node_element || localName(t.name()) != "text") continue;
        for (auto a = t.first_attribute(); a; a = a.next_attribute()) {
            if (localName(a.name()) == "lang") {
                // When two texts carry the same language code, the later one replaces the earlier.
                s.settings[a.value()] = trim(rt::Xml::text(t));
                break;
            }
        }
    }
    return true;
}

void ALSettings::reset() { state() = State{}; }

std::optional<std::string> ALSettings::getSetting(const std::string& key) {
    const auto& m = state().settings;
    auto it = m.find(key);
    if (it == m.end()) return std::nullopt;
    return it->second;
}

// The first piece with the name decides: in "a,1;b,2;b,3" the name b gives "2". A name that stands
// without a comma gives nothing, just as an absent name does.
std::optional<std::string> ALSettings::getSubSetting(const std::string& key,
                                                     const std::string& name) {
    auto value = getSetting(key);
    if (!value) return std::nullopt;
    for (const auto& [n, v] : splitPairs(*value, ';')) {
        if (n == name) return v;
    }
    return std::nullopt;
}

// Refers into the shared State, so a later loadXML or reset changes the text behind a reference
// that was kept.
const std::string& ALSettings::applicationId() { return state().applicationId; }
const std::string& ALSettings::renderMode() { return state().renderMode; }

bool ALSettings::isTrue(const std::string& key) {
    auto v = getSetting(key);
    return v && *v == "true";
}

double ALSettings::getNumber(const std::string& key) {
    auto v = getSetting(key);
    return v ? rt::parseNumber(*v) : std::nan("");
}

std::uint32_t ALSettings::parseColor(std::string_view text) {
    double n = rt::parseLeadingInt(text);
    if (std::isnan(n)) return 0;
    // Going through a signed 32-bit value keeps the bit pattern: -1 becomes 0xFFFFFFFF.
    return static_cast<std::uint32_t>(rt::toInt32(n));
}

std::uint32_t ALSettings::getColor(const std::string& key) {
    auto v = getSetting(key);
    return v ? parseColor(*v) : 0;
}

std::optional<std::pair<double, double>> ALSettings::getPosition(const std::string& key) {
    auto v = getSetting(key);
    if (!v) return std::nullopt;
    auto comma = v->find(',');
    // Without a comma the whole text is x and y is NaN: "12,34" gives (12, 34), "12" gives (12,
    // NaN).
    std::string x = v->substr(0, comma);
    std::string y = comma == std::string::npos ? std::string() : v->substr(comma + 1);
    return std::make_pair(rt::parseNumber(x), comma == std::string::npos ? std::nan("")
                                                                          : rt::parseNumber(y));
}

// Yields one pair per piece, empty pieces included, so an empty text gives a single pair with an
// empty name and no value. "a,1,x;b" split at ';' gives a with "1" and b without a value.
ALSettings::Pairs ALSettings::splitPairs(std::string_view text, char pairSeparator) {
    Pairs out;
    std::size_t from = 0;
    for (;;) {
        auto end = text.find(pairSeparator, from);
        std::string_view piece =
            text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
        auto first = piece.find(',');
        if (first == std::string_view::npos) {
            out.emplace_back(std::string(piece), std::nullopt);
        } else {
            auto second = piece.find(',', first + 1);
            // In "a,1,x" the commas stand at 1 and 3, so the value is 3 - 1 - 1 = 1 character
            // long; without a second comma it runs to the end of the piece.
            auto len = second == std::string_view::npos ? std::string_view::npos
                                                        : second - first - 1;
            out.emplace_back(std::string(piece.substr(0, first)),
                             std::string(piece.substr(first + 1, len)));
        }
        if (end == std::string_view::npos) return out;
        from = end + 1;
    }
}

}  // namespace host
