/*
 * Declares a notification service that holds no state of its own; the current delay lives behind
 * VTNotification.
 */
#pragma once
#include "host/notifications/INotificationService.h"

namespace host {

// The notification family over the maker's extension, VTNotification.
class VTNotificationService : public INotificationService {
public:
    // Eight hours in milliseconds, 28800000, well within an int.
    static constexpr int CHECK_DELAY_MS = 8 * 3600000;

    void startUp(const std::string& platformName, const std::string& deviceId,
                 double checkDelayMs) override;
    void init(const std::string& platformName, const std::string& deviceId,
              double checkDelayMs) override;
    void check(bool force) override;
};

}  // namespace host
