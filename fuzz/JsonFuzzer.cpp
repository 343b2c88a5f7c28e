// Replies of the game-data and coins servers: JSON to values and back.
#include "fuzz/FuzzSupport.h"
#include "runtime/data/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    auto value = rt::Json::parse(fuzz::text(data, size), "fuzz");
    if (!value) return 0;
    // What is written reads again.
    if (!rt::Json::parse(rt::Json::stringify(*value))) __builtin_trap();
    return 0;
}
