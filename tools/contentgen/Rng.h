#pragma once
#include <cstdint>
#include <string_view>

namespace tools {

// Small seeded generator (splitmix64) with its own distributions, so the
// sequence is the same with every standard library.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    Rng(std::string_view label, uint64_t salt);
    uint64_t next();
    double unit();                       // [0, 1)
    double range(double lo, double hi);  // [lo, hi)
    int below(int n);                    // [0, n)
    bool chance(double p) { return unit() < p; }

private:
    uint64_t state_;
};

uint64_t hashText(std::string_view text);
// Integer lattice hash used by the value noise.
uint32_t hash3(int x, int y, uint32_t seed);

}  // namespace tools
