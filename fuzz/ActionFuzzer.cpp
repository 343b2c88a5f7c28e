// The action grammar after {name} substitution: "name,arg,...;name2,...",
// with typed, optional and open-ended parameters and game variables that
// refer to one another.
#include "engine/Context.h"
#include "engine/GameState.h"
#include "engine/core/ActionManager.h"
#include "engine/core/Utility.h"
#include "fuzz/FuzzSupport.h"

using engine::ActionManager;
using engine::ActionParam;
using engine::ActionSignature;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    engine::Context::reset();
    engine::GameState::init();
    auto ignore = [](const rt::ValueList&) {};
    ActionManager::registerAction(
        "t", ActionSignature{{ActionParam::text(), ActionParam::number()}}, ignore);
    ActionManager::registerAction(
        "o",
        ActionSignature{
            {ActionParam::flag(), ActionParam::optionalText("d"), ActionParam::optionalNumber(1)}},
        ignore);
    ActionManager::registerAction("r", ActionSignature{{ActionParam::text()}, true}, ignore);
    // A handler that runs a further action string, as menus do.
    ActionManager::registerAction(
        "run", ActionSignature{{ActionParam::text()}},
        [](const rt::ValueList& a) { ActionManager::doAction(a[0].text()); });
    const std::string input = fuzz::text(data, size);
    engine::Utility::replaceText(input);
    ActionManager::doAction(input);
    return 0;
}
