#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/vtgamewrapper/adservices/AdvertRotator.h"
#include "host/vtgamewrapper/adservices/IBannerArea.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/Stage.h"
#include "runtime/net/Http.h"
#include "runtime/web/AdvertUnit.h"

namespace host {

class AppContext;

namespace SettingKey {
// The web advert network's unit address (https); empty or missing means none.
inline constexpr const char* ADVERT_UNIT_ADDRESS = "advertUnitAddress";
}  // namespace SettingKey

// The banner advert area the game asks for over itself: the advert
// network's unit, or the maker's advert list shown one advert at a time.
// It lives on the stage at child index 1, just above the game.
class InGameAd : public IBannerArea, public std::enable_shared_from_this<InGameAd> {
public:
    static constexpr std::int32_t UNIT_POOL_ID = 4613;
    static constexpr std::int32_t UNIT_SUB_POOL_ID = 4442;
    // The most adverts a list is read for.
    static constexpr std::size_t MAX_ADVERTS = 100;
    static constexpr const char* LOADED = "Ad Loaded successfully.";
    static constexpr const char* CREATING_ROTATOR = "Creating ad rotator..";
    static constexpr const char* SERVER_FAILED =
        "[ERROR] could not load ad from server. We will load local version.:";

    using Log = std::function<void(const std::string& message, std::int32_t level)>;

    InGameAd(rt::StagePtr stage, std::shared_ptr<AppContext> context, std::string gameId);
    ~InGameAd() override;

    void loadAndShowAd(std::int32_t x, std::int32_t y);
    void load(int x, int y) override { loadAndShowAd(x, y); }
    void showAd() override;
    void hideAd() override;
    void showNextAd() override;
    void shutdownAd() override;

    Log log;
    // The stage index just above the game; without it, index 1 (the game
    // at the bottom of the stage).
    std::function<int()> aboveGame;
    // Whether the advert network's unit stands in for the list ("cpm");
    // start-up's choice unless set.
    bool useCPMstar;

    const std::shared_ptr<rt::Sprite>& adContainer() const { return adContainer_; }
    const std::shared_ptr<AdvertRotator>& adRotator() const { return adRotator_; }
    bool visible() const { return visible_; }
    bool disposed() const { return disposed_; }
    bool loadingLocal() const { return loadingLocal_; }

private:
    rt::StagePtr stage_;
    std::shared_ptr<AppContext> context_;
    std::string gameId_;
    std::shared_ptr<rt::Sprite> adContainer_;
    std::shared_ptr<AdvertRotator> adRotator_;
    std::shared_ptr<rt::AdvertUnit> unit_;
    bool loadingLocal_ = false;
    bool visible_ = false;
    bool disposed_ = false;
    // A list arrived while hidden: its view is counted when it shows.
    bool viewPending_ = false;
    bool noUnitAddressLogged_ = false;
    rt::HttpRequestId request_ = 0;

    void write(const std::string& message, std::int32_t level = 0);
    // The container onto the stage just above the game.
    void putOnStage();
    void showUnit();
    void loadRemote();
    void loadLocal();
    void listArrived(const std::string& text);
    void listFailed(const std::string& error);
};

}  // namespace host
