/*
 * Checks text fields through their public results: measured sizes, the line table, formats, typed
 * input and rendered pixels. Text and format calls are followed directly by reads of the layout,
 * with no loop turn between. Sizes are compared within tolerances or against a second field,
 * because exact glyph widths depend on the font in use. A recurring figure is the two-pixel margin
 * inside each edge of the box, which makes a box four pixels larger than the text it fits.
 */
#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextField.h"

using namespace rt;

namespace {

class TextFieldTest : public ::testing::Test {
protected:
    void SetUp() override { Loop::reset(std::make_shared<ManualClock>()); }
    static TextFieldPtr field(const std::string& font = "Arial", double size = 20) {
        auto t = TextField::create();
        t->setDefaultTextFormat(TextFormat(font, size, 0x000000));
        return t;
    }
};

TEST_F(TextFieldTest, MeasuresTheLaidOutText) {
    auto t = field();
    EXPECT_EQ(t->textWidth(), 0);
    t->setText("Hello");
    double w = t->textWidth();
    EXPECT_GT(w, 30);
    EXPECT_LT(w, 70);
    EXPECT_NEAR(t->textHeight(), 23, 3);
    t->setText("Hello Hello");
    // The space between the words makes the line wider than two single words.
    EXPECT_GT(t->textWidth(), 2 * w);
    // Larger type measures larger; bold is wider.
    auto big = field("Arial", 40);
    big->setText("Hello");
    EXPECT_NEAR(big->textWidth(), 2 * w, 3);
    auto bold = field();
    bold->setDefaultTextFormat(TextFormat("Arial", 20, 0, true));
    bold->setText("Hello");
    EXPECT_GT(bold->textWidth(), w);
    // Letter spacing adds to every character.
    TextFormat spaced;
    // Only the spacing is set, and the other attributes keep their values: five letters at 2 each
    // add 10 to the width measured at size 20.
    spaced.letterSpacing = 2;
    t->setText("Hello");
    t->setTextFormat(spaced);
    EXPECT_NEAR(t->textWidth(), w + 10, 1);
}

TEST_F(TextFieldTest, WrapsAtWordsWithinTheBox) {
    auto t = field();
    t->setWordWrap(true);
    t->setMultiline(true);
    t->setSize(120, 200);
    t->setText("one two three four five six seven");
    // Stops the test here on failure, because the second line is indexed below.
    ASSERT_GT(t->numLines(), 2);
    // The box is 120 wide and loses 2 on each side, which leaves 116.
    for (auto& ln : t->lines()) EXPECT_LE(ln.width, 116);
    EXPECT_EQ(t->lines()[0].begin, 0);
    EXPECT_EQ(t->text().substr(std::size_t(t->lines()[1].begin), 1) != " ",
              true);  // lines start at a word
    auto nl = field();
    // "\r\n" counts as one break, so this makes three lines, not four. The field is not set to
    // multiline, and explicit breaks still apply.
    nl->setText("a\nb\r\nc");
    EXPECT_EQ(nl->numLines(), 3);
    EXPECT_NEAR(nl->textHeight(), 3 * 23, 9);
    // A word longer than the box is cut.
    auto narrow = field();
    narrow->setWordWrap(true);
    narrow->setSize(30, 100);
    // With no space to break at, the word has to be split between letters.
    narrow->setText("WWWWWWWW");
    EXPECT_GT(narrow->numLines(), 1);
}

TEST_F(TextFieldTest, AutoSizeFitsTheBoxAndAlignsLines) {
    auto t = field();
    t->setAutoSize(TextFieldAutoSize::LEFT);
    t->setText("Hello");
    EXPECT_NEAR(t->width(), t->textWidth() + 4, 1);
    EXPECT_NEAR(t->height(), t->textHeight() + 4, 1);
    auto c = field();
    c->setSize(200, 40);
    // The box spans 100 to 300, so its centre is 200. Fitting it to the short text has to move x
    // as well as the width.
    c->setX(100);
    c->setAutoSize(TextFieldAutoSize::CENTER);
    c->setText("Hi");
    EXPECT_NEAR(c->x() + c->width() / 2, 200, 1);  // the centre stays
    auto right = field();
    right->setSize(200, 40);
    TextFormat f;
    f.align = TextFormatAlign::RIGHT;
    right->setDefaultTextFormat(TextFormat("Arial", 20, 0));
    right->setText("Hi");
    // Applied after the text is set, and carrying nothing but the alignment. The line then ends at
    // 200 minus the margin of 2.
    right->setTextFormat(f);
    EXPECT_NEAR(right->lines()[0].x + right->lines()[0].width, 198, 1);
}

TEST_F(TextFieldTest, StyledRunsAndUnknownFonts) {
    auto t = field();
    t->setText("redblue");
    TextFormat red;
    red.color = 0xFF0000;
    // The end index is exclusive: 0 to 3 covers "red" and leaves "blue" in the default colour,
    // which gives two runs on the line.
    t->setTextFormat(red, 0, 3);
    EXPECT_EQ(t->getTextFormat(0, 3).color.value_or(0), 0xFF0000u);
    // An attribute that differs within the range comes back as an empty optional.
    EXPECT_FALSE(t->getTextFormat(0, 7).color.has_value());  // mixed
    EXPECT_EQ(t->lines()[0].runs.size(), 2u);
    auto odd = field("No Such Font");
    odd->setText("Fallback");
    EXPECT_GT(odd->textWidth(), 0);
    EXPECT_FALSE(FontRegistry::instance().resolve("Trajan Pro", false, false).empty());
}

TEST_F(TextFieldTest, InputTakesRestrictedTypingUpToMaxChars) {
    auto stage = Stage::create(600, 1024);
    auto t = field();
    t->setType(TextFieldType::INPUT);
    t->setSize(200, 30);
    t->setRestrict("0-9a-c");
    t->setMaxChars(5);
    stage->addChild(t);
    int changes = 0;
    t->addEventListener(EventType::CHANGE, [&](Event&) { ++changes; });
    stage->tap(10, 10);
    EXPECT_EQ(stage->focus(), t);
    // The x is dropped and the rest is kept. The next input finds three of five places taken, so
    // "3456" adds just "34".
    stage->textInput("1x2b");
    EXPECT_EQ(t->text(), "12b");
    stage->textInput("3456");
    EXPECT_EQ(t->text(), "12b34");
    stage->keyDown(Key::BACKSPACE);
    EXPECT_EQ(t->text(), "12b3");
    // Puts the caret before the final 3, so the 0 lands between b and 3.
    stage->keyDown(Key::LEFT);
    stage->textInput("0");
    EXPECT_EQ(t->text(), "12b03");
    // Three inputs and one backspace: a change is reported per edit, not per character, and moving
    // the caret reports none.
    EXPECT_EQ(changes, 4);
    auto negate = field();
    // A leading ^ turns the list into the characters to refuse; case matters, so Q passes.
    negate->setRestrict("^a-z");
    EXPECT_FALSE(negate->allowed(U'q'));
    EXPECT_TRUE(negate->allowed(U'Q'));
    stage->tap(500, 500);  // elsewhere: focus leaves the field
    EXPECT_EQ(stage->focus(), nullptr);
}

}  // namespace

namespace {

// Appends lay out only what they add; the result must be the layout the
// whole text would get at once.
TEST_F(TextFieldTest, AppendingLaysOutAsTheWholeTextWould) {
    struct Case {
        const char* label;
        bool wrap;
        const char* align;
        std::vector<std::string> pieces;
    };
    // The pieces are cut where an append must revise the end of the existing layout: a word that
    // goes on growing past the box, a centred line whose x shifts as it gets longer, and a "\r"
    // whose "\n" arrives in the next piece, where the two must count as one break.
    const Case cases[] = {
        {"lines", false, TextFormatAlign::LEFT, {"[Start]", "\nfirst line", "\nsecond", "\n"}},
        {"wrapped words",
         true,
         TextFormatAlign::LEFT,
         {"one two three", " four five six seven eight", "\nnine ten eleven twelve thirteen",
          " fourteen"}},
        {"mid-word",
         true,
         TextFormatAlign::LEFT,
         {"abc", "defghijklmnopqrstuvwxyzabcdefgh", "ijk"}},
        {"centred", true, TextFormatAlign::CENTER, {"Loading", "...", "\nnext line here"}},
        {"carriage returns", false, TextFormatAlign::LEFT, {"a\r", "\nb", "\r\nc\r"}},
    };
    for (const auto& c : cases) {
        TextFormat format("Arial", 14, 0x000000);
        format.align = c.align;
        auto appended = TextField::create(), whole = TextField::create();
        std::string all;
        for (auto* t : {appended.get(), whole.get()}) {
            t->setDefaultTextFormat(format);
            t->setMultiline(true);
            t->setWordWrap(c.wrap);
            t->setSize(120, 300);
        }
        for (const auto& p : c.pieces) {
            appended->appendText(p);
            all += p;
        }
        whole->setText(all);
        ASSERT_EQ(appended->text(), all) << c.label;
        const auto& a = appended->lines();
        const auto& b = whole->lines();
        // Both line tables are indexed by the same i below, so a difference in size has to end the
        // test first.
        ASSERT_EQ(a.size(), b.size()) << c.label;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].begin, b[i].begin) << c.label << " line " << i;
            EXPECT_EQ(a[i].end, b[i].end) << c.label << " line " << i;
            EXPECT_DOUBLE_EQ(a[i].y, b[i].y) << c.label << " line " << i;
            EXPECT_DOUBLE_EQ(a[i].x, b[i].x) << c.label << " line " << i;
            EXPECT_DOUBLE_EQ(a[i].width, b[i].width) << c.label << " line " << i;
        }
        EXPECT_DOUBLE_EQ(appended->textWidth(), whole->textWidth()) << c.label;
        EXPECT_DOUBLE_EQ(appended->textHeight(), whole->textHeight()) << c.label;
    }
}

TEST_F(TextFieldTest, ScrollingShowsTheLaterLines) {
    auto t = field("Arial", 10);
    t->setMultiline(true);
    t->setSize(200, 60);
    EXPECT_EQ(t->maxScrollV(), 1);
    // The first piece has no leading break, so there are 20 lines and no empty one on top.
    for (int i = 0; i < 20; ++i) t->appendText((i ? "\nline " : "line ") + std::to_string(i));
    const int last = t->maxScrollV();
    EXPECT_GT(last, 10);
    EXPECT_LT(last, 20);
    // Scroll positions are line numbers counted from 1 and are clamped at both ends: 1000 becomes
    // the last position, 0 becomes 1.
    t->setScrollV(1000);
    EXPECT_EQ(t->scrollV(), last);
    t->setScrollV(0);
    EXPECT_EQ(t->scrollV(), 1);
    // Scrolled to the end, the box shows what a box holding only those lines shows.
    t->setScrollV(last);
    auto tail = field("Arial", 10);
    tail->setMultiline(true);
    tail->setSize(200, 60);
    // Position last is index last - 1 in the line table, and that line's begin is the offset where
    // the visible text starts.
    tail->setText(t->text().substr(std::size_t(t->lines()[std::size_t(last - 1)].begin)));
    auto picture = [](TextField& f) {
        auto bitmap = BitmapData::create(200, 60, false, 0xFFFFFF);
        bitmap->draw(f);
        return bitmap;
    };
    auto scrolled = picture(*t), expected = picture(*tail);
    int ink = 0, differ = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            // Counts the pixels that are not background, so that two blank pictures cannot pass as
            // equal.
            ink += expected->getPixel(x, y) != 0xFFFFFF;
            differ += scrolled->getPixel(x, y) != expected->getPixel(x, y);
        }
    EXPECT_GT(ink, 50);
    EXPECT_EQ(differ, 0);
}

}  // namespace
