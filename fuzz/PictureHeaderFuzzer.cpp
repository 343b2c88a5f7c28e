// Picture bytes from packs and downloads: the header read before decoding,
// then the decoder for what the header lets through, at once and deferred.
#include <memory>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "runtime/display/BitmapData.h"

// SDL keeps its error text in a buffer made the first time an error is set:
// made here, it is not taken for a leak of the first input that fails.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    const std::uint8_t cut[] = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B,
                                0x08, 0x00, 0x01, 0x00, 0x01, 0x01};
    rt::BitmapData::decode(cut, sizeof cut, "start");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    std::uint32_t w = 0, h = 0;
    if (!rt::BitmapData::declaredSize(data, size, w, h)) return 0;
    // Small pictures only: the fuzzer's memory limit is not the subject here.
    if (std::uint64_t(w) * h > 1 << 20) return 0;
    rt::BitmapData::decode(data, size, "fuzz");
    // The same bytes as a pack's picture: its header read for size and
    // transparency, then decoded when first used.
    if (auto deferred = rt::BitmapData::deferred(
            std::make_shared<const std::vector<std::uint8_t>>(data, data + size), "fuzz"))
        (void)deferred->getPixel32(0, 0);
    return 0;
}
