#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace host {

// The distribution partner's Appebee store extension; start-up only turns
// its logging on.
class AppebeeExtension {
public:
    AppebeeExtension() = delete;

    static constexpr const char* EXTENSION_ID = "com.kpl.extensions.appebee";
    static constexpr const char* CONTEXT_TYPE = "AppebeeExtension";

    static void setLoggingEnabled(bool enabled);
    static void showAd(const std::string& placement, std::int32_t count);
    static void log(std::initializer_list<std::string> parts);
    static std::string getLog(int max = 100);
    // Forgets the context and the log (tests).
    static void reset();
};

}  // namespace host
