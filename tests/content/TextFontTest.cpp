// The generator's text drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextFont.h"

namespace {

// Widths of the runs of empty columns between inked ones, left to right.
std::vector<int> inkGaps(const tools::Image& img) {
    std::vector<int> gaps;
    int run = -1;  // -1 until the first ink
    for (int x = 0; x < img.width(); ++x) {
        bool ink = false;
        for (int y = 0; y < img.height() && !ink; ++y) ink = img.at(x, y).a > 0.2f;
        if (ink) {
            if (run > 0) gaps.push_back(run);
            run = 0;
        } else if (run >= 0) {
            ++run;
        }
    }
    return gaps;
}

// A hyphen inside a word stands as close to the letter after it as to the one
// before: the title's serif leaves room after its hyphen that reads as a space.
TEST(TextFont, AHyphenInsideAWordIsSpacedEvenly) {
    tools::TextFont font(WM_SERIF_FONT, 30);
    ASSERT_TRUE(font.ok());
    for (const char* word : {"n-o", "a-b", "n-o-n"}) {
        std::vector<int> gaps = inkGaps(font.render(word, tools::rgb(0xffffff)));
        ASSERT_GE(gaps.size(), 2u) << word;
        EXPECT_EQ(gaps[0], gaps[1]) << word;
        if (gaps.size() >= 4) {
            EXPECT_EQ(gaps[2], gaps[3]) << word;
        }
    }
    // A hyphen between spaces, and text without one, are drawn as they come.
    tools::Image dash = font.render("a - b", tools::rgb(0xffffff));
    std::vector<int> gaps = inkGaps(dash);
    ASSERT_EQ(gaps.size(), 2u);
    EXPECT_GT(gaps[0], 5);
    EXPECT_GT(gaps[1], 5);
    EXPECT_GT(font.render("hidden object", tools::rgb(0xffffff)).width(),
              font.render("hiddenobject", tools::rgb(0xffffff)).width());
}

}  // namespace
