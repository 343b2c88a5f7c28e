#include "SoundSynth.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Fmath.h"
#include "Rng.h"

namespace tools {

using namespace fmath;

namespace {

constexpr double kTwoPi = 2 * kPi;

double noteHz(int semitonesFromA4) {
    double f = 440;
    double step = 1.0594630943592953;
    if (semitonesFromA4 >= 0)
        for (int i = 0; i < semitonesFromA4; ++i) f *= step;
    else
        for (int i = 0; i < -semitonesFromA4; ++i) f /= step;
    return f;
}

// Adds a bell-like tone with a few partials and an exponential decay. The
// phase is advanced by a rotation so no sin call is needed per sample.
void addTone(std::vector<float>& buf, double start, double hz, double dur, double amp, double decay,
             const std::vector<double>& partials, double attack = 0.005, bool wrap = false) {
    int n = static_cast<int>(dur * SoundSynth::kRate);
    int s0 = static_cast<int>(start * SoundSynth::kRate);
    int size = static_cast<int>(buf.size());
    for (size_t p = 0; p < partials.size(); ++p) {
        double f = hz * (p + 1);
        if (f > SoundSynth::kRate / 2.2) break;
        double w = kTwoPi * f / SoundSynth::kRate;
        double c = cosD(w), s = sinD(w), re = 1, im = 0;
        double env = 1, k = expD(-decay * (1 + p * 0.6) / SoundSynth::kRate);
        for (int i = 0; i < n; ++i) {
            double a = i < attack * SoundSynth::kRate ? i / (attack * SoundSynth::kRate) : 1;
            double tail = n - i < 400 ? (n - i) / 400.0 : 1;
            int idx = s0 + i;
            if (wrap) idx %= size;
            if (idx >= 0 && idx < size)
                buf[static_cast<size_t>(idx)] +=
                    static_cast<float>(amp * partials[p] * env * a * tail * im);
            double nr = re * c - im * s;
            im = re * s + im * c;
            re = nr;
            env *= k;
            if ((i & 1023) == 0) {  // keep the rotation on the unit circle
                double m = sqrtD(re * re + im * im);
                re /= m;
                im /= m;
            }
        }
    }
}

void normalise(std::vector<float>& b, float peak) {
    float m = 0;
    for (float v : b) m = std::max(m, std::abs(v));
    if (m > 0)
        for (float& v : b) v *= peak / m;
}

// Peaks in the files, set for the busiest moments of play rather than for
// each sound alone: the mixer only adds the channels up and clamps, so
// penalised misses, a hint, eight quick finds and the round fanfare over the
// music (played at 0.4) and the running-out ticks (at 0.8) must still sum
// below full scale, wherever the music and the ticks fall. Within that the
// levels were balanced by loudness rather than peak: the chimes and the hint
// alike, the miss buzz (dense, so louder than its peak says) a little under,
// the fanfare and the scene swell a little over, the music about 6 dB under
// the chimes and the ticks a few dB under the music.
namespace level {
constexpr float kChime = 0.33f;  // the lowest chime; higher ones a little less
constexpr float kMiss = 0.27f;
constexpr float kHint = 0.25f;
constexpr float kAdvance = 0.36f;
constexpr float kTicks = 0.22f;
constexpr float kFanfare = 0.37f;
constexpr float kClick = 0.36f;
constexpr float kMusic = 0.32f;
}  // namespace level

std::vector<float> blank(double seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * SoundSynth::kRate), 0.f);
}

}  // namespace

std::vector<float> SoundSynth::foundChime(int step) const {
    static const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
    auto b = blank(0.9);
    step = std::clamp(step, 1, 10);
    int root = 3 + scale[step - 1];  // from C5 upward
    // A quick ring-down, so chimes of quick finds do not pile up.
    addTone(b, 0, noteHz(root), 0.85, 0.6, 9, {1, 0.35, 0.12, 0.05});
    addTone(b, 0.07, noteHz(root + 7), 0.75, 0.4, 10, {1, 0.3, 0.1});
    // The ear hears the higher chimes louder at the same peak.
    normalise(b, level::kChime * (1 - 0.035f * static_cast<float>(step - 1)));
    return b;
}

std::vector<float> SoundSynth::missedBuzz() const {
    auto b = blank(0.32);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double hz = 150 - 60 * t / 0.32;
        phase += hz / kRate;
        double saw = 2 * (phase - floorD(phase)) - 1;
        // Falling away quickly after the attack, so a burst of misses is
        // heard as separate buzzes rather than one dense drone.
        double fall = 1 - t / 0.32;
        double env = (t < 0.01 ? t / 0.01 : 1) * fall * fall;
        b[i] = static_cast<float>(saw * env * 0.5);
    }
    // Soften the edge twice: the saw's upper harmonics are what grate.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i < b.size(); ++i) b[i] = b[i - 1] * 0.6f + b[i] * 0.4f;
    normalise(b, level::kMiss);
    return b;
}

std::vector<float> SoundSynth::hintSparkle() const {
    auto b = blank(1.1);
    Rng rng("hint", 1);
    static const int notes[] = {15, 19, 22, 27, 31, 34, 39};
    // The higher notes are softer, purer and shorter, so the sparkle is bright
    // without a piercing top ringing on.
    for (int k = 0; k < 7; ++k)
        addTone(b, k * 0.08 + rng.range(0, 0.02), noteHz(notes[k]), 0.5, 0.4 * (1 - 0.1 * k),
                9 + 2.5 * k, {1, k < 3 ? 0.2 : 0.06});
    normalise(b, level::kHint);
    return b;
}

std::vector<float> SoundSynth::advanceSwell() const {
    auto b = blank(2.0);
    static const int chord[] = {-9, -5, -2, 3, 7};
    for (int k = 0; k < 5; ++k) {
        auto t = blank(2.0);
        addTone(t, 0, noteHz(chord[k]), 1.95, 0.3, 0.3, {1, 0.5, 0.25, 0.12});
        for (size_t i = 0; i < t.size(); ++i) {
            double x = static_cast<double>(i) / t.size();
            double env = x < 0.6 ? x / 0.6 : (1 - x) / 0.4;
            b[i] += static_cast<float>(t[i] * env * env);
        }
    }
    normalise(b, level::kAdvance);
    return b;
}

std::vector<float> SoundSynth::tickingLoop() const {
    auto b = blank(1.0);  // exactly one second: loops seamlessly
    for (int k = 0; k < 2; ++k) {
        auto t = blank(1.0);
        addTone(t, k * 0.5, k ? 1250 : 1600, 0.07, 0.6, 35, {1, 0.35, 0.15});
        // A soft knock of filtered noise: the tick stays crisp without a spike.
        Rng rng("tick", static_cast<uint64_t>(k));
        double knock = 0;
        for (int i = 0; i < 200; ++i) {
            knock = knock * 0.5 + rng.range(-0.2, 0.2) * 0.5;
            t[static_cast<size_t>(k * kRate / 2 + i)] +=
                static_cast<float>(knock * (1 - i / 200.0));
        }
        for (size_t i = 0; i < b.size(); ++i) b[i] += t[i];
    }
    normalise(b, level::kTicks);
    return b;
}

std::vector<float> SoundSynth::winFanfare() const {
    // It starts with the chime of the last find: a short breath first lets
    // that chime ring out instead of piling the fanfare onto its attack.
    const double lead = 0.12;
    auto b = blank(2.4 + lead);
    static const int notes[] = {3, 7, 10, 15};
    for (int k = 0; k < 4; ++k)
        addTone(b, lead + k * 0.16, noteHz(notes[k]), k == 3 ? 1.9 : 0.5, 0.35, 2.2,
                {1, 0.7, 0.5, 0.35, 0.2, 0.1}, 0.02);
    addTone(b, lead + 0.64, noteHz(10), 1.7, 0.2, 2.0, {1, 0.6, 0.4, 0.2}, 0.02);
    addTone(b, lead + 0.64, noteHz(7), 1.7, 0.2, 2.0, {1, 0.6, 0.4, 0.2}, 0.02);
    normalise(b, level::kFanfare);
    return b;
}

std::vector<float> SoundSynth::buttonClick() const {
    auto b = blank(0.08);
    addTone(b, 0, 900, 0.07, 0.6, 60, {1, 0.4});
    normalise(b, level::kClick);
    return b;
}

std::vector<float> SoundSynth::musicLoop() const {
    // 16 bars of 4 beats at 90 beats a minute: exactly 42.666 s would not be a
    // whole number of samples, so the beat is set in samples.
    const int beat = kRate * 2 / 3;  // 14700 samples
    const int bars = 12;
    auto b = std::vector<float>(static_cast<size_t>(beat) * 4 * bars, 0.f);
    const double bt = static_cast<double>(beat) / kRate;
    // I - vi - IV - V in C, gentle.
    static const int chords[4][3] = {{-9, -5, -2}, {-12, -9, -5}, {-16, -12, -9}, {-14, -10, -7}};
    static const int melody[] = {3, 7, 10, 7, 12, 10, 7,  5,  3,  5, 7, 3, 0, 3, 5, 7,
                                 8, 7, 5,  3, 5,  7,  10, 12, 10, 7, 5, 7, 3, 2, 3, -1};
    Rng rng("music", 7);
    for (int bar = 0; bar < bars; ++bar) {
        const int* ch = chords[bar % 4];
        double t0 = bar * 4 * bt;
        for (int k = 0; k < 3; ++k)
            addTone(b, t0, noteHz(ch[k]), 4 * bt + 1.0, 0.08, 0.6, {1, 0.3, 0.1}, 0.25, true);
        addTone(b, t0, noteHz(ch[0] - 12), 4 * bt, 0.12, 0.9, {1, 0.4, 0.1}, 0.05, true);
        for (int e = 0; e < 8; ++e) {
            int n = ch[e % 3] + 12 + (e >= 4 ? 12 : 0) * (e % 2);
            addTone(b, t0 + e * bt / 2, noteHz(n), 1.2, 0.06, 3.5, {1, 0.25, 0.08}, 0.004, true);
        }
        if (bar >= 2) {
            for (int q = 0; q < 4; ++q) {
                if (rng.chance(0.25)) continue;
                int m = melody[((bar - 2) * 4 + q) % 32];
                addTone(b, t0 + q * bt, noteHz(m + 12), 1.6, 0.09, 2.0, {1, 0.5, 0.2, 0.08}, 0.01,
                        true);
            }
        }
    }
    normalise(b, level::kMusic);
    return b;
}

bool SoundSynth::writeWav(const std::string& path, const std::vector<float>& samples) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "contentgen: cannot write %s\n", path.c_str());
        return false;
    }
    auto u32 = [&](uint32_t v) {
        unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, f);
    };
    auto u16 = [&](uint16_t v) {
        unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, f);
    };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : samples) {
        double s = std::clamp(static_cast<double>(v), -1.0, 1.0) * 32767.0;
        u16(static_cast<uint16_t>(static_cast<int16_t>(s < 0 ? s - 0.5 : s + 0.5)));
    }
    bool ok = std::fclose(f) == 0;
    return ok;
}

}  // namespace tools
