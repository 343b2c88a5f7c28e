/*
 * Calls the reset of one service after another; a service with state of its own takes part only
 * through a line here.
 */
#include "runtime/os/Services.h"

#include "runtime/ext/ExtensionRegistry.h"
#include "runtime/files/Files.h"
#include "runtime/net/Http.h"
#include "runtime/os/Lifecycle.h"
#include "runtime/os/LinkOpener.h"
#include "runtime/os/NetworkInterfaces.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/store/LocalStore.h"
#include "runtime/web/PageBridge.h"
#include "runtime/web/WebView.h"

namespace rt {

void Services::reset() {
    LocalStore::closeAll();
    Http::cancelAll();
    SoundMixer::reset();
    ExtensionRegistry::clear();
    WebView::setFactory(nullptr);
    PageBridge::setPage(nullptr);
    Lifecycle::reset();
    // Openers already started stay recorded in LinkOpener, so a later reap() can still collect
    // them.
    LinkOpener::resetSettings();
    NetworkInterfaces::setSourceForTesting(nullptr);
    Files::setApplicationDirectory({});
    Files::setRenameForTesting(nullptr);
}

}  // namespace rt
