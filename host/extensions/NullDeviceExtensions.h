/*
 * Answers the store logging request with a notAvailable() notice and does nothing else.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/extensions/IDeviceExtensions.h"

namespace host {

class NullDeviceExtensions : public IDeviceExtensions {
public:
    void enableStoreLogging() override { notAvailable("Appebee logging"); }
};

}  // namespace host
