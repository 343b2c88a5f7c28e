#pragma once
#include "host/extensions/IDeviceExtensions.h"

namespace host {

// The device extensions over the partner's Appebee store extension.
class AppebeeDeviceExtensions : public IDeviceExtensions {
public:
    void enableStoreLogging() override;
};

}  // namespace host
