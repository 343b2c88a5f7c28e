#pragma once
#include <memory>
#include <string>

#include "engine/menu/MenuItemBase.h"
#include "runtime/net/Http.h"
#include "runtime/web/AdvertUnit.h"

namespace engine {

// The web advert unit's 300 x 250 box ("cpmstar"), by pool and sub-pool.
//
// Nothing downloaded is ever run and the unit is given no access to the
// game: at most one picture is fetched over HTTPS from the unit address
// (a setting, empty by default: then no request is made) and shown in the
// box when it decodes as a picture.
class CPMStarItem : public MenuItemBase {
public:
    static constexpr const char* LOAD_FAILED = rt::AdvertUnit::LOAD_FAILED;
    static constexpr const char* UNIT_ERROR = rt::AdvertUnit::UNIT_ERROR;
    static constexpr const char* UNIT_LOADED = rt::AdvertUnit::UNIT_LOADED;
    static constexpr const char* NO_ADDRESS =
        "advert unit: no unit address is set; the box stays empty";
    static constexpr double BOX_WIDTH = rt::AdvertUnit::BOX_WIDTH;
    static constexpr double BOX_HEIGHT = rt::AdvertUnit::BOX_HEIGHT;
    // Where the unit address can also be given in the document's config.
    static constexpr const char* CONFIG_ELEMENT = "cpmStar";
    static constexpr const char* CONFIG_ADDRESS = "unitAddress";

    using MenuItemBase::MenuItemBase;

    // The unit address of this load; an empty one turns requests off.
    static void setUnitAddress(const std::string& address);
    static std::string unitAddress();

    void create() override;
    void dispose() override;
    void unload();
    // The answer to the unit request; public so tests can hand one in.
    void unitArrived(const rt::HttpResponse& response);

    bool loaded() const { return loaded_; }
    // The request the item makes (its address and query).
    rt::HttpRequest unitRequest() const;
    const std::shared_ptr<rt::AdvertUnit>& unitLoader() const { return unitLoader_; }
    double poolId() const { return poolId_; }
    double subPoolId() const { return subPoolId_; }

protected:
    virtual void readIds();
    virtual rt::QueryPairs query() const;

private:
    double poolId_ = 0;
    double subPoolId_ = 0;
    bool loaded_ = false;
    std::shared_ptr<rt::AdvertUnit> unitLoader_;
};

}  // namespace engine
