/*
 * Draws a black box and, if the item is visible and has an address, asks an advert unit to load
 * into it. create() reads the ids, builds the request from unitAddress() and query(), and keeps
 * the unit only when its load is accepted; unload() reverses that, and dispose() calls it before
 * the base cleanup. The address override and the warning flag sit in a slot of the current
 * Context, so items under one context share them.
 */
#include "engine/menu/CPMStarItem.h"

#include <optional>

#include "engine/Context.h"
#include "engine/core/DataXML.h"
#include "runtime/core/Log.h"

namespace engine {
namespace {

struct AdvertSlot {
    std::optional<std::string> address;
    bool warnedNoAddress = false;
};

AdvertSlot& slot() { return Context::current().slot<AdvertSlot>(); }

}  // namespace

void CPMStarItem::setUnitAddress(const std::string& address) { slot().address = address; }

std::string CPMStarItem::unitAddress() {
    // An override set to empty text still counts as set and hides the config value.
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
    // Virtual, and needed before unitRequest(), whose query is built from these ids.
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
    auto unit = rt::AdvertUnit::create();
    // A refused unit is never stored or added, so unload() and unitArrived() stay without effect.
    if (!unit->load(std::move(request))) return;
    unitLoader_ = unit;
    addChild(unitLoader_);
    loaded_ = true;
}

void CPMStarItem::unitArrived(const rt::HttpResponse& response) {
    if (loaded_ && unitLoader_) unitLoader_->unitArrived(response);
}

void CPMStarItem::unload() {
    if (!loaded_) return;
    if (unitLoader_) {
        unitLoader_->unload();
        removeChild(unitLoader_);
    }
    unitLoader_.reset();
    loaded_ = false;
}

void CPMStarItem::dispose() {
    unload();
    MenuItemBase::dispose();
}

}  // namespace engine
