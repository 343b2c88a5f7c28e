/*
 * Forwards the game's analytics calls to the static AmazonInsightsExtension and keeps no state of
 * its own, so instances share one bridge and one set of listeners.
 */
#include "host/amazoninsights/AmazonInsightsService.h"

#include "host/amazoninsights/AmazonInsightsExtension.h"

namespace host {

void AmazonInsightsService::init(const std::string& first, const std::string& second) {
    AmazonInsightsExtension::initialize(first, second);
}

void AmazonInsightsService::loadAB(const std::string& project) {
    // Asking first avoids a second load of a loaded project. An extension that gives no answer
    // counts as not loaded, so the load is then attempted.
    if (!AmazonInsightsExtension::isVariationLoaded(project))
        AmazonInsightsExtension::loadVariations(project);
}

void AmazonInsightsService::event(const std::string& name) {
    AmazonInsightsExtension::recordCustomEvent(name);
}

bool AmazonInsightsService::isABLoaded(const std::string& project) {
    return AmazonInsightsExtension::isVariationLoaded(project);
}

std::string AmazonInsightsService::getABVariable(const std::string& project,
                                                 const std::string& name,
                                                 const std::string& fallback) {
    return AmazonInsightsExtension::getVariationVariable(project, name, fallback).value_or("");
}

}  // namespace host
