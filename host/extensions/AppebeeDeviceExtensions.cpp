/*
 * Turns the store logging request into a call on the static AppebeeExtension.
 */
#include "host/extensions/AppebeeDeviceExtensions.h"

#include "host/extensions/AppebeeExtension.h"

namespace host {

void AppebeeDeviceExtensions::enableStoreLogging() { AppebeeExtension::setLoggingEnabled(true); }

}  // namespace host
