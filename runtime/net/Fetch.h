#pragma once
#include <functional>
#include <optional>
#include <string>

#include "runtime/module/Pack.h"

namespace rt {

// The bytes behind an address a document or a server gave: http(s)
// addresses go to the network (a 2xx answer only); a plain relative name is
// read from the application's folder; anything else (another scheme, an
// absolute name, "..") is refused. The answer always comes on a later turn.
class Fetch {
public:
    using Done = std::function<void(std::optional<Bytes> bytes, const std::string& why)>;
    // Bytes received of the total, while a network answer arrives.
    using Progress = std::function<void(double loaded, double total)>;

    static void get(const std::string& address, Done done, Progress onProgress = {});
    // Whether get() would try the address at all.
    static bool allowed(const std::string& address);
};

}  // namespace rt
