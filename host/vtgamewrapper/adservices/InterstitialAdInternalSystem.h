#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/vtgamewrapper/SimpleURL.h"
#include "host/vtgamewrapper/adservices/PictureLoader.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Http.h"
#include "runtime/net/Url.h"

namespace host {

class AppContext;

namespace SettingKey {
// Base address of the distribution partner's advert server; empty or missing means none.
inline constexpr const char* PARTNER_AD_SERVER = "partnerAdServer";
}  // namespace SettingKey

// The distribution partner's full-screen advert: one picture with a link,
// asked of the partner's advert server, centred over a dimmed stage with a
// close button. A tap on the picture reports the click, opens the link the
// store's way and closes; the close button only closes.
class InterstitialAdInternalSystem : public rt::Sprite {
public:
    static constexpr const char* CLOSE_BUTTON = "ads/closeButton.png";
    static constexpr const char* AD_PATH = "/fullscreen_ad0";
    static constexpr const char* REPORT_PATH = "/report_action0/";
    static constexpr double BACKDROP_ALPHA = 0.7;
    static constexpr double SHRINK = 1.2;
    static constexpr const char* NO_SERVER = "host: no partnerAdServer set; no partner adverts";

    // What the overlay takes from the game wrapper that made it.
    struct Host {
        std::function<std::string()> gameId;
        std::function<void(const std::string& message)> log;
        // The current store context (platform name, URL handler).
        std::function<std::shared_ptr<AppContext>()> context;
    };

    static std::shared_ptr<InterstitialAdInternalSystem> create(rt::StagePtr stage, Host host);
    InterstitialAdInternalSystem(rt::StagePtr stage, Host host);
    ~InterstitialAdInternalSystem() override;

    void loadAndShowAd();

    const std::shared_ptr<rt::Sprite>& backgroundSprite() const { return backgroundSprite_; }
    const std::shared_ptr<PictureLoader>& imageLoader() const { return imageLoader_; }
    const std::shared_ptr<PictureLoader>& closeButtonLoader() const { return closeButtonLoader_; }
    const SimpleURL& adLink() const { return adLink_; }

private:
    rt::StagePtr rootStage_;
    Host host_;
    bool firstRun_ = true;
    bool noServerLogged_ = false;
    rt::HttpRequestId jsonLoader_ = 0;
    std::shared_ptr<rt::Sprite> backgroundSprite_;
    std::shared_ptr<PictureLoader> imageLoader_;
    std::shared_ptr<PictureLoader> closeButtonLoader_;
    SimpleURL adLink_;

    void listen();
    void buildParts();
    // The server's address of the path with the common query; nothing without a server.
    std::optional<rt::HttpRequest> request(const char* path, rt::QueryPairs extra = {});
    void onReply(const rt::HttpResponse& response);
    void onPicture();
    void onClick();
    void close();
};

}  // namespace host
