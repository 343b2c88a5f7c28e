#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// The pieces of `text` between each `separator`, in order. Empty pieces are
// kept, so "a,,b" gives three and "" gives one empty piece: lists written by
// hand keep their positions.
std::vector<std::string> splitText(std::string_view text, char separator);

}  // namespace rt
