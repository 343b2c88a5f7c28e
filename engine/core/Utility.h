#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Random.h"

namespace engine {

// {name} substitution, the arithmetic of menu geometry and the list shuffle.
class Utility {
public:
    // Bounds that stop a value which refers back to itself.
    static constexpr int MAX_REPLACE_PASSES = 1000;
    static constexpr std::size_t MAX_REPLACE_LENGTH = 1 << 16;

    static std::string replaceText(const std::string& text);
    static double calculateValue(const std::string& text);
    static double resolveMathString(const std::string& text);

    template <class T>
    static void shuffleKnuth(std::vector<T>& list) {
        for (std::size_t i = list.empty() ? 0 : list.size() - 1; i >= 1; --i) {
            auto j = static_cast<std::size_t>(rt::Random::play().next() * static_cast<double>(i));
            if (j >= i) j = i - 1;  // guards a draw of exactly 1.0 from a script
            std::swap(list[i], list[j]);
        }
    }
};

}  // namespace engine
