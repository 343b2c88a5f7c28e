// The host's application descriptor and the value forms read from it.
#include "fuzz/FuzzSupport.h"
#include "host/vtgamewrapper/ALSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    // Settings sit behind static calls, so those of the last input are dropped first and each run
    // depends on its own bytes.
    host::ALSettings::reset();
    const std::string input = fuzz::text(data, size);
    // Fed the raw input too, so colour parsing is reached even by text that loadXML refuses.
    host::ALSettings::parseColor(input);
    if (!host::ALSettings::loadXML(input)) return 0;
    for (const char* key : {"ctx", "dbg", "gameDataServer", "stageScale", "bgColor", "winSize"}) {
        host::ALSettings::getSetting(key);
        host::ALSettings::isTrue(key);
        host::ALSettings::getNumber(key);
        host::ALSettings::getColor(key);
        host::ALSettings::getSubSetting(key, "a");
    }
    return 0;
}
