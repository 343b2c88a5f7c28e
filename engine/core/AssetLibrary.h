#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "runtime/core/Value.h"
#include "runtime/module/Pack.h"

namespace rt {
class Bitmap;
class BitmapData;
class MovieClip;
class Sound;
}  // namespace rt

namespace engine {

class GameElement;

using AssetList = std::shared_ptr<rt::ValueList>;
// A bitmap's pixels, a picture object showing one, a clip (a play element
// is one), a sound, or a data list.
using Asset = std::variant<std::shared_ptr<rt::BitmapData>, std::shared_ptr<rt::Bitmap>,
                           std::shared_ptr<rt::MovieClip>, std::shared_ptr<rt::Sound>, AssetList>;

// The game's one registry of named assets. The first registration of a key
// wins and nothing is ever removed; getters hand out the stored object.
// Also loads asset packs, one after another, and runs the download queue.
class AssetLibrary {
public:
    static constexpr const char* ERROR_NOT_HERE = "ERROR NOT HERE:";
    static constexpr const char* ASSET_NAME = "Asset name:";
    static constexpr const char* ALREADY_EXIST =
        " already exist! We are ignoring this register command.";
    static constexpr const char* QUEUE = "Queue:";
    static constexpr const char* DONE_DOWNLOADING = "Done downloading!";
    static constexpr const char* DOWNLOAD = "Download:";
    static constexpr const char* DOWNLOAD_ASSET_ERROR = "Download asset error:";
    static constexpr const char* DOWNLOAD_COMPLETE = "Download complete, percent:";
    static constexpr const char* PACK_EXTENSION = ".pack";

    // The registry itself; the preloader's initialiser writes into it directly.
    static std::map<std::string, Asset>& _data();

    // Nothing when the key is free or holds another kind.
    static std::shared_ptr<rt::BitmapData> getBitmap(const std::string& key);
    static std::shared_ptr<rt::MovieClip> getClip(const std::string& key);
    static std::shared_ptr<rt::Sound> getSoundAsset(const std::string& key);
    static AssetList getDataArray(const std::string& key);
    static std::shared_ptr<GameElement> getGameElement(const std::string& key);

    // Each gives false (with the refusal trace) when the key is taken.
    static bool registerAsset(const std::string& key, Asset value);
    static bool registerBitmap(const std::string& key, std::shared_ptr<rt::BitmapData> bitmap);
    static bool registerClip(const std::string& key, std::shared_ptr<rt::MovieClip> clip);
    static bool registerSoundAsset(const std::string& key, std::shared_ptr<rt::Sound> sound);
    static bool registerSound(const std::string& key, std::shared_ptr<rt::Sound> sound);
    // Registering no list leaves the key free.
    static bool registerDataArray(const std::string& key, AssetList list);

    // A new instance of a packed asset: a picture object, a clip or a
    // sound; nothing (with a logged error naming the key and the pack file
    // it came from) when unreadable. Pictures are decoded when first used,
    // from the bytes given (kept, never copied); pictures of equal bytes,
    // in any pack, share them and their decoded pixels until written.
    static std::optional<Asset> makeInstance(const std::string& key, rt::AssetKind kind,
                                             std::shared_ptr<const rt::Bytes> bytes,
                                             const std::string& pack = "");
    // Decodes now the pictures a menu of the document names (its items'
    // pictures), so that its first frame does not wait for them.
    static void decodeMenuPictures(const std::string& menu);
    // By its kind: a picture object as its bitmap, a clip, a sound.
    static bool registerByKind(const std::string& key, const Asset& instance);

    // Told whether the pack's assets were registered; always on a later
    // turn. Requests made while a pack loads wait their turn.
    using PackLoaded = std::function<void(bool loaded)>;
    // file: the module name and PACK_EXTENSION, a plain name inside the
    // game's folder; any other is refused.
    static void loadAssetPack(const std::string& file, PackLoaded onLoaded);
    static bool isSafePackName(const std::string& file);
    static bool packLoading();

    static void downloadImage(const std::string& key, const std::string& url);
    static void downloadSound(const std::string& key, const std::string& url);
    // Progress of the whole queue, 0 to 1.
    static double externalAssetDownloadPercent();
    static void updateDownloadedPercent();
};

}  // namespace engine
