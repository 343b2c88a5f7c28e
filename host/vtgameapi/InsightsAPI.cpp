/*
 * Passes analytics events and A/B-test queries to the host as single named calls through
 * VTGameAPI, keeping no copy of the answers.
 */
#include "host/vtgameapi/InsightsAPI.h"

#include "host/vtgameapi/VTGameAPI.h"

namespace vtgameapi {

void InsightsAPI::init(const std::string& a, const std::string& b) {
    VTGameAPI::apiCall(HOST_INIT, {a, b});
}

void InsightsAPI::loadAB(const std::string& project) {
    VTGameAPI::apiCall(HOST_LOAD_AB, {project});
}

void InsightsAPI::recordEvent(const std::string& name) { VTGameAPI::apiCall(HOST_EVENT, {name}); }

bool InsightsAPI::isABLoaded(const std::string& project) const {
    return VTGameAPI::flagCall(HOST_IS_AB_LOADED, {project});
}

// The fallback is sent along for the host to use; it is not applied here, so a reply that is not
// text still gives nullopt.
std::optional<std::string> InsightsAPI::getABVariable(const std::string& project,
                                                      const std::string& name,
                                                      const std::string& fallback) const {
    return VTGameAPI::textCall(HOST_GET_AB_VARIABLE, {project, name, fallback});
}

}  // namespace vtgameapi
