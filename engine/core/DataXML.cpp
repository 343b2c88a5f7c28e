/*
 * Holds one configuration document per Context and reads it on first use. The accessors for its
 * content and status go through ensureLoaded, while loadText parses a given text at once; both
 * paths end in finish, which checks for the config section, records the outcome and applies the
 * overrides. After a failure the document is not read again until setPath clears the loaded mark.
 */
#include "engine/core/DataXML.h"

#include <dlfcn.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/Context.h"
#include "runtime/core/Log.h"
#include "runtime/data/Xml.h"

namespace engine {
namespace {

struct Document {
    pugi::xml_document doc;
    // Means that a read was attempted, not that it worked; ok tells that.
    bool loaded = false;
    bool ok = false;
    std::string error;
    std::filesystem::path path;
    std::string name;  // the document as its messages name it
    // Kept after use and applied again, in order, to each document parsed later, so the last
    // override of an attribute wins.
    std::vector<std::tuple<std::string, std::string, std::string>> overrides;
};

Document& state() { return Context::current().slot<Document>(); }

// Asks the dynamic linker which binary holds this very function and takes its folder. The working
// directory serves when that gives no file name.
std::filesystem::path moduleDir() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleDir), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path();
    return std::filesystem::current_path();
}

// Creates the element or attribute when the document lacks it, so an override also works for
// settings the file leaves out.
void applyOverride(pugi::xml_node config, const std::string& element, const std::string& attribute,
                   const std::string& value) {
    if (!config) return;
    pugi::xml_node e = config.child(element.c_str());
    if (!e) e = config.append_child(element.c_str());
    pugi::xml_attribute a = e.attribute(attribute.c_str());
    if (!a) a = e.append_attribute(attribute.c_str());
    a.set_value(value.c_str());
}

bool finish(Document& d, bool parsed, const std::string& source) {
    d.name = std::filesystem::path(source).filename().string();
    // Without its config section the game has no name, size or loading rule.
    if (parsed && !d.doc.child(DataXML::ROOT).child(DataXML::CONFIG)) {
        d.error = source + ": the root element " + DataXML::ROOT + " has no " + DataXML::CONFIG +
                  " element";
        // Emptied so that callers do not see a parsed document that counts as failed.
        d.doc.reset();
        parsed = false;
    }
    // Must be set before the overrides are applied: config() calls ensureLoaded, which would
    // otherwise start reading again from inside this call.
    d.loaded = true;
    d.ok = parsed;
    if (!parsed) {
        rt::logError("Configuration document " + d.error);
        return false;
    }
    for (const auto& [e, a, v] : d.overrides) applyOverride(DataXML::config(), e, a, v);
    return true;
}

bool parse(Document& d, std::string_view text, const std::string& source) {
    return finish(d, rt::Xml::parseDocument(d.doc, text, source, DataXML::ROOT, d.error), source);
}

void ensureLoaded() {
    Document& d = state();
    if (d.loaded) return;
    if (finish(d, rt::Xml::loadDocument(d.doc, DataXML::path(), DataXML::ROOT, d.error),
               DataXML::path().string()))
        rt::trace("configuration document " + d.name + " read");
}

}  // namespace

void DataXML::setPath(const std::filesystem::path& path) {
    state().path = path;
    // Only marks the document as unread; the next access reads the new path and replaces the
    // content.
    state().loaded = false;
}

std::filesystem::path DataXML::path() {
    const Document& d = state();
    return d.path.empty() ? moduleDir() / DOCUMENT_FILE : d.path;
}

bool DataXML::loadText(std::string_view text, const std::string& sourceName) {
    return parse(state(), text, sourceName);
}

void DataXML::overrideConfig(const std::string& element, const std::string& attribute,
                             const std::string& value) {
    Document& d = state();
    d.overrides.emplace_back(element, attribute, value);
    // Before a successful parse the override just waits in the list, and finish applies it.
    if (d.loaded && d.ok) applyOverride(config(), element, attribute, value);
}

const pugi::xml_document& DataXML::xml() {
    ensureLoaded();
    return state().doc;
}

pugi::xml_node DataXML::config() { return xml().child(ROOT).child(CONFIG); }

pugi::xml_node DataXML::getConfig(const std::string& name) { return config().child(name.c_str()); }

bool DataXML::ok() {
    ensureLoaded();
    return state().ok;
}

const std::string& DataXML::name() {
    ensureLoaded();
    return state().name;
}

const std::string& DataXML::error() {
    ensureLoaded();
    return state().error;
}

}  // namespace engine
