#pragma once
#include <string>

namespace host {

// Usage events and A/B-test variations for the game.
class IInsightsService {
public:
    virtual ~IInsightsService() = default;
    // Without the service each of these has no effect.
    virtual void init(const std::string& first, const std::string& second) = 0;
    // Loads the project's variations unless they are loaded.
    virtual void loadAB(const std::string& project) = 0;
    virtual void event(const std::string& name) = 0;
    // Without the service: answers false.
    virtual bool isABLoaded(const std::string& project) = 0;
    // The variable's text. Without the service: answers `fallback`.
    virtual std::string getABVariable(const std::string& project, const std::string& name,
                                      const std::string& fallback) = 0;
};

}  // namespace host
