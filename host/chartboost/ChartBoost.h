#pragma once
#include <optional>
#include <string>

namespace host {

// The maker's Chartboost extension. The context is made once, on first
// use; without the extension, or when a call fails, nothing happens.
class ChartBoost {
public:
    ChartBoost() = delete;

    static constexpr const char* EXTENSION_ID = "com.vantorra.chartboost";
    static constexpr const char* CONTEXT_TYPE = "ChartBoost";

    // "init" with the application's id and, when there is one, its signature.
    static void initialize(const std::string& appId,
                           const std::optional<std::string>& appSignature);
    // "showInterstitial", with the location as its one argument; none for "".
    static void showInterstitial(const std::string& location = "");
    static void showMoreApps();
    // Forgets the context (tests).
    static void reset();
};

}  // namespace host
