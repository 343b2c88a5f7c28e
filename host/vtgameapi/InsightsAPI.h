#pragma once
#include <optional>
#include <string>

namespace vtgameapi {

// The store analytics and A/B-test service, through the host. Stateless:
// every operation is one direct call.
class InsightsAPI {
public:
    static constexpr const char* HOST_INIT = "insightsInit";
    static constexpr const char* HOST_LOAD_AB = "insightsLoadAB";
    static constexpr const char* HOST_EVENT = "insightsEvent";
    static constexpr const char* HOST_IS_AB_LOADED = "insightsIsABLoaded";
    static constexpr const char* HOST_GET_AB_VARIABLE = "insightsGetABVariable";

    void init(const std::string& a, const std::string& b);
    void loadAB(const std::string& project);
    void recordEvent(const std::string& name);
    bool isABLoaded(const std::string& project) const;
    std::optional<std::string> getABVariable(const std::string& project, const std::string& name,
                                             const std::string& fallback = "") const;
};

}  // namespace vtgameapi
