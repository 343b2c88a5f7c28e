#pragma once
#include <string>

#include "engine/StatsManager.h"
#include "runtime/net/Url.h"

namespace engine {

// The play-statistics client: plain GET reports to the tracking server
// that the configuration's `trackingServer` element names. With no
// address nothing is sent, and that is said once. The api key travels
// only in the request: logs name the address alone.
class StatsTrackingClient : public StatsManager::TrackingClient {
public:
    static constexpr const char* CONFIG_ELEMENT = "trackingServer";
    static constexpr const char* VIEW_PATH = "/view";
    static constexpr const char* METRIC_PATH = "/metric";
    static constexpr const char* WEB_PATH = "/web";

    // The address from the configuration document.
    static std::string configuredAddress();
    explicit StatsTrackingClient(std::string address = configuredAddress());

    void view(double gameNumber, const std::string& trackingId, const std::string& apiKey,
              const std::string& loaderAddress) override;
    void customMetric(const std::string& name, const std::string& group) override;
    // The web tracking of start-up, by its id.
    void webView(const std::string& id, const std::string& loaderAddress);

private:
    void send(const char* path, rt::QueryPairs pairs);

    std::string address_;
    double gameNumber_ = 0;
    std::string trackingId_;
    bool noAddressLogged_ = false;
};

}  // namespace engine
