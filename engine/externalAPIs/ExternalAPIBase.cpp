/*
 * Provides neutral defaults that ignore their arguments: doAction() has no effect, and the other
 * methods here return fixed values, random() giving -1.
 */
#include "engine/externalAPIs/ExternalAPIBase.h"

namespace engine {

void ExternalAPIBase::doAction(const std::string&, const std::string&,
                               const std::vector<std::string>&) {}
double ExternalAPIBase::random() { return -1; }
std::string ExternalAPIBase::resolveUpdatePath(const std::string&) { return NO_PATH; }
std::string ExternalAPIBase::translateText(const std::string&) { return ""; }

}  // namespace engine
