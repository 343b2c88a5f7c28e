#pragma once
#include <cstdint>
#include <string>

namespace host {

// The maker's notification service on the device: started once, then told
// how long to wait between its checks.
class VTNotification {
public:
    VTNotification() = delete;

    static constexpr const char* EXTENSION_ID = "com.vantorra.notifications";
    static constexpr const char* CONTEXT_TYPE = "VTNotification";

    static constexpr std::int32_t DELAY_NONE = 0;
    static constexpr std::int32_t DELAY_MINUTE = 60000;
    static constexpr std::int32_t DELAY_HOUR = 3600000;
    static constexpr std::int32_t DELAY_DAY = 86400000;

    static void initNotifications(const std::string& platform, const std::string& deviceId);
    // Remembered only when the extension is there.
    static void setCheckDelay(std::int32_t delay);
    // With force the check runs with no delay, and the remembered delay is set again after.
    static void checkNotifications(bool force = false);

    static std::int32_t checkDelay();
    // Forgets the context and the delay (tests).
    static void reset();
};

}  // namespace host
