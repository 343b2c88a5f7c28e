/*
 * Gives default layer settings and answers game authentication, the layer and scores with a
 * notAvailable() notice.
 */
#pragma once
#include "host/NotAvailable.h"
#include "host/gamenetworks/IGrambleSdk.h"

namespace host {

class NullGrambleSdk : public IGrambleSdk {
public:
    LayerSettings layerSettings() override { return {}; }
    // Reading and applying settings raise no notice, unlike the other calls.
    void applyLayerSettings(const LayerSettings&) override {}
    void authenticateGame(const std::string&, const std::string&) override { notAvailable(WHAT); }
    void openLayer() override { notAvailable(WHAT); }
    void submitScore(const std::string&, std::int64_t) override { notAvailable(WHAT); }

private:
    static constexpr const char* WHAT = "Gramble";
};

}  // namespace host
