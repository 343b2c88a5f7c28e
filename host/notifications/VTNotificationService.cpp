/*
 * Turns the service interface's calls into VTNotification calls, initialising before a delay is
 * set and narrowing delays from double to 32 bits.
 */
#include "host/notifications/VTNotificationService.h"

#include <cstdint>

#include "host/notifications/VTNotification.h"
#include "runtime/core/Value.h"

namespace host {

void VTNotificationService::startUp(const std::string& platformName, const std::string& deviceId,
                                    double checkDelayMs) {
    VTNotification::initNotifications(platformName, deviceId);
    VTNotification::setCheckDelay(CHECK_DELAY_MS);
    // Start-up passes a shorter delay in debug mode; the service still sees the usual one first.
    const std::int32_t delay = rt::Value(checkDelayMs).toInt32();
    // A start-up value of 60000 gives two calls, 28800000 and then 60000, while 28800000 itself
    // gives only the first.
    if (delay != CHECK_DELAY_MS) VTNotification::setCheckDelay(delay);
}

void VTNotificationService::init(const std::string& platformName, const std::string& deviceId,
                                 double checkDelayMs) {
    VTNotification::initNotifications(platformName, deviceId);
    VTNotification::setCheckDelay(rt::Value(checkDelayMs).toInt32());
}

void VTNotificationService::check(bool force) { VTNotification::checkNotifications(force); }

}  // namespace host
