#pragma once
#include <string>

#include "engine/menu/CPMStarItem.h"

namespace engine {

// The advert unit's box by content spot ("cpmstar2").
class CPMStarItem2 : public CPMStarItem {
public:
    using CPMStarItem::CPMStarItem;

    const std::string& contentSpotId() const { return contentSpotId_; }

protected:
    void readIds() override;
    rt::QueryPairs query() const override;

private:
    std::string contentSpotId_;
};

}  // namespace engine
