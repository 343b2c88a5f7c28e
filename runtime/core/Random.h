#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace rt {

// One seedable source with separate named streams, so effect draws (ghosts,
// particles) never disturb play draws (shuffles, selection). Tests script a
// stream with exact values.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 1) : state_(seed) {}
    double next();  // [0, 1)
    void seed(std::uint64_t s) {
        state_ = s;
        scripted_.clear();
    }
    void script(std::initializer_list<double> values) { scripted_.insert(scripted_.end(), values); }
    void clearScript() { scripted_.clear(); }

private:
    std::uint64_t state_;
    std::deque<double> scripted_;
};

class Random {
public:
    static RandomStream& stream(const std::string& name);
    // Looked up once: particles draw thousands of times a second, and a
    // stream, once made, stays where it is.
    static RandomStream& play() {
        static RandomStream& s = stream("play");
        return s;
    }
    static RandomStream& effects() {
        static RandomStream& s = stream("effects");
        return s;
    }
    // Reseeds every stream from one master seed (each stream mixes in its name).
    static void seedAll(std::uint64_t seed);
};

}  // namespace rt
