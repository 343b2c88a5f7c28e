#pragma once
#include <memory>
#include <optional>

#include "host/crosspromotion/TinyPartnersOffer.h"
#include "runtime/ext/ExtensionBridge.h"

namespace host {

// The bridge to the cross-promotion programme's extension. Every call
// gives nothing when the extension is missing or fails.
class TinyPartnersManager {
public:
    static constexpr const char* EXTENSION_ID = "com.vantorra.tinypartners";
    static constexpr const char* CONTEXT_TYPE = "TinyPartnersExtension";

    // The single instance; making it starts the extension ("init").
    static TinyPartnersManager& shared();
    // Drops the instance and its context (tests).
    static void reset();
    // Whether an offer may be made now: only while the manager makes one.
    static bool canInitChildren();

    std::shared_ptr<TinyPartnersOffer> getOffer();
    std::optional<bool> offerShown(const TinyPartnersOffer& offer);
    std::optional<bool> runPromotion();

    TinyPartnersManager(const TinyPartnersManager&) = delete;
    TinyPartnersManager& operator=(const TinyPartnersManager&) = delete;

private:
    TinyPartnersManager();
    std::optional<bool> flagCall(const std::string& name, const rt::ValueList& args = {});

    rt::ExtensionBridge bridge_;
};

}  // namespace host
