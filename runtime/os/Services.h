#pragma once

namespace rt {

// Puts every process-wide service back to its starting state: open stores
// dropped, requests cancelled, channels stopped and the sound backend and
// volume restored, extensions, web view factory and page removed, the
// lifecycle renewed, link settings and directory overrides restored. For
// tests and for a host that starts a module afresh; the loop is not touched.
class Services {
public:
    static void reset();
};

}  // namespace rt
