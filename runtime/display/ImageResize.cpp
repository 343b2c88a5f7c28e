/*
 * Resizes bitmaps in two stages: halve averages pixels while the target is at most half the
 * current size, then Canvas does the last smooth step. resize picks the scale factors from the
 * style, calls scaled, and crops or centres the result where the style needs an exact box.
 */
#include "runtime/display/ImageResize.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/render/Canvas.h"

namespace rt {
namespace {

// Halves either axis on its own. An odd size rounds down, so 5 columns become 2 and the last is
// dropped.
std::shared_ptr<BitmapData> halve(const BitmapData& s, bool halfX, bool halfY) {
    int w = halfX ? std::max(1, s.width() / 2) : s.width();
    int h = halfY ? std::max(1, s.height() / 2) : s.height();
    auto out = BitmapData::create(w, h, true, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int x0 = halfX ? 2 * x : x, y0 = halfY ? 2 * y : y;
            // On an axis that is not halved both samples are the same pixel, so the average of
            // four still holds.
            int x1 = std::min(s.width() - 1, halfX ? x0 + 1 : x0), y1 = std::min(s.height() - 1, halfY ? y0 + 1 : y0);
            std::uint32_t p[4] = {s.row(y0)[x0], s.row(y0)[x1], s.row(y1)[x0], s.row(y1)[x1]};
            std::uint32_t r = 0;
            for (int c = 0; c < 32; c += 8) {
                std::uint32_t sum = 0;
                for (auto q : p) sum += (q >> c) & 0xFF;
                // Each byte is averaged separately; adding 2 rounds to nearest.
                r |= ((sum + 2) / 4) << c;
            }
            out->row(y)[x] = r;
        }
    return out;
}

}  // namespace

// From width 1000 to 100 the steps are 500, 250 and 125, then one smooth step to 100. Each side is
// at least 1 pixel.
std::shared_ptr<BitmapData> ImageResize::scaled(const BitmapData& src, double sx, double sy) {
    int w = std::max(1, int(std::lround(src.width() * sx))), h = std::max(1, int(std::lround(src.height() * sy)));
    std::shared_ptr<BitmapData> cur;
    const BitmapData* from = &src;
    while (true) {
        bool hx = w * 2 <= from->width(), hy = h * 2 <= from->height();
        if (!hx && !hy) break;
        // The old bitmap is released only after halve returns, so from stays valid during the
        // call.
        cur = halve(*from, hx, hy);
        from = cur.get();
    }
    auto out = BitmapData::create(w, h, true, 0);
    Canvas c(*out);
    c.drawImage(*from, from->rect(),
                Matrix(double(w) / from->width(), 0, 0, double(h) / from->height(), 0, 0), ColorTransform(), true);
    out->touch();
    return out;
}

std::shared_ptr<BitmapData> ImageResize::resize(const BitmapData& src, int width, int height, const std::string& style) {
    if (width <= 0 || height <= 0 || src.width() == 0 || src.height() == 0) {
        logError("ImageResize: nothing to resize to " + std::to_string(width) + "x" + std::to_string(height));
        return BitmapData::create(std::max(1, width), std::max(1, height), true, 0);
    }
    double fx = double(width) / src.width(), fy = double(height) / src.height();
    if (style == ResizeStyle::STRETCH) return scaled(src, fx, fy);
    if (style == ResizeStyle::CROP) {
        // The larger factor covers the box: 200 x 100 into 50 x 50 scales to 100 x 50 and loses 25
        // columns on each side.
        double f = std::max(fx, fy);
        auto big = scaled(src, f, f);
        auto out = BitmapData::create(width, height, true, 0);
        out->copyPixels(*big, {std::floor((big->width() - width) / 2.0), std::floor((big->height() - height) / 2.0),
                               double(width), double(height)},
                        {0, 0});
        return out;
    }
    // The smaller factor fits inside: the same picture becomes 50 x 25, and CENTER places it at y
    // 12.
    double f = std::min(fx, fy);
    auto fit = scaled(src, f, f);
    if (style == ResizeStyle::CENTER) {
        auto out = BitmapData::create(width, height, true, 0);
        out->copyPixels(*fit, fit->rect(),
                        {std::floor((width - fit->width()) / 2.0), std::floor((height - fit->height()) / 2.0)});
        return out;
    }
    if (style != ResizeStyle::CONSTRAIN_PROPORTIONS)
        logWarn("ImageResize: unknown style '" + style + "', keeping proportions");
    return fit;
}

}  // namespace rt
