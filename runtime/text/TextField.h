#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/text/TextFormat.h"

namespace rt {

namespace TextFieldAutoSize {
inline constexpr const char* NONE = "none";
inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";
}  // namespace TextFieldAutoSize

namespace TextFieldType {
inline constexpr const char* DYNAMIC = "dynamic";
inline constexpr const char* INPUT = "input";
}  // namespace TextFieldType

// A box of styled text. The layout (line breaks, measurement) and the
// drawn picture are cached and remade only when text, formats or the box
// change. Coordinates follow the usual 2-pixel gutter around the text.
// Type "input" takes a one-line edit with a caret while it has the focus.
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;
    static std::shared_ptr<TextField> create() { return std::make_shared<TextField>(); }

    std::string text() const;
    void setText(const std::string& utf8);
    void appendText(const std::string& utf8);
    int length() const { return int(chars_.size()); }

    const TextFormat& defaultTextFormat() const { return defaultFormat_; }
    void setDefaultTextFormat(const TextFormat& f);
    // Applies to characters [begin, end); -1 for the whole text.
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    // The format shared by the range (fields that differ are unset).
    TextFormat getTextFormat(int begin = -1, int end = -1) const;
    void setTextColor(std::uint32_t rgb);

    const std::string& autoSize() const { return autoSize_; }
    void setAutoSize(const std::string& a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool w);
    bool multiline() const { return multiline_; }
    void setMultiline(bool m) { multiline_ = m; }
    bool selectable() const { return selectable_; }
    void setSelectable(bool s) { selectable_ = s; }
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool e) { embedFonts_ = e; }  // fonts are always the registry's
    const std::string& antiAliasType() const { return antiAlias_; }
    void setAntiAliasType(const std::string& a) { antiAlias_ = a; }
    const std::string& type() const { return type_; }
    void setType(const std::string& t);
    int maxChars() const { return maxChars_; }
    void setMaxChars(int n) { maxChars_ = n < 0 ? 0 : n; }
    const std::string& restrict() const { return restrict_; }
    void setRestrict(const std::string& r) { restrict_ = r; }
    bool border() const { return border_; }
    void setBorder(bool b);
    std::uint32_t borderColor() const { return borderColor_; }
    void setBorderColor(std::uint32_t c);
    bool background() const { return background_; }
    void setBackground(bool b);
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t c);
    int caretIndex() const { return caret_; }
    void setSelection(int begin, int end);

    // The first line shown (from 1) and the last first line that still
    // shows the end of the text; lines above the first are scrolled away.
    int scrollV() const { return scrollV_; }
    void setScrollV(int line);
    int maxScrollV();

    // The laid-out text's size, without the gutter.
    double textWidth();
    double textHeight();
    int numLines();

    // The box; unlike other objects, setting width or height sizes the box.
    double fieldWidth() const { return w_; }
    double fieldHeight() const { return h_; }
    void setFieldWidth(double w);
    void setFieldHeight(double h);
    void setSize(double w, double h);
    void setWidth(double w) override { setFieldWidth(scaleX() != 0 ? w / std::fabs(scaleX()) : w); }
    void setHeight(double h) override {
        setFieldHeight(scaleY() != 0 ? h / std::fabs(scaleY()) : h);
    }

    Rectangle contentBounds() const override;
    bool isInteractive() const override { return true; }
    bool acceptsFocus() const override { return type_ == TextFieldType::INPUT; }
    void focusChanged(bool focused) override;
    void focusKeyDown(const KeyboardEvent& e) override;
    void focusTextInput(const std::string& utf8) override;
    void drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) override;

    // Whether a character may be typed under the restrict pattern.
    bool allowed(char32_t ch) const;

    struct Run {
        int begin, end, format;
        double x;
    };
    struct Line {
        int begin = 0, end = 0;  // characters, without the break
        double width = 0, ascent = 0, descent = 0, leading = 0, y = 0, x = 0;
        std::vector<Run> runs;
    };
    const std::vector<Line>& lines();

private:
    std::u32string chars_;
    std::vector<int> charFormat_;
    std::vector<ResolvedFormat> formats_;
    TextFormat defaultFormat_;
    std::string autoSize_ = TextFieldAutoSize::NONE, type_ = TextFieldType::DYNAMIC,
                antiAlias_ = "normal";
    std::string restrict_;
    bool wordWrap_ = false, multiline_ = false, selectable_ = true, embedFonts_ = false;
    bool border_ = false, background_ = false, focused_ = false;
    std::uint32_t borderColor_ = 0, backgroundColor_ = 0xFFFFFF;
    int maxChars_ = 0, caret_ = 0;
    double w_ = 100, h_ = 100;

    bool layoutDirty_ = true, pictureDirty_ = true;
    int scrollV_ = 1;
    std::vector<Line> lines_;
    // Per character, kept with the layout so that an append measures only
    // what it adds; per line, the widest line up to it.
    std::vector<double> adv_;
    std::vector<const void*> faces_;
    std::vector<double> widest_;
    double textW_ = 0, textH_ = 0;
    std::shared_ptr<BitmapData> picture_;

    int formatIndex(const ResolvedFormat& f);
    ResolvedFormat resolvedDefault() const;
    void changedText();
    void changedLook();
    void layout();
    void measureFrom(int from);
    // Breaks lines again from line `first` on (which starts a paragraph).
    void breakFrom(std::size_t first);
    bool appendLaidOut(const std::u32string& add, int format);
    void renderPicture();
    void insertText(const std::u32string& s);
    void compactFormats();
};

using TextFieldPtr = std::shared_ptr<TextField>;

std::u32string utf8ToU32(const std::string& s);
std::string u32ToUtf8(const std::u32string& s);

}  // namespace rt
