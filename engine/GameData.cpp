/*
 * Holds the scene document and answers look-ups of scenes and levels in it. The document is read
 * on the first query, through ensureLoaded, and kept in a Context slot; setPath makes the next
 * query read again, while loadText parses given text at once. Custom level information comes from
 * the separate DataXML document. Look-ups that find nothing return an empty node, which tests
 * false.
 */
#include "engine/GameData.h"

#include "engine/Context.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"
#include "runtime/core/Value.h"
#include "runtime/data/Xml.h"
#include "runtime/files/Files.h"

namespace engine {
namespace {

struct Document {
    pugi::xml_document doc;
    // Means a load was tried, not that it worked; ok tells the result.
    bool loaded = false;
    bool ok = false;
    std::filesystem::path path;
    std::string name;  // the document as its messages name it
};

Document& state() { return Context::current().slot<Document>(); }

// Both ways of loading end here. Setting loaded even on failure means a bad document is reported
// once and not parsed again at each query. The name keeps only the last path part: "data/a.xml"
// becomes "a.xml".
bool finish(Document& d, bool parsed, const std::string& error, const std::string& source) {
    d.name = std::filesystem::path(source).filename().string();
    d.loaded = true;
    d.ok = parsed;
    if (!parsed) rt::logError("Scene document " + error + ": no scene can be shown");
    return parsed;
}

bool parse(Document& d, std::string_view text, const std::string& source) {
    std::string error;
    return finish(d, rt::Xml::parseDocument(d.doc, text, source, GameData::ROOT, error), error,
                  source);
}

void ensureLoaded() {
    Document& d = state();
    if (d.loaded) return;
    std::string error;
    if (finish(d, rt::Xml::loadDocument(d.doc, GameData::path(), GameData::ROOT, error), error,
               GameData::path().string()))
        rt::trace("scene document " + d.name + " read");
}

}  // namespace

// An empty path brings back the default file in the application directory. Nodes handed out
// earlier belong to the old tree, so they must not be kept across a reload.
void GameData::setPath(const std::filesystem::path& path) {
    state().path = path;
    state().loaded = false;
}

std::filesystem::path GameData::path() {
    const Document& d = state();
    return d.path.empty() ? rt::Files::applicationDirectory() / DOCUMENT_FILE : d.path;
}

bool GameData::loadText(std::string_view text, const std::string& sourceName) {
    return parse(state(), text, sourceName);
}

pugi::xml_node GameData::xml() {
    ensureLoaded();
    return state().doc.child(ROOT);
}

const std::string& GameData::name() {
    ensureLoaded();
    return state().name;
}

bool GameData::ok() {
    ensureLoaded();
    return state().ok;
}

std::vector<pugi::xml_node> GameData::scenes() {
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node s : xml().children(SCENE)) out.push_back(s);
    return out;
}

// With duplicate names the first scene in document order wins.
pugi::xml_node GameData::scene(const std::string& name) {
    for (pugi::xml_node s : xml().children(SCENE))
        if (name == s.attribute("name").value()) return s;
    return {};
}

bool GameData::hasScene(const std::string& name) { return bool(scene(name)); }

// Ids are compared as numbers, not text, and a NaN argument matches no level.
pugi::xml_node GameData::level(double num) {
    for (pugi::xml_node l : xml().child(LEVEL_ORDER).children(LEVEL))
        if (rt::parseNumber(l.attribute("id").value()) == num) return l;
    return {};
}

int GameData::levelCount() {
    int n = 0;
    for ([[maybe_unused]] pugi::xml_node l : xml().child(LEVEL_ORDER).children(LEVEL)) ++n;
    return n;
}

bool GameData::hasCustomLevelInformation() {
    return bool(DataXML::xml().child(DataXML::ROOT).child(CUSTOM_LEVEL_INFORMATION));
}

pugi::xml_node GameData::customLevelInformation(const std::string& sceneName) {
    pugi::xml_node info = DataXML::xml().child(DataXML::ROOT).child(CUSTOM_LEVEL_INFORMATION);
    for (pugi::xml_node l : info.children(LEVEL))
        if (sceneName == l.attribute("name").value()) return l;
    return {};
}

// The fallback stands in only for a missing attribute; one that is present but empty gives an
// empty string.
std::string GameData::attr(pugi::xml_node node, const char* name, const std::string& fallback) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : fallback;
}

bool GameData::hasAttr(pugi::xml_node node, const char* name) { return bool(node.attribute(name)); }

}  // namespace engine
