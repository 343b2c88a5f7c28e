/*
 * Writes warnings about a document's content to the log and builds the texts that say where in the
 * document the trouble lies. Texts already given are remembered per Context, so checks that run
 * repeatedly do not flood the log.
 */
#include "engine/core/DocumentWarnings.h"

#include <cmath>
#include <set>

#include "engine/Context.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"

namespace engine {
namespace {

struct Told {
    std::set<std::string> texts;
};

std::string quoted(const char* text) { return std::string("\"") + text + "\""; }

}  // namespace

void DocumentWarnings::warn(const std::string& document, const std::string& where,
                            const std::string& what) {
    std::string text = document + ": " + where + ": " + what;
    auto& told = Context::current().slot<Told>().texts;
    // At the limit new texts are dropped too, not only repeated ones; insert gives false in second
    // for a text already told.
    if (told.size() >= MAX_WARNINGS || !told.insert(text).second) return;
    rt::logWarn(text);
}

std::string DocumentWarnings::menuItem(const pugi::xml_node& item, const std::string& menuId) {
    std::string where;
    pugi::xml_node menu = item.parent();
    // Under a menu element the place is counted from 1 over the preceding item siblings, so the
    // third is "item 3". An item elsewhere has no such place, and the caller's menuId names the
    // menu.
    if (std::string(menu.name()) == "menu") {
        int place = 1;
        for (pugi::xml_node n = item.previous_sibling("item"); n; n = n.previous_sibling("item"))
            ++place;
        where = "menu " + quoted(menu.attribute("id").value()) + ", item " + std::to_string(place);
    } else {
        where = "menu " + quoted(menuId.c_str()) + ", item";
    }
    for (const char* a : {"type", "id", "text"})
        if (pugi::xml_attribute attr = item.attribute(a))
            where += std::string(" ") + a + "=" + quoted(attr.value());
    return where;
}

std::string DocumentWarnings::sceneItem(const pugi::xml_node& record) {
    return "scene " + quoted(record.parent().attribute("name").value()) + ", item " +
           quoted(record.attribute("name").value());
}

// On text that gives NaN or infinity, value is left untouched, so a caller can preset its default.
bool DocumentWarnings::finiteNumber(const std::string& text, double& value) {
    double v = rt::parseNumber(text);
    if (!std::isfinite(v)) return false;
    value = v;
    return true;
}

}  // namespace engine
