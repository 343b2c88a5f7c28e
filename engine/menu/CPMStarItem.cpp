#include "engine/menu/CPMStarItem.h"

#include <algorithm>
#include <optional>

#include "engine/Context.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/net/Url.h"

namespace engine {
namespace {

struct AdvertSlot {
    std::optional<std::string> address;
    bool warnedNoAddress = false;
};

AdvertSlot& slot() { return Context::current().slot<AdvertSlot>(); }

}  // namespace

CPMStarItem::~CPMStarItem() {
    if (request_) rt::Http::cancel(request_);
}

void CPMStarItem::setUnitAddress(const std::string& address) { slot().address = address; }

std::string CPMStarItem::unitAddress() {
    if (slot().address) return *slot().address;
    return DataXML::getConfig(CONFIG_ELEMENT).attribute(CONFIG_ADDRESS).value();
}

void CPMStarItem::readIds() {
    poolId_ = attrNumber("poolID", 0);
    subPoolId_ = attrNumber("subPoolID", 0);
}

rt::QueryPairs CPMStarItem::query() const {
    return {{"poolid", rt::numberToText(poolId_)}, {"subpoolid", rt::numberToText(subPoolId_)}};
}

rt::HttpRequest CPMStarItem::unitRequest() const {
    rt::HttpRequest request;
    request.url = unitAddress();
    request.query = query();
    return request;
}

void CPMStarItem::create() {
    readIds();
    graphics().beginFill(0x000000);
    graphics().drawRect(0, 0, BOX_WIDTH, BOX_HEIGHT);
    graphics().endFill();
    MenuItemBase::create();
    // Hidden at this moment: this render never asks for the unit.
    if (!visible()) return;
    rt::HttpRequest request = unitRequest();
    if (request.url.empty()) {
        if (!slot().warnedNoAddress) rt::logWarn(NO_ADDRESS);
        slot().warnedNoAddress = true;
        return;
    }
    if (rt::Url::scheme(request.url) != "https") {
        rt::logError("advert unit: refused '" + request.url + "': only https addresses are used");
        return;
    }
    unitLoader_ = std::make_shared<rt::Sprite>();
    addChild(unitLoader_);
    loaded_ = true;
    std::weak_ptr<CPMStarItem> weak = std::static_pointer_cast<CPMStarItem>(shared_from_this());
    request_ = rt::Http::send(std::move(request), [weak](const rt::HttpResponse& response) {
        if (auto self = weak.lock()) {
            self->request_ = 0;
            self->unitArrived(response);
        }
    });
}

void CPMStarItem::unitArrived(const rt::HttpResponse& response) {
    if (!loaded_ || !unitLoader_) return;
    if (!response.ok) {
        rt::trace(std::string(LOAD_FAILED) + response.error);
        return;
    }
    if (response.status != 200) {
        rt::trace(std::string(UNIT_ERROR) + "HTTP status " + std::to_string(response.status));
        return;
    }
    // Only a picture is accepted; anything else is dropped unread.
    auto picture =
        rt::BitmapData::decode(response.body.data(), response.body.size(), "advert unit");
    if (!picture) {
        rt::trace(std::string(UNIT_ERROR) + "the unit is not a picture");
        return;
    }
    auto bitmap = rt::Bitmap::create(picture, true);
    const double scale =
        std::min({1.0, BOX_WIDTH / picture->width(), BOX_HEIGHT / picture->height()});
    bitmap->setScaleX(scale);
    bitmap->setScaleY(scale);
    unitLoader_->addChild(bitmap);
    rt::trace(UNIT_LOADED);
}

void CPMStarItem::unload() {
    if (!loaded_) return;
    if (request_) rt::Http::cancel(request_);
    request_ = 0;
    if (unitLoader_) removeChild(unitLoader_);
    unitLoader_.reset();
    loaded_ = false;
}

void CPMStarItem::dispose() {
    unload();
    MenuItemBase::dispose();
}

}  // namespace engine
