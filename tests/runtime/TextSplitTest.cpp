/*
 * Checks that splitting text on one character keeps empty pieces and surrounding spaces.
 */
#include <gtest/gtest.h>

#include "runtime/core/TextSplit.h"

namespace {

using Pieces = std::vector<std::string>;

// A text with n separators gives n + 1 pieces, so "" gives one empty piece and "x/y/" ends with
// one.
TEST(TextSplit, EmptyPiecesAreKeptInTheirPlaces) {
    struct Case {
        const char* text;
        char separator;
        Pieces pieces;
    } cases[] = {
        {"", ',', {""}},
        {",", ',', {"", ""}},
        {"a", ',', {"a"}},
        {"a,b", ',', {"a", "b"}},
        {"a,,b", ',', {"a", "", "b"}},
        {",a,", ',', {"", "a", ""}},
        {"a;b,c", ';', {"a", "b,c"}},
        {" a , b ", ',', {" a ", " b "}},  // no trimming
        {"x/y/", '/', {"x", "y", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::splitText(c.text, c.separator), c.pieces) << '"' << c.text << '"';
    }
}

}  // namespace
