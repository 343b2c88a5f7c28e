/*
 * Produces random doubles from named streams held in one process-wide table, each with its own
 * 64-bit state. A stream's seed is the master seed XORed with a hash of its name, so its draws
 * depend neither on creation order nor on draws from other streams. The master comes from the
 * clock until seedAll replaces it.
 */
#include "runtime/core/Random.h"

#include <chrono>

namespace rt {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t hashName(const std::string& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h;
}

struct Streams {
    std::uint64_t master =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::map<std::string, RandomStream> byName;
};

Streams& streams() {
    static Streams s;
    return s;
}

}  // namespace

double RandomStream::next() {
    if (!scripted_.empty()) {
        double v = scripted_.front();
        scripted_.pop_front();
        return v;
    }
    // Keeps the top 53 bits and scales by 2^-53, so the largest result is 1 - 2^-53, not 1.
    return static_cast<double>(splitmix(state_) >> 11) * (1.0 / 9007199254740992.0);
}

RandomStream& Random::stream(const std::string& name) {
    auto& s = streams();
    auto it = s.byName.find(name);
    if (it == s.byName.end())
        it = s.byName.emplace(name, RandomStream(s.master ^ hashName(name))).first;
    return it->second;
}

void Random::seedAll(std::uint64_t seed) {
    auto& s = streams();
    s.master = seed;
    // Reseeds in place, so references already handed out stay valid; queued script values are
    // dropped too.
    for (auto& [name, st] : s.byName) st.seed(seed ^ hashName(name));
}

}  // namespace rt
