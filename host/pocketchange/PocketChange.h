#pragma once
#include <string>

namespace host {

// The bridge to the maker's reward-programme extension. Each call writes
// its trace; without the extension it does nothing.
class PocketChange {
public:
    PocketChange() = delete;

    static constexpr const char* EXTENSION_ID = "com.vantorra.pocketchange";
    static constexpr const char* CONTEXT_TYPE = "PocketChangeExtension";

    static void init(const std::string& appId);
    static void initInTestMode(const std::string& appId);
    static void showRewards();
    static void showShop();
    // Forgets the context (tests).
    static void reset();
};

}  // namespace host
