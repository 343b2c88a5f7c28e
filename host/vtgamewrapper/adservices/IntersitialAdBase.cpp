/*
 * Ties a provider to IntersitialAdManager, adding it to the manager's list after set-up and
 * reporting its failures there so that another provider can be asked.
 */
#include "host/vtgamewrapper/adservices/IntersitialAdBase.h"

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/adservices/IntersitialAdManager.h"

namespace host {

void IntersitialAdBase::registerWithManager() {
    // Needs a shared_ptr owner already in place, so this cannot run from a constructor; make()
    // calls it afterwards.
    IntersitialAdManager::includeAdProvider(shared_from_this());
    VTGameWrapper::textDebug("Created Ad Provider:" + networkName_);
}

void IntersitialAdBase::showAd(const std::string& location) {
    VTGameWrapper::textDebug("Showing ad in location:" + location +
                             " using provider:" + networkName_);
}

void IntersitialAdBase::failed() { IntersitialAdManager::showBackupAd(this); }

}  // namespace host
