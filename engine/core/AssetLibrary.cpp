/*
 * Keeps named assets in one map and fills it from asset packs and from single downloads. Each of
 * the two has its own queue and handles one entry at a time; the end of an entry, in finishPack or
 * downloadFinished, starts the next. The register methods rely on store, which refuses a taken
 * key. Map and queues live in a LibraryState of the current Context. Download progress passes
 * through game variables, and the percentage of the whole queue is computed from one of them.
 */
#include "engine/core/AssetLibrary.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <optional>

#include "assets/AssetEmbed.h"
#include "engine/Context.h"
#include "engine/ExternalAPIManager.h"
#include "engine/GameState.h"
#include "engine/core/AssetDownloadPicture.h"
#include "engine/core/AssetDownloadSound.h"
#include "engine/core/DataXML.h"
#include "engine/core/GameElement.h"
#include "runtime/core/Event.h"
#include "runtime/core/Log.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/files/Files.h"
#include "runtime/module/PackLoader.h"
#include "runtime/sound/Sound.h"

namespace engine {
namespace {

struct PackRequest {
    std::string file;
    AssetLibrary::PackLoaded onLoaded;
};

struct LibraryState {
    std::map<std::string, Asset> data;

    std::deque<PackRequest> packQueue;
    // Set from the moment a request leaves the queue until finishPack. It can be set while loader
    // is null, when the path was refused and the failure is still to be told.
    std::optional<PackRequest> packCurrent;
    std::shared_ptr<rt::PackLoader> loader;

    std::deque<std::shared_ptr<AssetDownload>> remoteAssetQueue;
    std::shared_ptr<AssetDownload> running;
    bool downloading = false;
    // Downloads enqueued since the queue last ran empty, counting the finished and the running
    // one, not just those waiting.
    int queueLength = 0;
};

LibraryState& state() { return Context::current().slot<LibraryState>(); }

bool taken(const std::string& key) {
    auto& data = state().data;
    auto it = data.find(key);
    if (it == data.end()) return false;
    // A list slot registered with nothing counts as free.
    if (auto* list = std::get_if<AssetList>(&it->second)) return *list != nullptr;
    // Other kinds hold their key even when the stored pointer is null.
    return true;
}

// One map serves all kinds, so a sound cannot use a key that a clip holds. A refused value is
// dropped and the stored one stays.
bool store(const std::string& key, Asset value) {
    if (taken(key)) {
        rt::trace(std::string(AssetLibrary::ASSET_NAME) + key + AssetLibrary::ALREADY_EXIST);
        return false;
    }
    state().data[key] = std::move(value);
    return true;
}

// Null both for a missing key and for a key holding another kind; get_if tests the kind without
// throwing.
template <class T>
std::shared_ptr<T> find(const std::string& key) {
    auto& data = state().data;
    auto it = data.find(key);
    if (it == data.end()) return nullptr;
    if (auto* p = std::get_if<std::shared_ptr<T>>(&it->second)) return *p;
    return nullptr;
}

// --- packs ---

void startNextPack();

void finishPack(bool ok) {
    auto& s = state();
    // Without a current request there is nothing to end, so a repeated call does nothing.
    if (!s.packCurrent) return;
    if (s.loader) {
        // We may be inside the loader's own dispatch.
        rt::Loop::instance().keepUntilTurnEnd(s.loader);
        // With its listeners gone, a late event of this loader cannot end the pack that comes
        // next.
        s.loader->removeEventListeners(rt::EventType::COMPLETE);
        s.loader->removeEventListeners(rt::EventType::IO_ERROR);
        s.loader.reset();
    }
    // The request is moved out and cleared before the callback runs, so onLoaded may itself call
    // loadAssetPack. That call starts the oldest waiting request, and the startNextPack below then
    // finds a pack current and returns.
    PackRequest done = std::move(*s.packCurrent);
    s.packCurrent.reset();
    if (ok)
        rt::trace("asset pack " + done.file + " loaded");
    else
        rt::logError("asset pack " + done.file + " was not loaded");
    if (done.onLoaded) done.onLoaded(ok);
    startNextPack();
}

// Builds a clip from packed frames, all or nothing: one frame without pixels gives up the whole
// clip. Frames are named from 1 in messages, as in "door in town.pack frame 1".
std::shared_ptr<rt::MovieClip> makeClip(const std::string& what, const rt::Bytes& bytes) {
    auto clip = rt::Pack::decodeClip(bytes);
    if (!clip) return nullptr;
    std::vector<rt::MovieClipFrame> frames;
    for (auto& frame : clip->frames) {
        auto pixels =
            rt::BitmapData::deferred(std::make_shared<const rt::Bytes>(std::move(frame)),
                                     what + " frame " + std::to_string(frames.size() + 1));
        if (!pixels) return nullptr;
        rt::MovieClipFrame f;
        f.bitmap = std::move(pixels);
        frames.push_back(std::move(f));
    }
    auto mc = rt::MovieClip::create();
    mc->setFrames(std::move(frames));
    // A clip of a single frame has nothing to advance to and is left unstarted.
    if (mc->totalFrames() > 1) mc->play();
    return mc;
}

// Runs on the loader's COMPLETE event. Names and data are parallel arrays, so index i must mean
// the same asset in both.
void packLoaded() {
    auto& s = state();
    const rt::Pack* pack = s.loader && s.loader->pack() ? &*s.loader->pack() : nullptr;
    if (pack) {
        if (auto root = assets::AssetEmbed::fromPack(*pack)) {
            for (std::size_t i = 0; i < root->assetNameArray.size(); ++i) {
                const auto& type = root->assetDataArray[i];
                const auto& key = root->assetNameArray[i];
                // Data entries and entries without bytes are passed over silently; makeInstance
                // would log an error for missing bytes it cannot read.
                if (!type.bytes || type.kind == rt::AssetKind::Data) continue;
                if (auto instance =
                        AssetLibrary::makeInstance(key, type.kind, type.bytes, s.packCurrent->file))
                    AssetLibrary::registerByKind(key, *instance);
            }
        }
    }
    // Success means that a pack was read. An unreadable asset or a taken key inside it does not
    // turn the result false.
    finishPack(pack != nullptr);
}

// An updated copy named by the host: a name inside the application folder,
// or an absolute path inside the storage folder.
bool allowedUpdate(const std::string& path) {
    std::filesystem::path p(path);
    if (!p.is_absolute()) return rt::Files::isSafeName(path);
    std::filesystem::path base = rt::Files::storageDirectory();
    if (base.empty()) return false;
    // With the storage folder /data/store, the path /data/store/up/a.pack gives up/a.pack and is
    // accepted. /data/store/../x normalises to /data/x, gives ../x and is refused, as is the
    // folder itself, which gives ".".
    auto inside = p.lexically_normal().lexically_relative(base.lexically_normal());
    return !inside.empty() && inside != "." && *inside.begin() != "..";
}

// The folder of the packs is the game variable gameName, which the data can
// change: a name that would leave the application folder is refused.
std::optional<std::string> packPath(const std::string& file) {
    std::string game = GameState::getText("gameName");
    // Game name "town" and file "a.pack" give "town/a.pack". The joined name is checked, so a bad
    // game name is caught even when the file name passed isSafePackName.
    std::string shipped = game + "/" + file;
    if (game.empty() || !rt::Files::isSafeName(shipped)) {
        rt::logError("asset pack " + file + " refused: the game name \"" + game +
                     "\" names no folder inside the game's folder");
        return std::nullopt;
    }
    auto* apis = ExternalAPIManager::REFERENCE();
    std::string path = apis ? apis->resolveUpdatePath(shipped) : shipped;
    // The shipped name has passed its check above; a different path from the host needs its own. A
    // refused update is no failure: the shipped pack is loaded instead.
    if (path == shipped || allowedUpdate(path)) return path;
    rt::logError("asset pack " + file + ": the updated copy \"" + path +
                 "\" lies outside the game's and the storage folder; the game's own is read");
    return shipped;
}

// Called after each new request and after each finished one; it does nothing while a pack is
// current, which keeps the loads in order of request.
void startNextPack() {
    auto& s = state();
    if (s.packCurrent || s.packQueue.empty()) return;
    s.packCurrent = std::move(s.packQueue.front());
    s.packQueue.pop_front();
    std::optional<std::string> path = packPath(s.packCurrent->file);
    if (!path) {
        // Completions never run inside the request.
        rt::Loop::instance().later([] { finishPack(false); });
        return;
    }
    s.loader = rt::PackLoader::create();
    // Both listeners are attached before load begins, so neither outcome can be missed.
    s.loader->addEventListener(rt::EventType::COMPLETE, [](rt::Event&) { packLoaded(); });
    s.loader->addEventListener(rt::EventType::IO_ERROR, [](rt::Event&) { finishPack(false); });
    s.loader->load(*path);
}

// --- downloads ---

void checkQueue();

// Runs inside the download's own finish, for success and failure alike, so a failed download does
// not stop the queue.
void downloadFinished(AssetDownload& d) {
    if (d.error)
        rt::trace(std::string(AssetLibrary::DOWNLOAD_ASSET_ERROR) + " " + d.name + " (" + d.url +
                  ")");
    // Computed while the finished download still counts as the running one. With 4 counted, 1
    // waiting and its own share at 1, this gives (4 - 1 - 1 + 1) / 4 = 0.75.
    rt::trace(std::string(AssetLibrary::DOWNLOAD_COMPLETE) + " " +
              rt::numberToText(AssetLibrary::externalAssetDownloadPercent()));
    auto& s = state();
    if (s.running) rt::Loop::instance().keepUntilTurnEnd(s.running);
    s.running.reset();
    // Must be cleared before checkQueue, which otherwise returns at once and leaves the queue
    // standing.
    s.downloading = false;
    checkQueue();
}

void checkQueue() {
    auto& s = state();
    if (s.downloading) return;
    if (s.remoteAssetQueue.empty()) {
        // Zero makes externalAssetDownloadPercent give 1 for an empty queue, and the next batch
        // starts its count afresh.
        s.queueLength = 0;
        rt::trace(AssetLibrary::DONE_DOWNLOADING);
        GameState::setVar("downloadingAssets", rt::Value(false));
        AssetLibrary::updateDownloadedPercent();
        return;
    }
    s.downloading = true;
    s.running = s.remoteAssetQueue.front();
    s.remoteAssetQueue.pop_front();
    auto d = s.running;
    // Set before download() so that the end of the download has someone to tell; without it the
    // queue would not move on.
    d->onFinish = downloadFinished;
    d->download();
    rt::trace(std::string(AssetLibrary::DOWNLOAD) + " " + d->url);
    // Clears the value the previous download left. The answer comes on a later turn, so this reset
    // cannot overwrite the 1 set on success.
    GameState::setVar("assetDownloadPercent", rt::Value(0.0));
    GameState::setVar("downloadingAssets", rt::Value(true));
    AssetLibrary::updateDownloadedPercent();
}

void enqueue(std::shared_ptr<AssetDownload> d) {
    rt::trace(std::string(AssetLibrary::QUEUE) + " " + d->url);
    auto& s = state();
    // Counted before checkQueue, which may start this download at once and divide by the count.
    ++s.queueLength;
    s.remoteAssetQueue.push_back(std::move(d));
    checkQueue();
}

}  // namespace

std::optional<Asset> AssetLibrary::makeInstance(const std::string& key, rt::AssetKind kind,
                                                std::shared_ptr<const rt::Bytes> bytes,
                                                const std::string& pack) {
    const std::string what = pack.empty() ? key : key + " in " + pack;
    // Missing bytes become an empty block, so the dereferences below are valid and the decoders
    // decide what to make of it.
    if (!bytes) bytes = std::make_shared<const rt::Bytes>();
    switch (kind) {
        case rt::AssetKind::Bitmap:
            if (auto data = rt::BitmapData::deferred(bytes, what))
                return Asset(rt::Bitmap::create(data));
            break;
        case rt::AssetKind::Clip:
            if (auto clip = makeClip(what, *bytes)) return Asset(clip);
            break;
        case rt::AssetKind::Sound:
            if (auto sound = rt::Sound::fromBytes(*bytes, key)) return Asset(sound);
            break;
        // Returns without the error below: data entries are not unreadable, they just have no
        // instance. The other kinds break out to that error when they give nothing.
        case rt::AssetKind::Data:
            return std::nullopt;
    }
    rt::logError("asset " + what + " is unreadable; skipped");
    return std::nullopt;
}

void AssetLibrary::decodeMenuPictures(const std::string& menu) {
    // With menuAppend "alt_" and menu "main", the menu sought has the id "alt_main". If there is
    // none, the null node has no children and nothing is decoded.
    const std::string id = GameState::getText("menuAppend") + menu;
    pugi::xml_node found =
        DataXML::xml().child(DataXML::ROOT).find_child_by_attribute("menu", "id", id.c_str());
    const auto& data = state().data;
    auto decode = [](const std::shared_ptr<rt::BitmapData>& b) {
        if (b) b->decodeNow();
    };
    // Any value of any item may name a picture: its id, its source, a state's picture.
    std::function<void(const pugi::xml_node&)> visit = [&](const pugi::xml_node& node) {
        for (pugi::xml_attribute a : node.attributes()) {
            // Most attribute values need not be asset keys, so a miss is skipped without a trace;
            // getBitmap would report each one.
            auto it = data.find(a.value());
            if (it == data.end()) continue;
            if (auto* b = std::get_if<std::shared_ptr<rt::BitmapData>>(&it->second)) decode(*b);
            if (auto* p = std::get_if<std::shared_ptr<rt::Bitmap>>(&it->second); p && *p)
                decode((*p)->bitmapData());
            if (auto* c = std::get_if<std::shared_ptr<rt::MovieClip>>(&it->second); c && *c)
                for (const auto& frame : (*c)->frames()) decode(frame.bitmap);
        }
        for (pugi::xml_node child : node.children()) visit(child);
    };
    for (pugi::xml_node item : found.children()) visit(item);
}

// A picture object is stored as its pixels, not as the object. Bare pixels and data lists are not
// handled here and give false with nothing stored.
bool AssetLibrary::registerByKind(const std::string& key, const Asset& instance) {
    if (auto* picture = std::get_if<std::shared_ptr<rt::Bitmap>>(&instance))
        return *picture && registerBitmap(key, (*picture)->bitmapData());
    if (auto* clip = std::get_if<std::shared_ptr<rt::MovieClip>>(&instance))
        return registerClip(key, *clip);
    if (auto* sound = std::get_if<std::shared_ptr<rt::Sound>>(&instance))
        return registerSoundAsset(key, *sound);
    return false;
}

std::map<std::string, Asset>& AssetLibrary::_data() { return state().data; }

// Pixels are found whether the key holds them directly or through a picture object. Unlike the
// other getters, this one traces a miss.
std::shared_ptr<rt::BitmapData> AssetLibrary::getBitmap(const std::string& key) {
    if (auto b = find<rt::BitmapData>(key)) return b;
    if (auto picture = find<rt::Bitmap>(key)) return picture->bitmapData();
    rt::trace(std::string(ERROR_NOT_HERE) + key);
    return nullptr;
}

std::shared_ptr<rt::MovieClip> AssetLibrary::getClip(const std::string& key) {
    return find<rt::MovieClip>(key);
}

std::shared_ptr<rt::Sound> AssetLibrary::getSoundAsset(const std::string& key) {
    return find<rt::Sound>(key);
}

AssetList AssetLibrary::getDataArray(const std::string& key) { return find<rt::ValueList>(key); }

// Game elements are stored as clips; the cast gives null for a plain clip as well as for a missing
// key.
std::shared_ptr<GameElement> AssetLibrary::getGameElement(const std::string& key) {
    return std::dynamic_pointer_cast<GameElement>(find<rt::MovieClip>(key));
}

bool AssetLibrary::registerAsset(const std::string& key, Asset value) {
    return store(key, std::move(value));
}

bool AssetLibrary::registerBitmap(const std::string& key, std::shared_ptr<rt::BitmapData> bitmap) {
    return store(key, std::move(bitmap));
}

bool AssetLibrary::registerClip(const std::string& key, std::shared_ptr<rt::MovieClip> clip) {
    return store(key, std::move(clip));
}

bool AssetLibrary::registerSoundAsset(const std::string& key, std::shared_ptr<rt::Sound> sound) {
    return store(key, std::move(sound));
}

bool AssetLibrary::registerSound(const std::string& key, std::shared_ptr<rt::Sound> sound) {
    return store(key, std::move(sound));
}

bool AssetLibrary::registerDataArray(const std::string& key, AssetList list) {
    if (!list) {
        // Nothing is stored, so the key stays free; only a taken key is refused.
        if (taken(key)) {
            rt::trace(std::string(ASSET_NAME) + key + ALREADY_EXIST);
            return false;
        }
        return true;
    }
    return store(key, std::move(list));
}

bool AssetLibrary::isSafePackName(const std::string& file) {
    if (file.empty() || file == "." || file == "..") return false;
    // The cast matters where char is signed: bytes above 0x7F would be negative there and be
    // refused as control characters.
    for (char c : file)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    // Two dots are refused anywhere, so "a..b.pack" fails too.
    return file.find("..") == std::string::npos;
}

void AssetLibrary::loadAssetPack(const std::string& file, PackLoaded onLoaded) {
    if (!isSafePackName(file)) {
        rt::logError("asset pack name refused: '" + file + "'");
        // A refused name never enters the queue. Its callback is put off to a later turn, as for
        // any other request, and does not wait for packs still loading.
        rt::Loop::instance().later([onLoaded = std::move(onLoaded)] {
            if (onLoaded) onLoaded(false);
        });
        return;
    }
    state().packQueue.push_back({file, std::move(onLoaded)});
    startNextPack();
}

// Already false when a finished pack's onLoaded begins, since finishPack clears the request first.
bool AssetLibrary::packLoading() { return state().packCurrent.has_value(); }

void AssetLibrary::downloadImage(const std::string& key, const std::string& url) {
    enqueue(std::make_shared<AssetDownloadPicture>(key, url));
}

void AssetLibrary::downloadSound(const std::string& key, const std::string& url) {
    enqueue(std::make_shared<AssetDownloadSound>(key, url));
}

double AssetLibrary::externalAssetDownloadPercent() {
    const auto& s = state();
    if (s.queueLength == 0) return 1;
    double own = GameState::getNumber("assetDownloadPercent");
    if (std::isnan(own)) own = 0;
    const double pending = static_cast<double>(s.remoteAssetQueue.size());
    // The finished downloads plus the running one's share, over the count. With 4 counted, 1
    // waiting and the running one at 0.5: (4 - 1 - 1 + 0.5) / 4 = 0.625.
    return (s.queueLength - pending - 1 + own) / s.queueLength;
}

void AssetLibrary::updateDownloadedPercent() {
    GameState::setVar("externalAssetDownloadPercent", rt::Value(externalAssetDownloadPercent()));
}

}  // namespace engine
