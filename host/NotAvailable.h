#pragma once

namespace host {

// The trace line of a Null partner asked to act: "host: <what> not available; skipped".
void notAvailable(const char* what);

}  // namespace host
