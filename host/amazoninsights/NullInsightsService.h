/*
 * Answers the analytics interface when there is no service: actions report notAvailable, while the
 * two questions return fixed answers quietly.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/amazoninsights/IInsightsService.h"

namespace host {

class NullInsightsService : public IInsightsService {
public:
    void init(const std::string&, const std::string&) override { notAvailable(WHAT); }
    void loadAB(const std::string&) override { notAvailable(WHAT); }
    void event(const std::string&) override { notAvailable(WHAT); }
    bool isABLoaded(const std::string&) override { return false; }
    std::string getABVariable(const std::string&, const std::string&,
                              const std::string& fallback) override {
        // Returning the caller's own default lets the game carry on with its standard variant,
        // such as "blue" for a fallback of "blue".
        return fallback;
    }

private:
    static constexpr const char* WHAT = "analytics";
};

}  // namespace host
