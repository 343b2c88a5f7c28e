#pragma once
#include "host/amazoninsights/IInsightsService.h"

namespace host {

// The analytics family over the maker's analytics extension.
class AmazonInsightsService : public IInsightsService {
public:
    void init(const std::string& first, const std::string& second) override;
    void loadAB(const std::string& project) override;
    void event(const std::string& name) override;
    bool isABLoaded(const std::string& project) override;
    // No answer from the extension reads as the empty text.
    std::string getABVariable(const std::string& project, const std::string& name,
                              const std::string& fallback) override;
};

}  // namespace host
