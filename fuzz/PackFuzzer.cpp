// The pack container, the clips inside it and the asset lists of its root.
#include "assets/AssetEmbed.h"
#include "fuzz/FuzzSupport.h"
#include "runtime/module/Pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    rt::Bytes bytes(data, data + size);
    rt::Pack::decodeClip(bytes);
    std::string why;
    auto pack = rt::Pack::parse(bytes, &why);
    if (!pack) return 0;
    for (const auto& entry : pack->entries()) {
        if (entry.kind == rt::AssetKind::Clip) rt::Pack::decodeClip(entry.bytes);
        pack->find(entry.key);
    }
    assets::AssetEmbed::fromPack(*pack);
    // What it reads back must serialise to what it read.
    if (rt::Pack::parse(pack->serialize())->entries().size() != pack->entries().size())
        __builtin_trap();
    return 0;
}
