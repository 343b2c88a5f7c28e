#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/ext/ExtensionBridge.h"

namespace host {

class TinyPartnersManager;

// One offer of the cross-promotion programme, by its resource id; its
// texts come from the extension. Only the manager makes offers.
class TinyPartnersOffer {
public:
    static constexpr const char* NOT_DIRECTLY =
        "Error: Cannot instantiate the TinyPartnersOffer directly";

    // Throws std::logic_error NOT_DIRECTLY unless the manager is making it.
    TinyPartnersOffer(std::int32_t resourceId, rt::ExtensionBridge* bridge);

    std::int32_t getResourceId() const { return resourceId_; }
    // Each: the extension's text, nothing when it gives none.
    std::optional<std::string> getAppName() const;
    std::optional<std::string> getAppBundle() const;
    std::optional<std::string> getTitleText() const;
    std::optional<std::string> getOfferURL() const;
    std::optional<std::string> getBodyText() const;

private:
    std::optional<std::string> text(const char* call) const;

    std::int32_t resourceId_;
    rt::ExtensionBridge* bridge_;
};

}  // namespace host
