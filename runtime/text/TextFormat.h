#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

namespace TextFormatAlign {
inline constexpr const char* LEFT = "left";
inline constexpr const char* CENTER = "center";
inline constexpr const char* RIGHT = "right";
}  // namespace TextFormatAlign

// Character and paragraph formatting. Unset fields leave what they are
// applied to unchanged.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<std::uint32_t> color;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> align;  // "left", "center", "right"
    std::optional<double> leading;
    std::optional<double> letterSpacing;

    TextFormat() = default;
    TextFormat(std::string f, double sz, std::uint32_t c, bool b = false, bool i = false)
        : font(std::move(f)), size(sz), color(c), bold(b), italic(i) {}
    // Takes every field that o sets.
    void merge(const TextFormat& o);
};

// A format with every field decided, as characters carry it.
struct ResolvedFormat {
    std::string font = "Times New Roman";
    double size = 12;
    std::uint32_t color = 0;
    bool bold = false, italic = false, underline = false;
    std::string align = TextFormatAlign::LEFT;
    double leading = 0;
    double letterSpacing = 0;

    void apply(const TextFormat& f);
    TextFormat toFormat() const;
    bool operator==(const ResolvedFormat& o) const;
};

}  // namespace rt
