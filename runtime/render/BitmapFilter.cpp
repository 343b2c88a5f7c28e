/*
 * Default parameter access for filters without named values: no name is known.
 */
#include "runtime/render/BitmapFilter.h"

namespace rt {

bool BitmapFilter::getValue(const std::string&, double&) const { return false; }
bool BitmapFilter::setValue(const std::string&, double) { return false; }

}  // namespace rt
