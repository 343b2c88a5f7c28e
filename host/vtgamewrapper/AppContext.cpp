#include "host/vtgamewrapper/AppContext.h"

#include <algorithm>
#include <pugixml.hpp>

#include "host/VTGameWrapper.h"
#include "host/apis/VTGameDataAPI.h"
#include "host/vtgamewrapper/ALSettings.h"
#include "host/vtgamewrapper/NabiURLHandler.h"
#include "host/vtgamewrapper/NookURLHandler.h"
#include "host/vtgamewrapper/PlatformType.h"
#include "host/vtgamewrapper/ServerAddress.h"
#include "host/vtgamewrapper/SnappCloudURLHandler.h"
#include "host/vtgamewrapper/StandardURLHandler.h"
#include "host/vtgamewrapper/iOSURLHandler.h"
#include "runtime/core/Log.h"
#include "runtime/files/Files.h"
#include "runtime/net/Url.h"
#include "runtime/os/LinkOpener.h"

namespace host {

namespace {

constexpr const char* MEEP_STORE_SCHEME = "meepstore";

// A store page's prefix: the build's host for that store between the fixed
// scheme and path; without a host the store has no prefix.
std::string storePrefix(const char* hostKey, const char* scheme, const char* path) {
    const auto hostName = ServerAddress::trimmed(hostKey);
    if (hostName.empty()) {
        rt::logInfo(std::string("host: no ") + hostKey + " set; store pages have no default");
        return AppContext::NO_DIRECT_LINK;
    }
    return std::string(scheme) + "://" + hostName + path;
}

std::string amazonPrefix() {
    return storePrefix(SettingKey::AMAZON_STORE_HOST, "http", "/gp/mas/dl/android?p=");
}

}  // namespace

std::shared_ptr<AppContext> AppContext::make(std::int32_t platform) {
    auto c = std::make_shared<AppContext>();
    c->platform = platform;
    c->urlHandler = std::make_shared<StandardURLHandler>();
    return c;
}

std::string AppContext::getPlatformName() const { return PlatformType::platformToString(platform); }

void AppContext::commonSetup() {
    std::string name = getPlatformName();
    auto more = ServerAddress::trimmed(SettingKey::MORE_GAMES_SERVER);
    moreGamesBaseURL = more.empty() ? "" : more + "/";
    auto web = ServerAddress::trimmed(SettingKey::MAKER_WEB_SERVER);
    inGameAdURL = web.empty() ? "" : web + "/selector/ads/?d=" + name;
    localAdURL = "ads/adverts-" + name + ".xml";
    directLinks.clear();
    std::weak_ptr<AppContext> self = weak_from_this();
    rt::Files::readAsync(rt::Files::Dir::Application, DIRECT_LINKS_FILE,
                         [self](std::optional<rt::Bytes> bytes, const std::string& error) {
                             auto c = self.lock();
                             if (!c) return;
                             c->directLinksSettled_ = true;
                             if (!bytes) {
                                 rt::trace("host: " + error);
                                 VTGameWrapper::textDebug("Error loading direct link XML.");
                                 return;
                             }
                             c->directLinksRead(std::string(bytes->begin(), bytes->end()));
                         });
}

void AppContext::directLinksRead(const std::string& text) {
    VTGameWrapper::textDebug("links loaded");
    pugi::xml_document doc;
    // A broken document still gives the rows before the break.
    auto result = doc.load_buffer(text.data(), text.size());
    std::string name = getPlatformName();
    auto platformNode = doc.document_element().child(name.c_str());
    for (auto link = platformNode.child("link"); link; link = link.next_sibling("link")) {
        AppPurchasePageLinks row{link.attribute("name").value(), link.attribute("uri").value()};
        if (referrer_) {
            row.url += REFERRER_PREFIX + rt::Url::encodeComponent(ALSettings::applicationId());
        }
        directLinks.push_back(std::move(row));
    }
    if (!result) {
        rt::logWarn(std::string("host: ") + DIRECT_LINKS_FILE + ": " + result.description());
        VTGameWrapper::textDebug("Could not parse direct link xml data.");
    }
}

void AppContext::open(const std::string& link) {
    if (urlHandler) urlHandler->handleURL(SimpleURL::parseString(link));
}

void AppContext::openAppPurchasePage(const std::string& packageId,
                                     const std::function<void()>& showMoreGames) {
    rt::logInfo("open app purchase with:" + packageId);
    VTGameWrapper::textDebug("open app purchase with:" + packageId);
    if (!useMoreGames) {
        if (showMoreGames) {
            showMoreGames();
        } else {
            rt::trace("host: no more-games page yet; store page request dropped");
        }
        return;
    }
    for (const auto& link : directLinks) {
        if (link.packageName != packageId) continue;
        VTGameDataAPI::logStat(VTGameDataAPI::STAT_OPEN_APP_PURCHASE_PAGE, packageId);
        VTGameWrapper::textDebug("uri:" + link.url);
        open(link.url);
        return;
    }
    std::string missing =
        "Unable to determine link URL when trying to open app purchase page for: " + packageId;
    rt::logInfo(missing);
    VTGameWrapper::textDebug(missing);
    if (defaultDirectLink == NO_DIRECT_LINK) return;
    std::string name = packageId;
    if (!name.empty() && name[0] == 'c') {
        VTGameWrapper::textDebug("Adding air.");
        name = "air." + name;
    }
    VTGameWrapper::textDebug("Trying the default:" + defaultDirectLink + name);
    open(defaultDirectLink + name);
}

std::shared_ptr<AppContext> AppContext::desktopContext() {
    auto c = make(PlatformType::DESKTOP);
    c->defaultDirectLink = amazonPrefix();
    c->testing = true;
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::nookContext() {
    auto c = make(PlatformType::NOOK);
    c->urlHandler = std::make_shared<NookURLHandler>();
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::amazonContext() {
    auto c = make(PlatformType::AMAZON);
    c->defaultDirectLink = amazonPrefix();
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::appWorldContext() {
    auto c = make(PlatformType::APPWORLD);
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::nabiContext() {
    auto c = make(PlatformType::NABI);
    c->urlHandler = std::make_shared<NabiURLHandler>();
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::arkContext() {
    auto c = make(PlatformType::ARK);
    c->useMoreGames = false;
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::mobil8Context() {
    auto c = make(PlatformType::MOBILE8);
    c->useMoreGames = false;
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::operaContext() {
    auto c = make(PlatformType::OPERA);
    c->defaultDirectLink = storePrefix(SettingKey::OPERA_STORE_HOST, "http", "/en_ua/?package=");
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::mobirooContext() {
    auto c = make(PlatformType::ARK);
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::meepContext() {
    auto c = make(PlatformType::MEEP);
    c->defaultDirectLink = std::string(MEEP_STORE_SCHEME) + "://details?id=";
    // Store links of this device leave through the opener too.
    auto schemes = rt::LinkOpener::allowedSchemes();
    if (std::find(schemes.begin(), schemes.end(), MEEP_STORE_SCHEME) == schemes.end()) {
        schemes.push_back(MEEP_STORE_SCHEME);
        rt::LinkOpener::setAllowedSchemes(schemes);
    }
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::tstoreContext() {
    auto c = make(PlatformType::TSTORE);
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::synapsyContext() {
    auto c = make(PlatformType::SYNAPSY);
    c->defaultDirectLink =
        storePrefix(SettingKey::SYNAPSY_DOWNLOAD_HOST, "http", "/kplmobile/apk/");
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::googlePlayContext() {
    auto c = make(PlatformType::GOOGLEPLAY);
    c->defaultDirectLink =
        storePrefix(SettingKey::GOOGLE_PLAY_HOST, "https", "/store/apps/details?id=");
    c->referrer_ = true;
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::snappCloudContext() {
    auto c = make(PlatformType::SNAPPCLOUD);
    c->urlHandler = std::make_shared<SnappCloudURLHandler>();
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::iOSContext() {
    auto c = make(PlatformType::IOS);
    c->urlHandler = std::make_shared<iOSURLHandler>();
    c->commonSetup();
    return c;
}

std::shared_ptr<AppContext> AppContext::samsungContext() {
    auto c = make(PlatformType::SAMSUNG);
    c->commonSetup();
    return c;
}

AppContext::Choice AppContext::forName(const std::optional<std::string>& name) {
    struct Row {
        const char* name;
        std::shared_ptr<AppContext> (*factory)();
        const char* debugLine;
    };
    static const Row rows[] = {
        {"nook", nookContext, "Nook Context"},
        {"nookhub", nookContext, "NookHub Context"},
        {"amazon", amazonContext, "Amazon Context"},
        {"appworld", appWorldContext, "AppWorld Context"},
        {"nabi", nabiContext, "Nabi Context"},
        {"googleplay", googlePlayContext, "Google Context"},
        {"tstore", tstoreContext, "tStore Context"},
        {"appebee", googlePlayContext, "appebee Context"},
        {"ark", arkContext, "Ark Context"},
        {"meep", meepContext, "Meep Context"},
        {"mobil8", mobil8Context, "Mobil8 Context"},
        {"opera", operaContext, "Opera Context"},
        {"synapsy", synapsyContext, "Synapsy"},
        {"mobiroo", mobirooContext, "Ark Context"},
        {"samsung", samsungContext, "Samsung Context"},
        {"desktop", desktopContext, "Desktop Context"},
        {"snappcloud", snappCloudContext, "SnappCloud Context Created"},
        {"ios", iOSContext, "iOS Context Created"},
    };
    if (name) {
        for (const auto& row : rows) {
            if (*name == row.name) return {row.factory(), row.debugLine};
        }
    }
    return {desktopContext(), "Unkown Context"};
}

}  // namespace host
