#pragma once

namespace host {

// The device-side extensions start-up switches on.
class IDeviceExtensions {
public:
    virtual ~IDeviceExtensions() = default;
    // Turns the store extension's own log on. Without it: has no effect.
    virtual void enableStoreLogging() = 0;
};

}  // namespace host
