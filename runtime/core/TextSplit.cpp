/*
 * Cuts text at a separator character by repeated forward searches.
 */
#include "runtime/core/TextSplit.h"

namespace rt {

std::vector<std::string> splitText(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(from));
            return pieces;
        }
        pieces.emplace_back(text.substr(from, at - from));
        // After a trailing separator this equals text.size(), which substr accepts: "a," ends with
        // an empty piece.
        from = at + 1;
    }
}

}  // namespace rt
