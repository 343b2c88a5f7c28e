#pragma once
#include <string>
#include <vector>

namespace tools {

// Sound effects and the music loop, synthesised sample by sample with the
// deterministic math helpers; written as 16-bit mono PCM WAV.
class SoundSynth {
public:
    static constexpr int kRate = 22050;
    std::vector<float> foundChime(int step) const;  // step 1..10, rising
    std::vector<float> missedBuzz() const;
    std::vector<float> hintSparkle() const;
    std::vector<float> advanceSwell() const;
    std::vector<float> tickingLoop() const;
    std::vector<float> winFanfare() const;
    std::vector<float> buttonClick() const;
    // Notes are mixed into a circular buffer, so tails wrap round the seam.
    std::vector<float> musicLoop() const;
    static bool writeWav(const std::string& path, const std::vector<float>& samples);
};

}  // namespace tools
