#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

// Premultiplied colour.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
Rgba rgb(uint32_t hex, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);

struct Pt {
    double x, y;
};

// How a picture is put onto another: centre, size, turn and colour changes.
struct DrawOp {
    double cx = 0, cy = 0;
    double scale = 1;
    double angle = 0;  // radians
    float alpha = 1;
    float saturation = 1;
    Rgba tint{1, 1, 1, 1};  // multiplies the colour
    float tintAmount = 0;   // blend toward tint * luminance
    float brightness = 1;
    bool flip = false;
};

// RGBA picture in premultiplied floats: enough precision for many layers of
// blending before the one rounding at save time.
class Image {
public:
    Image() = default;
    Image(int w, int h);
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    Rgba& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
    const Rgba& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

    void clear(Rgba c);
    void verticalGradient(Rgba top, Rgba bottom, int y0, int y1);
    void blendPixel(int x, int y, Rgba c, float coverage);
    void fillEllipse(double cx, double cy, double rx, double ry, Rgba c);
    void fillPolygon(const std::vector<Pt>& pts, Rgba c);
    void fillRect(double x0, double y0, double x1, double y1, Rgba c);
    void glow(double cx, double cy, double radius, Rgba c);  // soft radial falloff
    void draw(const Image& src, const DrawOp& op);
    // Chooses the mip level that keeps the downscale within a factor of two.
    void drawMip(const std::vector<Image>& levels, DrawOp op);
    void drawAt(const Image& src, int x, int y, float alpha = 1);
    void noiseShade(double cell, float amount, uint32_t seed, int y0 = 0, int y1 = -1);
    void vignette(float strength);
    void boxBlur(int radius);
    void multiplyAlpha(float a);
    void darken(float k);

    Image halved() const;
    Image scaledTo(int w, int h) const;  // area average
    Image crop(int x, int y, int w, int h) const;
    // Tight bounds of the non-transparent pixels.
    void opaqueBounds(int& x0, int& y0, int& x1, int& y1) const;
    Image silhouette(Rgba c) const;

    bool savePng(const std::string& path) const;
    bool saveJpg(const std::string& path, int quality) const;

private:
    std::vector<uint8_t> toBytes() const;
    int w_ = 0, h_ = 0;
    std::vector<Rgba> px_;
};

// Smooth value noise in [0, 1].
double valueNoise(double x, double y, uint32_t seed);
double fbm(double x, double y, uint32_t seed, int octaves);

}  // namespace tools
