/*
 * Identifies the unit by content spot, sending empty text when none is given.
 */
#include "engine/menu/CPMStarItem2.h"

namespace engine {

void CPMStarItem2::readIds() { contentSpotId_ = attr("contentSpotId").value_or(""); }

rt::QueryPairs CPMStarItem2::query() const { return {{"contentspotid", contentSpotId_}}; }

}  // namespace engine
