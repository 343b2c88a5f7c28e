#pragma once
#include <string>

namespace host {

// The maker's notification service on the device.
class INotificationService {
public:
    virtual ~INotificationService() = default;
    // Start-up's start: the service with its usual check delay first, then
    // `checkDelayMs` when that differs. Without the service: has no effect.
    virtual void startUp(const std::string& platformName, const std::string& deviceId,
                         double checkDelayMs) = 0;
    // The game's start, with its own check delay. Without the service: has no effect.
    virtual void init(const std::string& platformName, const std::string& deviceId,
                      double checkDelayMs) = 0;
    // A check, with no delay when forced. Without the service: has no effect.
    virtual void check(bool force) = 0;
};

}  // namespace host
