/*
 * Merges partial formats field by field and turns them into fully decided ones and back. merge
 * lets a set field of the argument win; apply does the same onto a ResolvedFormat, and toFormat
 * gives back a format with all fields set.
 */
#include "runtime/text/TextFormat.h"

namespace rt {

void TextFormat::merge(const TextFormat& o) {
    if (o.font) font = o.font;
    if (o.size) size = o.size;
    if (o.color) color = o.color;
    if (o.bold) bold = o.bold;
    if (o.italic) italic = o.italic;
    if (o.underline) underline = o.underline;
    if (o.align) align = o.align;
    if (o.leading) leading = o.leading;
    if (o.letterSpacing) letterSpacing = o.letterSpacing;
}

void ResolvedFormat::apply(const TextFormat& f) {
    if (f.font) font = *f.font;
    if (f.size) size = *f.size;
    // Bits above the low 24 are dropped, so 0xFF112233 is stored as 0x112233.
    if (f.color) color = *f.color & 0xFFFFFF;
    if (f.bold) bold = *f.bold;
    if (f.italic) italic = *f.italic;
    if (f.underline) underline = *f.underline;
    if (f.align) align = *f.align;
    if (f.leading) leading = *f.leading;
    if (f.letterSpacing) letterSpacing = *f.letterSpacing;
}

TextFormat ResolvedFormat::toFormat() const {
    TextFormat f(font, size, color, bold, italic);
    f.underline = underline;
    f.align = align;
    f.leading = leading;
    f.letterSpacing = letterSpacing;
    return f;
}

bool ResolvedFormat::operator==(const ResolvedFormat& o) const {
    // Sizes and spacings compare exactly, with no tolerance: 12 and 12.0001 are different formats.
    return font == o.font && size == o.size && color == o.color && bold == o.bold && italic == o.italic &&
           underline == o.underline && align == o.align && leading == o.leading &&
           letterSpacing == o.letterSpacing;
}

}  // namespace rt
