/*
 * Turns recordStat actions and direct calls into reports on a tracking client. The instance, a
 * client set from outside and the fallback client share one slot of the current Context. Metrics
 * pass only after create has made the instance and startSession has enabled it; earlier ones are
 * dropped without a trace. Web tracking needs neither step.
 */
#include "engine/StatsManager.h"

#include "engine/Context.h"
#include "engine/StatsTrackingClient.h"
#include "engine/core/ActionManager.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Value.h"

namespace engine {
namespace {

struct StatsSlot {
    std::unique_ptr<StatsManager> instance;
    // Empty until setClient is called; client() then falls back to `own`.
    std::shared_ptr<StatsManager::TrackingClient> client;
    std::shared_ptr<StatsTrackingClient> own;
};

StatsSlot& slot() { return Context::current().slot<StatsSlot>(); }

// Ours, to the configured server, made when first needed.
StatsTrackingClient& ownClient() {
    auto& s = slot();
    if (!s.own) s.own = std::make_shared<StatsTrackingClient>();
    return *s.own;
}

StatsManager::TrackingClient& client() {
    auto& s = slot();
    if (s.client) return *s.client;
    return ownClient();
}

}  // namespace

StatsManager& StatsManager::create(std::string loaderAddress) {
    auto& s = slot();
    // A second call returns the existing instance and ignores its loaderAddress.
    if (!s.instance) {
        s.instance = std::make_unique<StatsManager>(std::move(loaderAddress));
        StatsManager* self = s.instance.get();
        // The handler can read a[1] unchecked because binding fills the default: "recordStat,win"
        // arrives as "win" and "default". It holds a raw pointer, so the instance must stay in the
        // slot while the action can run.
        ActionManager::registerAction(
            ACTION_RECORD_STAT,
            ActionSignature{{ActionParam::text(), ActionParam::optionalText(DEFAULT_GROUP)}},
            [self](const rt::ValueList& a) { self->customMetric(a[0].text(), a[1].text()); });
    }
    return *s.instance;
}

StatsManager* StatsManager::REFERENCE() { return slot().instance.get(); }

void StatsManager::setClient(std::shared_ptr<TrackingClient> client) {
    slot().client = std::move(client);
}

void StatsManager::record(const std::string& name, const std::string& group) {
    if (auto* s = REFERENCE()) s->customMetric(name, group);
}

StatsManager::StatsManager(std::string loaderAddress) : loaderAddress_(std::move(loaderAddress)) {
    pugi::xml_node t = DataXML::getConfig("playTracking");
    std::string gameid = t.attribute("gameid").value();
    // A non-empty gameid selects the gameid and guid pair, otherwise gameNumber and id are read;
    // the two pairs are never mixed.
    if (!gameid.empty()) {
        gameNumber_ = rt::parseNumber(gameid);
        trackingId_ = t.attribute("guid").value();
    } else {
        gameNumber_ = rt::parseNumber(t.attribute("gameNumber").value());
        trackingId_ = t.attribute("id").value();
    }
    apiKey_ = t.attribute("apiKey").value();
}

void StatsManager::startSession() {
    enabled_ = true;
    client().view(gameNumber_, trackingId_, apiKey_, loaderAddress_);
}

void StatsManager::customMetric(const std::string& name, const std::string& group) {
    if (!enabled_) return;
    client().customMetric(name, group);
}

void StatsManager::startWebTracking(const std::string& id) {
    // Goes to our own client even when another one is set, and before create it reports an empty
    // loader address.
    ownClient().webView(id, REFERENCE() ? REFERENCE()->loaderAddress_ : std::string());
}

}  // namespace engine
