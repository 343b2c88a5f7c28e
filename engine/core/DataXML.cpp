#include "engine/core/DataXML.h"

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>
#include <vector>

#include "engine/Context.h"
#include "runtime/core/Log.h"

namespace engine {
namespace {

struct Document {
    pugi::xml_document doc;
    bool loaded = false;
    bool ok = false;
    std::string error;
    std::filesystem::path path;
    std::vector<std::tuple<std::string, std::string, std::string>> overrides;
};

Document& state() { return Context::current().slot<Document>(); }

std::filesystem::path moduleDir() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&moduleDir), &info) && info.dli_fname)
        return std::filesystem::path(info.dli_fname).parent_path();
    return std::filesystem::current_path();
}

int lineOf(std::string_view text, std::ptrdiff_t offset) {
    auto end = text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, std::ssize(text));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

void applyOverride(pugi::xml_node config, const std::string& element, const std::string& attribute,
                   const std::string& value) {
    if (!config) return;
    pugi::xml_node e = config.child(element.c_str());
    if (!e) e = config.append_child(element.c_str());
    pugi::xml_attribute a = e.attribute(attribute.c_str());
    if (!a) a = e.append_attribute(attribute.c_str());
    a.set_value(value.c_str());
}

bool parse(Document& d, std::string_view text, const std::string& source) {
    d.loaded = true;
    d.ok = false;
    d.doc.reset();
    pugi::xml_parse_result r = d.doc.load_buffer(text.data(), text.size());
    if (!r) {
        d.error = source + ":" + std::to_string(lineOf(text, r.offset)) + ": " + r.description();
        d.doc.reset();
    } else if (!d.doc.child(DataXML::ROOT)) {
        d.error = source + ":1: the root element is not " + std::string(DataXML::ROOT);
        d.doc.reset();
    } else {
        d.ok = true;
        d.error.clear();
        for (const auto& [e, a, v] : d.overrides) applyOverride(DataXML::config(), e, a, v);
        return true;
    }
    rt::logError("Configuration document " + d.error);
    return false;
}

void ensureLoaded() {
    Document& d = state();
    if (d.loaded) return;
    std::filesystem::path p = DataXML::path();
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        d.loaded = true;
        d.error = p.string() + ":0: cannot be read";
        rt::logError("Configuration document " + d.error);
        return;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    parse(d, buf.str(), p.string());
}

}  // namespace

void DataXML::setPath(const std::filesystem::path& path) {
    state().path = path;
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

const std::string& DataXML::error() {
    ensureLoaded();
    return state().error;
}

}  // namespace engine
