/*
 * Stands in for the marketing SDKs by passing the name of each requested start to notAvailable()
 * and dropping the keys.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/marketing/IMarketing.h"

namespace host {

class NullMarketing : public IMarketing {
public:
    void startInstallAttribution(const std::string&) override {
        notAvailable("install attribution");
    }
    void startGamesMarketing(const std::string&, const std::optional<std::string>&) override {
        notAvailable("games marketing");
    }
    void startUsageAnalytics(const std::string&) override { notAvailable("usage analytics"); }
    // Silent, since nothing was started that would need stopping.
    void stopUsageAnalytics() override {}
};

}  // namespace host
