/*
 * Keeps the menus' lookup functions in a slot of the current Context and forwards each request to
 * the matching function. An unset function yields null, or an empty SharedElement, so callers must
 * test what they get.
 */
#include "engine/menu/MenuAssets.h"

#include "engine/Context.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"

namespace engine {
namespace {
struct AssetsSlot {
    MenuAssets::Source source;
};
MenuAssets::Source& source() { return Context::current().slot<AssetsSlot>().source; }
}  // namespace

// Replaces all three functions together; one left empty in the new source finds nothing.
void MenuAssets::setSource(Source s) { source() = std::move(s); }

std::shared_ptr<rt::BitmapData> MenuAssets::getBitmap(const std::string& key) {
    auto& s = source();
    return s.bitmap ? s.bitmap(key) : nullptr;
}

std::shared_ptr<rt::MovieClip> MenuAssets::getClip(const std::string& key) {
    auto& s = source();
    return s.clip ? s.clip(key) : nullptr;
}

SharedElement MenuAssets::getGameElement(const std::string& key) {
    auto& s = source();
    return s.gameElement ? s.gameElement(key) : SharedElement{};
}

}  // namespace engine
