/*
 * Fetches a sound, with a random query added to network addresses, then builds it from the bytes
 * and registers it under the download's name.
 */
#include "engine/core/AssetDownloadSound.h"

#include <random>

#include "engine/GameState.h"
#include "engine/core/AssetLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/sound/Sound.h"

namespace engine {
namespace {

// Only a cache breaker: kept off the game's scripted random streams.
double cacheBreaker() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937 gen{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(gen);
}

}  // namespace

void AssetDownloadSound::download() {
    std::weak_ptr<AssetDownload> weak = shared_from_this();
    // A fresh address each time for network fetches; a file name stays as it is.
    std::string address = url;
    // The test is for a prefix at position 0, so a relative name gets no query, which would
    // otherwise become part of the file name.
    if (address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0)
        address += "?" + rt::numberToText(cacheBreaker());
    fetch(
        address,
        [weak](std::optional<rt::Bytes> bytes, const std::string& why) {
            auto self = std::static_pointer_cast<AssetDownloadSound>(weak.lock());
            if (!self) return;
            std::shared_ptr<rt::Sound> sound;
            // Moving the bytes out leaves the optional engaged, so the warning below can still
            // tell undecodable bytes from a failed fetch.
            if (bytes) sound = rt::Sound::fromBytes(std::move(*bytes), self->name);
            if (!sound) {
                rt::logWarn("sound download " + self->url +
                            " failed: " + (bytes ? std::string("not a sound") : why));
                self->finish(false);
                return;
            }
            // Set before finish, whose callback reads it for the queue's percentage.
            GameState::setVar("assetDownloadPercent", rt::Value(1.0));
            self->complete = true;
            AssetLibrary::registerAsset(self->name, sound);
            self->finish(true);
        },
        progressReports());
}

}  // namespace engine
