#pragma once
#include <functional>
#include <optional>
#include <string>

#include "runtime/core/EventDispatcher.h"

namespace host {

// Usage events and A/B-test variations through the maker's analytics extension.
class AmazonInsightsExtension {
public:
    AmazonInsightsExtension() = delete;

    static constexpr const char* EXTENSION_ID = "com.vantorra.amazoninsights";
    static constexpr const char* CONTEXT_TYPE = "AmazonInsightsExtension";

    using StatusCallback = std::function<void(const std::string& code, const std::string& level)>;

    // After this, every status event of the extension reaches the status
    // callback and is sent again on the event handler.
    static void initialize(const std::string& first, const std::string& second);
    static void loadVariations(const std::string& project);
    // True only when the extension answers true.
    static bool isVariationLoaded(const std::string& project);
    // Nothing without the extension, without an answer or when the call fails.
    static std::optional<std::string> getVariationVariable(const std::string& project,
                                                           const std::string& name,
                                                           const std::string& fallback = "");
    static void recordCustomEvent(const std::string& name);

    static void setStatusCallback(StatusCallback callback);
    static rt::EventDispatcher& eventHandler();

    // Forgets the context, the callback and the event handler's listeners (tests).
    static void reset();
};

}  // namespace host
