#pragma once
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "runtime/ext/ExtensionContext.h"

namespace host {

namespace SettingKey {
// Base address of the Appebee store's notification service; empty or missing means none.
inline constexpr const char* APPEBEE_NOTIFICATION_SERVER = "appebeeNotificationServer";
}  // namespace SettingKey

// The distribution partner's install-referral extension: the store's
// referral, the device id and the package name, and the reports of the
// referral to the game-data server and the Appebee store.
class ReferralExtension {
public:
    ReferralExtension() = delete;

    static constexpr const char* EXTENSION_ID = "com.kpl.extensions.referral";
    static constexpr const char* CONTEXT_TYPE = "SampleExtension";

    static constexpr const char* DEVICE_ID_NONE = "x0000000-00000000";
    static constexpr const char* DEVICE_ID_FAILED = "x100000-00000000";
    static constexpr const char* PACKAGE_NONE = "unknown(1)";
    static constexpr const char* CALL_FAILED = "unknown(2)";
    static constexpr const char* DEFAULT_CONTEXT = "unknown";

    static constexpr const char* DESTINATION_KPL = "kpl";
    static constexpr const char* DESTINATION_APPEBEE = "appebee";
    static constexpr const char* KPL_PATH = "/api/logInstall";
    static constexpr const char* APPEBEE_PATH = "/web_services/google_play_notification.php";
    static constexpr const char* KPL_EXPECTED = "true";
    static constexpr const char* APPEBEE_TAG = "appebee";

    using Referral = std::map<std::string, std::string>;

    // Whether the extension is there (made on first use).
    static bool available();
    static std::string getReferralTag();
    // Nothing without the extension; {"transmitted": "false"} when the call fails.
    static std::optional<Referral> getReferral();
    static std::string getDeviceID();
    static std::string getPackageName();
    static void setLoggingEnabled(bool enabled);
    // Reports the referral to both destinations; nothing without the extension.
    static void run(const std::string& context = DEFAULT_CONTEXT);

    static void log(std::initializer_list<std::string> parts);
    static std::string getLog(int max = 100);

    // The Appebee service's base address; nothing (logged once) when unset.
    static std::optional<std::string> appebeeAddress();
    // Forgets the context, the log and the logged notices (tests).
    static void reset();
};

}  // namespace host
