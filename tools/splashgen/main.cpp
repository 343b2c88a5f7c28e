// splashgen OUT_DIR: draws the frames of the host's splash animation, a
// wisp of light looping over a night meadow with stars and fireflies, as
// frame00.png ... The same run always gives the same pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSize = 360;
constexpr int kFrames = 36;  // three seconds at twelve frames a second
constexpr double kPi = 3.14159265358979323846;

struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

// "over" compositing of a colour with coverage a onto the pixel.
void blend(Rgba& dst, double r, double g, double b, double a) {
    a = std::clamp(a, 0.0, 1.0);
    const double out = a + dst.a * (1 - a);
    if (out <= 0) return;
    dst.r = (r * a + dst.r * dst.a * (1 - a)) / out;
    dst.g = (g * a + dst.g * dst.a * (1 - a)) / out;
    dst.b = (b * a + dst.b * dst.a * (1 - a)) / out;
    dst.a = out;
}

double smooth(double edge0, double edge1, double x) {
    double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A fixed pseudo-random value in [0, 1) for an index, so every run draws the
// same stars and fireflies.
double hashed(int i, int salt) {
    unsigned v = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return (v & 0xFFFFFF) / double(0x1000000);
}

// A soft round light at (lx, ly).
void light(Rgba& p, double x, double y, double lx, double ly, double r, double glowAlpha,
           double coreAlpha, double pane) {
    const double d = std::hypot(x - lx, y - ly);
    blend(p, 0.75, 0.95, 1.0, std::exp(-std::pow(d / (r * 2.4), 2)) * glowAlpha * pane);
    blend(p, 1.0, 1.0, 0.9, (1 - smooth(r * 0.45, r, d)) * coreAlpha * pane);
}

Rgba pixel(int px, int py, int frame) {
    const double x = px + 0.5, y = py + 0.5;
    const double c = kSize / 2.0;
    const double phase = 2 * kPi * frame / kFrames;
    Rgba p;
    // A round pane of night sky that fades into the black around it instead
    // of ending in a hard edge.
    const double d = std::hypot(x - c, y - c);
    const double pane = 1 - smooth(kSize * 0.36, kSize * 0.49, d);
    const double skyT = std::clamp(y / kSize, 0.0, 1.0);
    blend(p, 0.05 + 0.10 * skyT, 0.07 + 0.10 * skyT, 0.20 + 0.12 * skyT, pane);
    // Twinkling stars.
    for (int i = 0; i < 40; ++i) {
        const double sx = kSize * (0.12 + 0.76 * hashed(i, 1)),
                     sy = kSize * (0.1 + 0.4 * hashed(i, 2));
        const double tw = 0.5 + 0.5 * std::sin(phase * (1 + i % 3) + 6.28 * hashed(i, 3));
        const double sd = std::hypot(x - sx, y - sy);
        blend(p, 1, 1, 0.95, (1 - smooth(0.4, 1.3, sd)) * (0.3 + 0.7 * tw) * pane);
    }
    // The moon, low on the right.
    {
        const double mx = c + kSize * 0.2, my = c - kSize * 0.18;
        const double md = std::hypot(x - mx, y - my);
        blend(p, 1.0, 0.96, 0.8, std::exp(-std::pow(md / 40, 2)) * 0.25 * pane);
        blend(p, 1.0, 0.97, 0.86, (1 - smooth(15, 16.5, md)) * pane);
    }
    // Two hills of meadow, the nearer one with blades of grass swaying.
    const double far = c + kSize * 0.12 - 14 * std::cos((x - c) / kSize * kPi * 1.6 + 0.7);
    if (y > far) blend(p, 0.10, 0.26, 0.18, pane);
    const double sway = 2.5 * std::sin(phase + x * 0.05);
    const double hill = c + kSize * 0.2 - 12 * std::cos((x - c) / kSize * kPi);
    const double blade =
        6 * std::fabs(std::sin((x + sway) * 0.9)) * (0.6 + 0.4 * std::sin(x * 0.21));
    if (y > hill - blade) blend(p, 0.16, 0.42, 0.20, pane);
    // Fireflies drifting up from the grass and blinking.
    for (int i = 0; i < 9; ++i) {
        const double t = std::fmod(frame / double(kFrames) + hashed(i, 4), 1.0);
        const double fx = kSize * (0.2 + 0.6 * hashed(i, 5)) + 10 * std::sin(phase * 2 + i);
        const double fy = hill - 6 - t * kSize * 0.3;
        const double blink = std::sin(t * kPi);
        light(p, x, y, fx, fy, 2.2, 0.5 * blink, 0.9 * blink, pane);
    }
    // The wisp loops once through the animation, trailing light.
    for (int trail = 8; trail >= 0; --trail) {
        const double t = phase - trail * 0.16;
        const double wx = c + kSize * 0.24 * std::sin(t);
        const double wy = c - kSize * 0.02 + kSize * 0.1 * std::sin(2 * t);
        const double r = trail == 0 ? 11.0 : 9.0 - trail;
        const double fade = 1.0 - trail / 9.0;
        light(p, x, y, wx, wy, r, 0.6 * fade, fade, pane);
    }
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: splashgen OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    for (int f = 0; f < kFrames; ++f) {
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            std::fprintf(stderr, "splashgen: %s\n", SDL_GetError());
            return 1;
        }
        auto* row = static_cast<Uint8*>(s->pixels);
        for (int y = 0; y < kSize; ++y, row += s->pitch) {
            for (int x = 0; x < kSize; ++x) {
                Rgba p = pixel(x, y, f);
                auto byte = [](double v) {
                    return Uint8(std::lround(std::clamp(v, 0.0, 1.0) * 255));
                };
                row[x * 4 + 0] = byte(p.r);
                row[x * 4 + 1] = byte(p.g);
                row[x * 4 + 2] = byte(p.b);
                row[x * 4 + 3] = byte(p.a);
            }
        }
        char name[32];
        std::snprintf(name, sizeof name, "frame%02d.png", f);
        const std::string path = (out / name).string();
        if (IMG_SavePNG(s, path.c_str()) != 0) {
            std::fprintf(stderr, "splashgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
            SDL_FreeSurface(s);
            return 1;
        }
        SDL_FreeSurface(s);
    }
    return 0;
}
