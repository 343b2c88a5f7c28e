// The configuration document, read and then asked what start-up asks.
#include "engine/Context.h"
#include "engine/core/DataXML.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    engine::Context::reset();
    if (!engine::DataXML::loadText(fuzz::text(data, size), "fuzz.xml")) return 0;
    for (const char* name : {"gameName", "gameSize", "playTracking", "mouseEmulation", "overlayMenu"})
        engine::DataXML::getConfig(name).attribute("name").value();
    engine::DataXML::overrideConfig("gameName", "name", "x");
    return 0;
}
