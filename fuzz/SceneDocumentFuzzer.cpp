// The scene document: scenes, the level order and their items.
#include "engine/Context.h"
#include "engine/GameData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    engine::Context::reset();
    if (!engine::GameData::loadText(fuzz::text(data, size), "scenes.xml")) return 0;
    for (auto scene : engine::GameData::scenes())
        engine::GameData::hasScene(scene.attribute("name").value());
    const int levels = engine::GameData::levelCount();
    // Indexes run from -1 up to the count itself, one step outside 0..count-1 at both ends: 3
    // levels give -1 to 3. The cap stops a long list at 63.
    for (int i = -1; i <= levels && i < 64; ++i) engine::GameData::level(i);
    return 0;
}
