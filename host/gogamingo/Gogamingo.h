#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/EventDispatcher.h"
#include "runtime/display/Stage.h"
#include "runtime/ext/ExtensionBridge.h"
#include "runtime/web/WebView.h"

namespace host {

// The bridge to the maker's games-network extension and its claim-score
// page. Without the extension every call gives nothing.
class Gogamingo {
public:
    static constexpr const char* EXTENSION_ID = "com.vantorra.gogamingo";
    static constexpr const char* CONTEXT_TYPE = "GogamingoExtension";
    static constexpr const char* RETURN_PATH = "/go/returnToGame";
    static constexpr const char* EXPIRED_PATH = "/go/sessionExpired";
    static constexpr std::int32_t SESSION_FIRST = 5000;
    static constexpr std::int32_t SESSION_SECOND = 10000;

    static Gogamingo& getInstance();
    // Drops the instance: the context and any open page (tests).
    static void reset();

    std::optional<bool> createSession(const std::string& gameId, std::int32_t first = SESSION_FIRST,
                                      std::int32_t second = SESSION_SECOND);
    void checkin(std::int32_t level, std::int32_t second, double score);
    void claimScore();
    std::optional<std::string> claimScoreURL();
    // The claim-score page over the whole stage. An open one is closed first.
    void claimScoreWeb(const rt::StagePtr& stage);
    void removeClaimScoreView();
    void expireSession();
    std::optional<bool> sessionCreated();

    const std::shared_ptr<rt::WebView>& claimScoreView() const { return view_; }

    Gogamingo(const Gogamingo&) = delete;
    Gogamingo& operator=(const Gogamingo&) = delete;

private:
    Gogamingo();
    std::optional<bool> flagCall(const std::string& name, const rt::ValueList& args = {});
    void onLocationChanging(rt::LocationChangeEvent& e);

    rt::ExtensionBridge bridge_;
    std::shared_ptr<rt::WebView> view_;
    rt::ListenerId viewListener_ = 0;
};

}  // namespace host
