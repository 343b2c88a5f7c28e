/*
 * Puts two embedded pictures in place at once and, if the configuration asks for it, fetches an
 * XML list of further assets. The constructor does the first part and issues the fetch; a list
 * that arrives goes to listArrived, which sets game variables and then queues images and sounds.
 * After the fetch, a path that queues nothing calls updateDownloadedPercent, because no download
 * will follow to move the loading check on.
 */
#include "engine/playerUnique/InitPreloaderAssets.h"

#include <pugixml.hpp>

#include "assets/EmbeddedAssets.h"
#include "engine/GameState.h"
#include "engine/core/AssetDownload.h"
#include "engine/core/AssetLibrary.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"

namespace engine {

InitPreloaderAssets::InitPreloaderAssets() {
    const rt::Pack& embedded = assets::EmbeddedAssets::pack();
    for (const char* key :
         {assets::EmbeddedAssets::PRELOADER, assets::EmbeddedAssets::LOADING_BAR}) {
        const rt::PackEntry* entry = embedded.find(key);
        // A key absent from the pack and bytes that make no asset both end as an empty optional,
        // so one test below covers both.
        auto instance = entry
                            ? AssetLibrary::makeInstance(
                                  key, entry->kind, std::make_shared<const rt::Bytes>(entry->bytes))
                            : std::nullopt;
        if (!instance) {
            rt::logError(std::string("embedded picture missing: ") + key);
            continue;
        }
        // Straight into the registry, as picture objects.
        AssetLibrary::_data()[key] = *instance;
    }

    pugi::xml_node external = DataXML::getConfig(USE_EXTERNAL_ASSETS);
    // pugixml reads a missing attribute as empty text, so a node without a value leaves external
    // assets off, as a missing node does.
    if (!external || std::string(external.attribute("value").value()) != GameState::TRUE_TEXT)
        return;
    // Set before the fetch, so the progress reads 0 and not an unset variable while the list is on
    // its way.
    GameState::setVar("externalAssetDownloadPercent", rt::Value(0.0));
    GameState::setVar("gameUsesExternalAssets", rt::Value(true));
    const std::string xmlPath = external.attribute("xmlPath").value();
    // The callback holds a copy of the path and no pointer to this object, which may be gone when
    // the answer comes; listArrived is static and needs none.
    AssetDownload::fetch(xmlPath,
                         [xmlPath](std::optional<rt::Bytes> bytes, const std::string& why) {
                             if (!bytes) {
                                 rt::trace(FAILED_EXTERNAL_XML);
                                 rt::logWarn("external asset list " + xmlPath + ": " + why);
                                 // With nothing to download the loading check must still be able to
                                 // finish.
                                 AssetLibrary::updateDownloadedPercent();
                                 return;
                             }
                             listArrived(std::string(bytes->begin(), bytes->end()), xmlPath);
                         });
}

std::string InitPreloaderAssets::baseFolder() {
    if (!GameState::isSet("imageListLocation")) return "";
    std::string location = GameState::getText("imageListLocation");
    // The slash is kept: "lists/en/images.xml" gives "lists/en/", while "images.xml" gives an
    // empty folder and the sources are used as they stand.
    auto slash = location.rfind('/');
    return slash == std::string::npos ? "" : location.substr(0, slash + 1);
}

void InitPreloaderAssets::listArrived(const std::string& text, const std::string& source) {
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) {
        rt::trace(FAILED_EXTERNAL_XML);
        rt::logWarn("external asset list " + source + " is not XML");
        AssetLibrary::updateDownloadedPercent();
        return;
    }
    pugi::xml_node root = doc.document_element();
    // The variables must be set first, because baseFolder below reads imageListLocation, which one
    // of these rows may supply.
    for (pugi::xml_node row : root.children("gameVar"))
        GameState::setVarFromDocument(row.attribute("varName").value(),
                                      row.attribute("varValue").value());
    const std::string base = baseFolder();
    bool queued = false;
    // With the base "lists/en/" a source "cat.png" is fetched as "lists/en/cat.png".
    for (pugi::xml_node row : root.children("image")) {
        AssetLibrary::downloadImage(row.attribute("name").value(),
                                    base + row.attribute("source").value());
        queued = true;
    }
    for (pugi::xml_node row : root.children("sound")) {
        AssetLibrary::downloadSound(row.attribute("name").value(),
                                    base + row.attribute("source").value());
        queued = true;
    }
    // An empty list is a finished one.
    if (!queued) AssetLibrary::updateDownloadedPercent();
}

}  // namespace engine
