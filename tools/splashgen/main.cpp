// splashgen OUT_DIR: draws the frames of the host's splash animation, a
// wisp of light circling over a strip of meadow, as frame00.png ... The
// same run always gives the same pixels.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int kSize = 240;
constexpr int kFrames = 12;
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

Rgba pixel(int px, int py, int frame) {
    const double x = px + 0.5, y = py + 0.5;
    const double c = kSize / 2.0;
    Rgba p;
    // A round pane of night sky.
    const double d = std::hypot(x - c, y - c);
    const double pane = 1 - smooth(kSize * 0.46, kSize * 0.47, d);
    blend(p, 0.07, 0.10, 0.22, pane);
    // The meadow: a low hill with blades of grass along its edge.
    const double hill = c + kSize * 0.18 - 10 * std::cos((x - c) / kSize * kPi);
    const double blade = 4 * std::fabs(std::sin(x * 0.9)) * (0.6 + 0.4 * std::sin(x * 0.21));
    if (y > hill - blade) blend(p, 0.16, 0.42, 0.20, pane);
    // The wisp circles once through the animation, trailing light.
    const double phase = 2 * kPi * frame / kFrames;
    for (int trail = 5; trail >= 0; --trail) {
        const double t = phase - trail * 0.18;
        const double wx = c + kSize * 0.22 * std::cos(t);
        const double wy = c - kSize * 0.05 + kSize * 0.12 * std::sin(t);
        const double r = (trail == 0 ? 9.0 : 7.0 - trail);
        const double glow = std::exp(-std::pow(std::hypot(x - wx, y - wy) / (r * 2.2), 2));
        const double core = 1 - smooth(r * 0.5, r, std::hypot(x - wx, y - wy));
        const double fade = 1.0 - trail / 6.0;
        blend(p, 0.75, 0.95, 1.0, glow * 0.55 * fade * pane);
        blend(p, 1.0, 1.0, 0.92, core * fade * pane);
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
