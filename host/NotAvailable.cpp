/*
 * Writes one trace line and returns, so the caller simply carries on.
 */
#include "host/NotAvailable.h"

#include <string>

#include "runtime/core/Log.h"

namespace host {

void notAvailable(const char* what) {
    rt::trace(std::string("host: ") + what + " not available; skipped");
}

}  // namespace host
