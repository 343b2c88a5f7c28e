/*
 * Holds the list of interstitial providers and sends each advert to one of them. The first call
 * that needs the manager creates it and requests the network mode; until a usable reply comes the
 * mode is "all", a random pick. showAd restarts the backup walk and showBackupAd moves it along
 * the list, both through ask, which records who was asked last. After reset the next such call
 * starts afresh, with no providers registered.
 */
#include "host/vtgamewrapper/adservices/IntersitialAdManager.h"

#include <cmath>

#include "host/VTGameWrapper.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/AppContext.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "host/vtgamewrapper/adservices/IntersitialAdBase.h"
#include "host/wrappertools/WrapperTools.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/core/Value.h"
#include "runtime/data/Json.h"
#include "runtime/net/Http.h"

namespace host {

namespace {

void debug(const std::string& m) { VTGameWrapper::textDebug(m); }

struct Manager {
    std::vector<std::shared_ptr<IntersitialAdBase>> adProviders;
    std::shared_ptr<IntersitialAdBase> defaultProvider;
    std::optional<std::string> networkMode = std::string(IntersitialAdManager::ALL);
    std::string lastLocation;
    // Index of the next provider in the backup walk, from 0 up to the number of providers, where
    // the walk ends.
    double backupCount = 0;
    // Zero while no mode request is in flight.
    rt::HttpRequestId jsonLoader = 0;
    // The provider asked last, whose failure alone moves the walk on.
    const IntersitialAdBase* lastAsked = nullptr;
    bool noServerLogged = false;
};

// An empty pointer means the manager has not been made; made() tests for that and reset() returns
// to it.
std::unique_ptr<Manager>& slot() {
    static std::unique_ptr<Manager> m;
    return m;
}

void onReply(const rt::HttpResponse& r) {
    // The caller has checked that the slot is filled.
    Manager& m = *slot();
    m.jsonLoader = 0;
    // A failed request, or a body that is not a JSON object, leaves the mode as it was, so adverts
    // keep being picked at random.
    if (!r.ok || r.status < 200 || r.status >= 300) {
        rt::trace("host: network mode request failed: " +
                  (r.ok ? "HTTP status " + std::to_string(r.status) : r.error));
        debug("error receiving json data");
        return;
    }
    auto json = rt::Json::parse(r.body);
    if (!json || !json->isObject()) {
        debug("error getting needed information from json data");
        return;
    }
    const auto& members = json->object();
    auto network = members.find("network");
    // Without a usable "network" no provider name matches: every advert goes to the default.
    if (network == members.end() || !network->second.isText()) {
        m.networkMode.reset();
        debug("Network mode is:null");
        return;
    }
    m.networkMode = network->second.toText();
    debug("Network mode is:" + *m.networkMode);
}

void requestNetworkMode(Manager& m) {
    auto base = ServerAddress::get(SettingKey::GAME_DATA_SERVER,
                                   "host: no game-data server set; the network mode stays all",
                                   m.noServerLogged);
    if (!base) return;
    rt::HttpRequest request;
    request.url = *base + IntersitialAdManager::NETWORK_PATH;
    request.query = {{"c", VTGameWrapper::ctx ? VTGameWrapper::ctx->getPlatformName() : ""},
                     {"o", VTGameWrapper::ORIENTATION},
                     {"p", ALSettings::applicationId()},
                     {"d", WrapperTools::getDeviceID()}};
    debug("ad provider request:" + rt::Http::fullUrl(request));
    m.jsonLoader = rt::Http::send(std::move(request), [](const rt::HttpResponse& r) {
        // A reply that comes in after reset() finds an empty slot and is ignored.
        if (slot()) onReply(r);
    });
}

Manager& manager() {
    auto& m = slot();
    if (!m) {
        // The manager is in its slot before the request goes out, because the reply looks for it
        // there.
        m = std::make_unique<Manager>();
        debug("Intersitial Ad Manager Created");
        requestNetworkMode(*m);
    }
    return *m;
}

void ask(Manager& m, const std::shared_ptr<IntersitialAdBase>& provider,
         const std::string& location) {
    // Set before the call, since a provider may fail inside showAd and come straight back to
    // showBackupAd, which compares against this pointer.
    m.lastAsked = provider.get();
    provider->showAd(location);
}

}  // namespace

void IntersitialAdManager::includeAdProvider(std::shared_ptr<IntersitialAdBase> provider) {
    Manager& m = manager();
    if (!provider) return;
    // The first provider registered becomes the default. The copy has to be taken before the push
    // below moves the pointer away.
    if (!m.defaultProvider) m.defaultProvider = provider;
    m.adProviders.push_back(std::move(provider));
}

void IntersitialAdManager::showAd(const std::string& location) {
    Manager& m = manager();
    m.backupCount = 0;
    m.lastLocation = location;
    if (m.adProviders.empty()) return;
    std::shared_ptr<IntersitialAdBase> chosen;
    if (m.networkMode && *m.networkMode == ALL) {
        const auto count = m.adProviders.size();
        debug("number of providers:" + std::to_string(count));
        // Scales the draw to an index: 0.7 with three providers gives floor(2.1) = 2. The check
        // below keeps the index inside the list even for a draw of 1.
        auto index = std::size_t(std::floor(rt::Random::stream(RANDOM_STREAM).next() * count));
        if (index >= count) index = count - 1;
        debug("pick num:" + std::to_string(index));
        chosen = m.adProviders[index];
    } else {
        // The first provider with the wanted name wins. An unknown name, or no mode at all, falls
        // through to the default.
        for (const auto& p : m.adProviders) {
            if (m.networkMode && p->networkName() == *m.networkMode) {
                chosen = p;
                break;
            }
        }
        if (!chosen) chosen = m.defaultProvider;
    }
    ask(m, chosen, location);
}

// The walk starts at index 0 whichever provider showAd picked. With A, B and C registered and C
// picked, successive failures ask A, then B, then C once more, and the next one ends the walk. A
// null `from` skips the check for late failures.
void IntersitialAdManager::showBackupAd(const IntersitialAdBase* from) {
    Manager& m = manager();
    if (from && from != m.lastAsked) {
        rt::logInfo("host: a late failure of " + from->networkName() +
                    " was dropped; another advert has been asked for since");
        return;
    }
    debug("showing backup ad. count:" + rt::numberToText(m.backupCount));
    if (m.backupCount < double(m.adProviders.size())) {
        auto provider = m.adProviders[std::size_t(m.backupCount)];
        // Raised before asking, so that a provider failing inside the call moves on to the next
        // one and is not asked again at the same index.
        m.backupCount += 1;
        ask(m, provider, m.lastLocation);
        return;
    }
    debug("no more backup ad providers.");
}

bool IntersitialAdManager::made() { return slot() != nullptr; }

// Like the other readers below, this makes the manager, and so sends its request, if there is none
// yet. The reference holds only until reset().
const std::vector<std::shared_ptr<IntersitialAdBase>>& IntersitialAdManager::adProviders() {
    return manager().adProviders;
}

std::shared_ptr<IntersitialAdBase> IntersitialAdManager::defaultProvider() {
    return manager().defaultProvider;
}

const std::optional<std::string>& IntersitialAdManager::networkMode() {
    return manager().networkMode;
}

double IntersitialAdManager::backupCount() { return manager().backupCount; }

void IntersitialAdManager::reset() {
    auto& m = slot();
    if (m && m->jsonLoader) rt::Http::cancel(m->jsonLoader);
    m.reset();
}

}  // namespace host
