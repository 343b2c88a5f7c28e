#pragma once
#include <memory>
#include <string>

namespace engine {

// Play statistics through a tracking client. The ids and the key are
// passed to the client only: they never go into a log.
class StatsManager {
public:
    static constexpr const char* ACTION_RECORD_STAT = "recordStat";
    static constexpr const char* DEFAULT_GROUP = "default";

    // The play-statistics service; ours (StatsTrackingClient) unless one is set.
    class TrackingClient {
    public:
        virtual ~TrackingClient() = default;
        virtual void view(double gameNumber, const std::string& trackingId,
                          const std::string& apiKey, const std::string& loaderAddress) = 0;
        virtual void customMetric(const std::string& name, const std::string& group) = 0;
    };

    // The one instance of this load: reads the ids from the document and
    // registers recordStat.
    static StatsManager& create(std::string loaderAddress = "");
    static StatsManager* REFERENCE();
    static void setClient(std::shared_ptr<TrackingClient> client);
    // customMetric on the instance, when there is one.
    static void record(const std::string& name, const std::string& group);
    // The configuration's web tracking, through our client.
    static void startWebTracking(const std::string& id);

    void startSession();
    void customMetric(const std::string& name, const std::string& group = DEFAULT_GROUP);
    bool enabled() const { return enabled_; }

    explicit StatsManager(std::string loaderAddress);

private:
    std::string loaderAddress_;
    bool enabled_ = false;
    double gameNumber_ = 0;
    std::string trackingId_;
    std::string apiKey_;
};

}  // namespace engine
