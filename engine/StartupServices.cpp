/*
 * Looks the callback set up in the current Context's slot, so callers under one Context share it.
 */
#include "engine/StartupServices.h"

#include "engine/Context.h"

namespace engine {

StartupServices& StartupServices::current() { return Context::current().slot<StartupServices>(); }

}  // namespace engine
