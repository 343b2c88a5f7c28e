// The arithmetic of menu geometry ("x", "y", "width" ... attributes), with
// {name} substitution from the game variables.
#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/core/Utility.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    engine::Context::reset();
    engine::GameState::init();
    engine::GameState::setVar("w", 600);
    engine::GameState::setVar("half", "{w}/2");
    const std::string input = fuzz::text(data, size);
    engine::Utility::calculateValue(input);
    engine::Utility::resolveMathString(input);
    return 0;
}
