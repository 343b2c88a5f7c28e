#pragma once
#include <optional>
#include <string>
#include <vector>

namespace host {

// The device-tools extension, and the device id made with or without it.
class WrapperTools {
public:
    WrapperTools() = delete;

    static constexpr const char* EXTENSION_ID = "com.kestrum.wrappertools";
    static constexpr const char* CONTEXT_TYPE = "WrapperTools";
    // The generated raw id kept in the storage directory.
    static constexpr const char* UNIQUE_ID_FILE = ".uniqid";

    // CRC-32 and Adler-32 of the raw id, upper-case hex, "-" between: 17 characters.
    static std::string getDeviceID();
    static std::string deviceIdFromRaw(const std::string& rawId);

    static void logDebug(const std::string& tag, const std::string& message);
    static void launchNabiStore(const std::string& appId);
    static void showPocketChangeRewards();
    static void showPocketChangeShop();
    // Nothing without the extension. An error of the extension's call is
    // not caught here: the caller keeps its own list then.
    static std::optional<std::vector<std::string>> getInstalledPackageIDs();

    // Drops the context so the next call makes it again (tests).
    static void reset();

private:
    static std::string getUniqueID();
};

}  // namespace host
