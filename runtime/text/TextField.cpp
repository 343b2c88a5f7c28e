/*
 * Holds styled, editable text, breaks it into lines and paints it into a bitmap that drawContent
 * puts on the canvas. The text lives in two arrays of equal length: chars_ has the code points and
 * charFormat_ has, for each one, an index into formats_. Edits change both arrays and lay the text
 * out at once, where measureFrom finds the advances and breakFrom builds the lines; appending to a
 * fixed-size box redoes only the last paragraph. Changes of look only mark the picture dirty, and
 * it is painted again at the next draw.
 */
#include "runtime/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/render/Canvas.h"
#include "runtime/render/Pixel.h"
#include "runtime/text/FontRegistry.h"

namespace rt {

// A byte that starts no sequence, or whose sequence would run past the end, becomes U+FFFD and the
// scan moves on by one byte. The bytes C3 A9 give (3 << 6) | 0x29 = U+00E9.
std::u32string utf8ToU32(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        } else if ((c >> 3) == 30 && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                 (s[i + 3] & 0x3F);
            len = 4;
        }
        out.push_back(cp);
        i += std::size_t(len);
    }
    return out;
}

// The code point's size picks one to four bytes: U+20AC is below 0x10000 and becomes E2 82 AC.
std::string u32ToUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {
// Empty margin in pixels inside each edge of the box: a field 100 wide has 96 for text.
constexpr double kGutter = 2;

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

// Sizes are rounded to whole pixels, so 11.5 and 12 share a face. The result is null when no font
// can be opened, and callers must handle that.
const FontRegistry::Face* faceFor(const ResolvedFormat& f) {
    return FontRegistry::instance().face(f.font, int(std::lround(f.size)), f.bold, f.italic);
}
}  // namespace

// One format is put in from the start because breakFrom reads index 0 when there is no text.
TextField::TextField() { formats_.push_back(resolvedDefault()); }
TextField::~TextField() = default;

ResolvedFormat TextField::resolvedDefault() const {
    ResolvedFormat r;
    r.apply(defaultFormat_);
    return r;
}

// Equal formats share one index, which lets breakFrom join neighbouring characters into a run by
// comparing indices alone.
int TextField::formatIndex(const ResolvedFormat& f) {
    for (std::size_t i = 0; i < formats_.size(); ++i)
        if (formats_[i] == f) return int(i);
    formats_.push_back(f);
    return int(formats_.size()) - 1;
}

// Renumbers the formats in order of first use and drops the rest: with formats A, B, C and
// characters 2, 0, 2 the list becomes C, A and the characters 0, 1, 0. The runs in lines_ still
// hold the old indices afterwards, so a full layout must follow.
void TextField::compactFormats() {
    std::vector<ResolvedFormat> used;
    std::vector<int> remap(formats_.size(), -1);
    for (int& fi : charFormat_) {
        if (remap[std::size_t(fi)] < 0) {
            remap[std::size_t(fi)] = int(used.size());
            used.push_back(formats_[std::size_t(fi)]);
        }
        fi = remap[std::size_t(fi)];
    }
    formats_ = std::move(used);
}

// Call this only when chars_ and charFormat_ have the same length again, since the layout walks
// both with one index.
void TextField::changedText() {
    // Laid out at once so that size and position read back right away.
    layoutDirty_ = pictureDirty_ = true;
    layout();
    invalidate();
}

// For changes that move no text: the lines are kept and only the picture is redone.
void TextField::changedLook() {
    pictureDirty_ = true;
    invalidate();
}

std::string TextField::text() const { return u32ToUtf8(chars_); }

// Formats set on single characters are lost: all the new text uses index 0, the default format.
// The caret is pulled back when the new text is shorter.
void TextField::setText(const std::string& utf8) {
    std::u32string next = utf8ToU32(utf8);
    formats_.clear();
    formats_.push_back(resolvedDefault());
    chars_ = std::move(next);
    charFormat_.assign(chars_.size(), 0);
    caret_ = std::min(caret_, int(chars_.size()));
    changedText();
}

// The added text takes the default format, not that of the character before it. When appendLaidOut
// refuses it has changed nothing, so the plain path can still add the text.
void TextField::appendText(const std::string& utf8) {
    std::u32string add = utf8ToU32(utf8);
    int f = formatIndex(resolvedDefault());
    if (appendLaidOut(add, f)) return;
    chars_ += add;
    charFormat_.insert(charFormat_.end(), add.size(), f);
    changedText();
}

// An append to a laid-out box of fixed size costs what it adds: only the
// last paragraph is broken into lines again.
bool TextField::appendLaidOut(const std::u32string& add, int format) {
    // The short way needs valid lines to build on and a width that stays put; auto size could
    // change the width and with it the place of the earlier lines.
    if (layoutDirty_ || autoSize_ != TextFieldAutoSize::NONE || lines_.empty()) return false;
    if (!chars_.empty() && chars_.back() == U'\r') return false;  // "\r\n" may pair across
    const int from = length();
    chars_ += add;
    charFormat_.insert(charFormat_.end(), add.size(), format);
    // An advance depends on its own character and the one before it, so those before the added
    // text stay right.
    measureFrom(from);
    std::size_t first = lines_.size() - 1;
    // Wrapping starts afresh after each line break, so lines above the last paragraph cannot
    // change. Adding "e" to "ab\ncd" goes back to the line that begins at 3, after the break at 2.
    auto startsParagraph = [&](std::size_t i) {
        const int b = lines_[i].begin;
        return b == 0 || isBreak(chars_[std::size_t(b - 1)]);
    };
    while (first > 0 && !startsParagraph(first)) --first;
    breakFrom(first);
    pictureDirty_ = true;
    invalidate();
    return true;
}

// Characters already present keep their formats. An empty field is laid out again because its one
// empty line takes its height from the default.
void TextField::setDefaultTextFormat(const TextFormat& f) {
    defaultFormat_ = f;
    if (chars_.empty()) {
        formats_.assign(1, resolvedDefault());
        changedText();
    }
}

// The end is exclusive. A negative begin means the whole text and a negative end means one
// character: with 5 characters, (-1, -1) is 0 to 5, (2, -1) is 2 to 3 and (3, 9) is 3 to 5.
void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
    int n = length();
    if (begin < 0) {
        begin = 0;
        end = n;
    } else if (end < 0) {
        end = begin + 1;
    }
    begin = std::clamp(begin, 0, n);
    end = std::clamp(end, begin, n);
    for (int i = begin; i < end; ++i) {
        // A copy, not a reference: formatIndex may grow formats_ and move its elements.
        ResolvedFormat r = formats_[std::size_t(charFormat_[std::size_t(i)])];
        r.apply(f);
        charFormat_[std::size_t(i)] = formatIndex(r);
    }
    // Replaced formats stay in the list with no character using them; trimming keeps the linear
    // search in formatIndex short.
    if (formats_.size() > 64) compactFormats();
    changedText();
}

// Compares the range with its first character and unsets the fields listed below where one
// differs: a bold and a plain character in the same font give a font but no bold.
TextFormat TextField::getTextFormat(int begin, int end) const {
    if (chars_.empty()) return resolvedDefault().toFormat();
    int n = length();
    if (begin < 0) {
        begin = 0;
        end = n;
    } else if (end < 0) {
        end = begin + 1;
    }
    // Up to n - 1, and the end at least one further, so there is a first character to compare
    // with.
    begin = std::clamp(begin, 0, n - 1);
    end = std::clamp(end, begin + 1, n);
    const ResolvedFormat& first = formats_[std::size_t(charFormat_[std::size_t(begin)])];
    TextFormat out = first.toFormat();
    for (int i = begin + 1; i < end; ++i) {
        const ResolvedFormat& r = formats_[std::size_t(charFormat_[std::size_t(i)])];
        if (r.font != first.font) out.font.reset();
        if (r.size != first.size) out.size.reset();
        if (r.color != first.color) out.color.reset();
        if (r.bold != first.bold) out.bold.reset();
        if (r.italic != first.italic) out.italic.reset();
        if (r.align != first.align) out.align.reset();
    }
    return out;
}

// Sets the default as well as the present characters, so text added later has the same colour.
void TextField::setTextColor(std::uint32_t rgb) {
    TextFormat f;
    f.color = rgb & 0xFFFFFF;
    defaultFormat_.color = f.color;
    setTextFormat(f);
}

void TextField::setAutoSize(const std::string& a) {
    autoSize_ = (a == TextFieldAutoSize::LEFT || a == TextFieldAutoSize::CENTER ||
                 a == TextFieldAutoSize::RIGHT)
                    ? a
                    : std::string(TextFieldAutoSize::NONE);
    changedText();
}

void TextField::setWordWrap(bool w) {
    if (w == wordWrap_) return;
    wordWrap_ = w;
    changedText();
}

void TextField::setType(const std::string& t) {
    type_ = t == TextFieldType::INPUT ? t : std::string(TextFieldType::DYNAMIC);
    changedLook();
}

void TextField::setBorder(bool b) {
    border_ = b;
    changedLook();
}
void TextField::setBorderColor(std::uint32_t c) {
    borderColor_ = c & 0xFFFFFF;
    changedLook();
}
void TextField::setBackground(bool b) {
    background_ = b;
    changedLook();
}
void TextField::setBackgroundColor(std::uint32_t c) {
    backgroundColor_ = c & 0xFFFFFF;
    changedLook();
}

void TextField::setSelection(int begin, int end) {
    (void)begin;
    caret_ = std::clamp(end, 0, length());
    changedLook();
}

// NaN and infinities are ignored and negative widths become 0. With auto size on and wrapping off,
// the layout then replaces this width with that of the text.
void TextField::setFieldWidth(double w) {
    if (!std::isfinite(w)) return;
    w_ = std::max(0.0, w);
    changedText();
}

void TextField::setFieldHeight(double h) {
    if (!std::isfinite(h)) return;
    h_ = std::max(0.0, h);
    changedText();
}

void TextField::setSize(double w, double h) {
    setFieldWidth(w);
    setFieldHeight(h);
}

double TextField::textWidth() {
    layout();
    return textW_;
}

double TextField::textHeight() {
    layout();
    return textH_;
}

int TextField::numLines() {
    layout();
    return int(lines_.size());
}

const std::vector<TextField::Line>& TextField::lines() {
    layout();
    return lines_;
}

// The layout must run first because auto size may change w_ and h_.
Rectangle TextField::contentBounds() const {
    const_cast<TextField*>(this)->layout();
    return {0, 0, w_, h_};
}

// Fills adv_ and faces_ from this index on; the entries before it must already be right, as
// kerning looks one character back. Breaks and characters without a face get 0. Kerning counts
// towards the later character: advance 10, spacing 1 and kerning -2 give 9.
void TextField::measureFrom(int from) {
    auto& reg = FontRegistry::instance();
    const int n = length();
    adv_.resize(std::size_t(n), 0);
    faces_.resize(std::size_t(n), nullptr);
    for (int i = from; i < n; ++i) {
        const ResolvedFormat& f = formats_[std::size_t(charFormat_[std::size_t(i)])];
        const FontRegistry::Face* face = faceFor(f);
        faces_[std::size_t(i)] = face;
        adv_[std::size_t(i)] = 0;
        char32_t c = chars_[std::size_t(i)];
        if (!face || isBreak(c)) continue;
        double a = reg.glyph(*face, c)->advance + f.letterSpacing;
        if (i > 0 && faces_[std::size_t(i - 1)] == face)
            a += reg.kerning(*face, chars_[std::size_t(i - 1)], c);
        adv_[std::size_t(i)] = a;
    }
}

// Drops the lines from first on and builds them again, starting at the old line's character and
// height. Index 0 with no lines means the whole text.
void TextField::breakFrom(std::size_t first) {
    const double maxW = w_ - 2 * kGutter;
    const bool wrap = wordWrap_;
    const int n = length();
    const int from = first < lines_.size() ? lines_[first].begin : 0;
    double y = first < lines_.size() ? lines_[first].y : kGutter;
    lines_.resize(std::min(first, lines_.size()));
    widest_.resize(lines_.size());
    const auto& adv = adv_;

    // Adds one line for the characters from begin up to end, without the break itself, and moves y
    // down by its height.
    auto finish = [&](int begin, int end) {
        Line ln;
        ln.begin = begin;
        ln.end = end;
        // Trailing spaces do not count towards the width.
        int last = end;
        while (last > begin && chars_[std::size_t(last - 1)] == U' ') --last;
        for (int i = begin; i < last; ++i) ln.width += adv[std::size_t(i)];
        // The first character decides the alignment. On an empty line that is the break character;
        // after a final break it is the last character, and with no text at all format 0.
        const ResolvedFormat& para =
            formats_[std::size_t(begin < n ? charFormat_[std::size_t(begin)]
                                           : (n > 0 ? charFormat_[std::size_t(n - 1)] : 0))];
        auto metricsOf = [&](const ResolvedFormat& f, const FontRegistry::Face* face) {
            if (!face) face = faceFor(f);
            // Without a face the size stands in: size 12 gives ascent 12 and descent 3, so lines
            // still have a height.
            ln.ascent = std::max(ln.ascent, face ? double(face->ascent) : f.size);
            ln.descent = std::max(ln.descent, face ? double(face->descent) : f.size * 0.25);
            ln.leading = std::max(ln.leading, f.leading);
        };
        if (begin == end) metricsOf(para, nullptr);
        for (int i = begin; i < end; ++i)
            metricsOf(formats_[std::size_t(charFormat_[std::size_t(i)])],
                      static_cast<const FontRegistry::Face*>(faces_[std::size_t(i)]));
        double x = 0;
        for (int i = begin; i < end; ++i) {
            int f = charFormat_[std::size_t(i)];
            if (ln.runs.empty() || ln.runs.back().format != f)
                ln.runs.push_back({i, i + 1, f, x});
            else
                ln.runs.back().end = i + 1;
            x += adv[std::size_t(i)];
        }
        // For now x holds the share of free space to the left of the line; the last loop turns it
        // into a position once the final width is known.
        ln.x = para.align == TextFormatAlign::CENTER  ? 0.5
               : para.align == TextFormatAlign::RIGHT ? 1.0
                                                      : 0.0;
        ln.y = y;
        y += ln.ascent + ln.descent + ln.leading;
        widest_.push_back(std::max(widest_.empty() ? 0.0 : widest_.back(), ln.width));
        lines_.push_back(std::move(ln));
    };

    // lastBreak is the index just after the last space or hyphen on the current line, or -1 when
    // there is none.
    int start = from, lastBreak = -1;
    double x = 0;
    for (int i = from; i < n; ++i) {
        char32_t c = chars_[std::size_t(i)];
        if (isBreak(c)) {
            finish(start, i);
            // "\r\n" counts as one break, otherwise it would leave an empty line.
            if (c == U'\r' && i + 1 < n && chars_[std::size_t(i + 1)] == U'\n') ++i;
            start = i + 1;
            lastBreak = -1;
            x = 0;
            continue;
        }
        // Spaces never start a new line, and i > start puts at least one character on each line
        // however narrow the box is. With room for 8 equal characters, "hello world" overflows at
        // index 8, is cut at 6 and carries "wo" over.
        if (wrap && c != U' ' && x + adv[std::size_t(i)] > maxW && i > start) {
            int cut = lastBreak > start ? lastBreak : i;
            finish(start, cut);
            start = cut;
            lastBreak = -1;
            x = 0;
            for (int k = start; k < i; ++k) x += adv[std::size_t(k)];
        }
        x += adv[std::size_t(i)];
        if (c == U' ' || c == U'-') lastBreak = i + 1;
    }
    // Runs even when nothing is left, so empty text has one line and text ending in a break gets
    // an empty last one. The calls to back() below rely on this.
    finish(start, n);

    textW_ = std::ceil(widest_.back() * 100) / 100;
    const Line& end = lines_.back();
    // The first line starts at the gutter, so that is taken off, and the last line's leading is
    // not counted. Two lines with ascent 12, descent 3 and leading 2 start at 2 and 19 and give
    // 32.
    textH_ = n == 0 ? 0 : end.y + end.ascent + end.descent - kGutter;
    if (autoSize_ != TextFieldAutoSize::NONE) {
        double newH = std::ceil(textH_ + 2 * kGutter);
        if (!wrap) {
            double newW = std::ceil(textW_ + 2 * kGutter);
            double dx = 0;
            // Keeps the middle or the right edge in place: going from 100 to 60 wide moves an
            // unscaled field by 20 for CENTER and by 40 for RIGHT.
            if (autoSize_ == TextFieldAutoSize::CENTER) dx = (w_ - newW) / 2;
            if (autoSize_ == TextFieldAutoSize::RIGHT) dx = w_ - newW;
            w_ = newW;
            if (dx != 0) setX(DisplayObject::x() + dx);
        }
        h_ = newH;
    }
    // Lines kept from before keep their place: only an append reaches here without a full layout.
    for (std::size_t i = std::min(first, lines_.size() - 1); i < lines_.size(); ++i) {
        Line& ln = lines_[i];
        // Each new line passes here once, as x changes its meaning. In a field 100 wide, a centred
        // line of 40 gets 2 + 56 * 0.5 = 30.
        ln.x = kGutter + (w_ - 2 * kGutter - ln.width) * ln.x;
    }
}

// The flag is cleared before the work, so a nested call returns at once. The picture is marked
// dirty because the lines it shows are replaced.
void TextField::layout() {
    if (!layoutDirty_) return;
    layoutDirty_ = false;
    pictureDirty_ = true;
    lines_.clear();
    widest_.clear();
    measureFrom(0);
    breakFrom(0);
}

void TextField::setScrollV(int line) {
    const int next = std::clamp(line, 1, std::max(1, maxScrollV()));
    if (next == scrollV_) return;
    scrollV_ = next;
    changedLook();
}

int TextField::maxScrollV() {
    layout();
    if (lines_.empty()) return 1;
    const double bottom = lines_.back().y + lines_.back().ascent + lines_.back().descent;
    const double room = h_ - 2 * kGutter;
    std::size_t first = lines_.size() - 1;
    while (first > 0 && bottom - lines_[first - 1].y <= room) --first;
    return int(first) + 1;
}

void TextField::renderPicture() {
    layout();
    // Cleared after layout(), which may set it again.
    pictureDirty_ = false;
    int W = std::max(1, int(std::ceil(w_))), H = std::max(1, int(std::ceil(h_)));
    if (!picture_ || picture_->width() != W || picture_->height() != H)
        picture_ = BitmapData::create(W, H, true, 0);
    else
        picture_->fillRect(picture_->rect(), 0);
    BitmapData& pic = *picture_;
    if (background_) pic.fillRect(pic.rect(), 0xFF000000 | backgroundColor_);
    auto& reg = FontRegistry::instance();
    // The text may have become shorter since the scroll position was set, and the index below must
    // exist.
    scrollV_ = std::clamp(scrollV_, 1, std::max(1, int(lines_.size())));
    const double scrollY = lines_.empty() ? 0 : lines_[std::size_t(scrollV_ - 1)].y - kGutter;
    for (std::size_t li = std::size_t(scrollV_ - 1); li < lines_.size(); ++li) {
        const Line& ln = lines_[li];
        if (ln.y - scrollY >= H) break;  // the rest lies below the box
        double baseline = ln.y - scrollY + ln.ascent;
        for (auto& run : ln.runs) {
            const ResolvedFormat& f = formats_[std::size_t(run.format)];
            const FontRegistry::Face* face = faceFor(f);
            if (!face) continue;
            std::uint32_t color = px::premul(0xFF000000 | f.color);
            double pen = ln.x + run.x;
            char32_t prev = 0;
            for (int i = run.begin; i < run.end; ++i) {
                char32_t c = chars_[std::size_t(i)];
                if (prev) pen += reg.kerning(*face, prev, c);
                const Glyph* g = reg.glyph(*face, c);
                // Only the drawn position is rounded; the pen keeps its fraction, so errors do not
                // add up along a run.
                int gx = int(std::lround(pen)) + g->offsetX;
                int gy = int(std::lround(baseline - face->ascent));
                for (int yy = 0; yy < g->height; ++yy) {
                    int ty = gy + yy;
                    if (ty < 0 || ty >= H) continue;
                    std::uint32_t* row = pic.row(ty);
                    const std::uint8_t* a = g->alpha.data() + std::size_t(yy) * g->width;
                    for (int xx = 0; xx < g->width; ++xx) {
                        int tx = gx + xx;
                        // Pixels outside the picture are skipped one by one, so glyphs may hang
                        // over any edge.
                        if (a[xx] == 0 || tx < 0 || tx >= W) continue;
                        px::blendInto(row[tx], px::scale(color, a[xx]));
                    }
                }
                pen += g->advance + f.letterSpacing;
                prev = c;
            }
            if (f.underline) {
                int uy = int(std::lround(baseline + 1));
                pic.fillRect({ln.x + run.x, double(uy), pen - (ln.x + run.x), 1},
                             0xFF000000 | f.color);
            }
        }
    }
    if (focused_ && type_ == TextFieldType::INPUT) {
        // The caret sits before character caret_ on its line.
        double cx = kGutter, cy = kGutter, ch = resolvedDefault().size;
        for (auto& ln : lines_) {
            if (caret_ < ln.begin || caret_ > ln.end) continue;
            cx = ln.x;
            for (auto& run : ln.runs) {
                const ResolvedFormat& f = formats_[std::size_t(run.format)];
                const FontRegistry::Face* face = faceFor(f);
                for (int i = run.begin; i < run.end && i < caret_; ++i)
                    if (face)
                        cx += reg.glyph(*face, chars_[std::size_t(i)])->advance + f.letterSpacing;
            }
            cy = ln.y;
            ch = ln.ascent + ln.descent;
            break;
        }
        pic.fillRect({std::floor(cx), cy, 1, ch}, 0xFF000000 | resolvedDefault().color);
    }
    // Painted last so that the background and text do not cover it.
    if (border_) {
        std::uint32_t b = 0xFF000000 | borderColor_;
        pic.fillRect({0, 0, double(W), 1}, b);
        pic.fillRect({0, double(H - 1), double(W), 1}, b);
        pic.fillRect({0, 0, 1, double(H)}, b);
        pic.fillRect({double(W - 1), 0, 1, double(H)}, b);
    }
    pic.touch();
}

void TextField::drawContent(Canvas& canvas, const Matrix& world, const ColorTransform& ct) {
    if (pictureDirty_ || layoutDirty_) renderPicture();
    if (!picture_) return;
    // True for an unscaled, unturned field on whole pixels: an offset of 10 is exact, 10.5 is not.
    bool exact = world.a == 1 && world.d == 1 && world.b == 0 && world.c == 0 &&
                 world.tx == std::floor(world.tx) && world.ty == std::floor(world.ty);
    canvas.drawImage(*picture_, picture_->rect(), world, ct, !exact);
}

// The picture is redone on gaining and on losing focus, because the caret appears or goes away.
void TextField::focusChanged(bool focused) {
    focused_ = focused;
    if (focused) caret_ = length();
    changedLook();
}

// The last matching entry decides, and each "^" switches between allowing and refusing. "A-Z^Q"
// allows the capitals except Q; a leading "^" starts with everything allowed, so "^0-9" refuses
// only digits. An empty list allows everything.
bool TextField::allowed(char32_t ch) const {
    if (restrict_.empty()) return true;
    std::u32string p = utf8ToU32(restrict_);
    bool result = p[0] == U'^';
    bool negate = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        if (c == U'^') {
            negate = !negate;
            continue;
        }
        if (c == U'\\' && i + 1 < p.size()) c = p[++i];
        char32_t lo = c, hi = c;
        // A "-" makes a range only with a character on both sides; in "a-" it stands for itself. A
        // backslash makes the next character literal, also as the upper end of a range.
        if (i + 2 < p.size() && p[i + 1] == U'-') {
            hi = p[i + 2];
            if (hi == U'\\' && i + 3 < p.size()) {
                hi = p[i + 3];
                ++i;
            }
            i += 2;
        }
        if (ch >= lo && ch <= hi) result = !negate;
    }
    return result;
}

// Filters the input, then inserts what is left at the caret. A single-line field drops breaks, and
// other characters below 32, tabs included, are dropped too. With a limit of 10 and 8 characters
// present, "abcde" adds only "ab"; a limit of 0 means none.
void TextField::insertText(const std::u32string& s) {
    std::u32string add;
    for (char32_t c : s) {
        if (isBreak(c) && !multiline_) continue;
        if (c < 32 && !isBreak(c)) continue;
        if (!allowed(c)) continue;
        if (maxChars_ > 0 && length() + int(add.size()) >= maxChars_) break;
        add.push_back(c);
    }
    if (add.empty()) return;
    // Typed text continues the format of the character before the caret.
    int f = caret_ > 0 ? charFormat_[std::size_t(caret_ - 1)] : formatIndex(resolvedDefault());
    chars_.insert(std::size_t(caret_), add);
    charFormat_.insert(charFormat_.begin() + caret_, add.size(), f);
    caret_ += int(add.size());
    changedText();
    // Sent after the layout, so a listener reads the new text and size.
    dispatchEvent(Event(EventType::CHANGE, true));
}

void TextField::focusTextInput(const std::string& utf8) {
    if (type_ != TextFieldType::INPUT) return;
    insertText(utf8ToU32(utf8));
}

// Handles editing and caret keys; typed characters come in through focusTextInput. Backspace at
// the start and delete at the end change nothing and send no event.
void TextField::focusKeyDown(const KeyboardEvent& e) {
    if (type_ != TextFieldType::INPUT) return;
    constexpr int kDelete = 46, kHome = 36, kEnd = 35;
    bool edited = false;
    switch (e.keyCode) {
        case Key::BACKSPACE:
            if (caret_ > 0) {
                chars_.erase(std::size_t(caret_ - 1), 1);
                charFormat_.erase(charFormat_.begin() + caret_ - 1);
                --caret_;
                edited = true;
            }
            break;
        case kDelete:
            if (caret_ < length()) {
                chars_.erase(std::size_t(caret_), 1);
                charFormat_.erase(charFormat_.begin() + caret_);
                edited = true;
            }
            break;
        case Key::LEFT:
            caret_ = std::max(0, caret_ - 1);
            changedLook();
            break;
        case Key::RIGHT:
            caret_ = std::min(length(), caret_ + 1);
            changedLook();
            break;
        case kHome:
            caret_ = 0;
            changedLook();
            break;
        case kEnd:
            caret_ = length();
            changedLook();
            break;
        case Key::ENTER:
            // edited stays false here because insertText does its own layout and sends the change
            // event; setting it would send two.
            if (multiline_) insertText(U"\n");
            break;
        default:
            break;
    }
    if (edited) {
        changedText();
        dispatchEvent(Event(EventType::CHANGE, true));
    }
}

}  // namespace rt
