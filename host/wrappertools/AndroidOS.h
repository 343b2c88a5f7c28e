#pragma once
#include <string>

namespace host {

// The maker's Android extension; without it every call does nothing.
class AndroidOS {
public:
    AndroidOS() = delete;

    static constexpr const char* EXTENSION_ID = "com.vantorra.android";
    static constexpr const char* CONTEXT_TYPE = "OSExtension";

    // Hands the address to the system to view.
    static void launchViewIntent(const std::string& url);

    // Drops the context so the next call makes it again (tests).
    static void reset();
};

}  // namespace host
