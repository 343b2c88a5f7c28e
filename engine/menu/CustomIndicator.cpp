/*
 * Rewrites its text at each state check, or just once with updateOnlyOnce.
 */
#include "engine/menu/CustomIndicator.h"

namespace engine {

void CustomIndicator::checkStates() {
    MenuItemBase::checkStates();
    if (!keepUpdating_) return;
    if (medium() == MEDIUM_TEXT) setText();
    if (attrIs("updateOnlyOnce", TRUE_TEXT)) keepUpdating_ = false;
}

}  // namespace engine
