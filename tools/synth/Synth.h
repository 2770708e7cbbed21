#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace synth {

// A mono sound being built at 44.1 kHz: voices are added into one float buffer, then
// Finish() removes DC, fades the very end and scales to a target peak.
class Synth {
public:
    static constexpr int RATE = 44100;

    // (frequency ratio, level) pairs: the colour of an additive tone.
    using Partials = std::vector<std::pair<float, float>>;
    static const Partials SINE;
    static const Partials MALLET;  // marimba-like: fundamental, a soft 4th and 10th partial
    static const Partials SOFT_SQUARE;
    static const Partials BRASS;

    Synth(float seconds, uint32_t seed);

    // An additive tone from `at` for `dur` seconds, gliding from f0 to f1, with a soft
    // attack and an exponential decay of time constant `decay` (0 = held).
    void Tone(float at, float dur, float f0, float f1, float amp, float attack, float decay,
              const Partials& partials = SINE, float vibratoHz = 0, float vibratoDepth = 0);
    // A two-operator FM bell: bright at the strike, mellowing as the index decays.
    void Bell(float at, float freq, float dur, float amp, float ratio = 3.5f, float index = 1.5f,
              float decay = 0.25f);
    // Filtered noise: a band sweeping from fromHz to toHz over the burst.
    void Noise(float at, float dur, float amp, float fromHz, float toHz, float q, float attack,
               float decay);
    // A few short reflections, so dry tones sit in a small room.
    void Room(float mix);
    void Finish(float peakDb);

    float Random01();  // deterministic per sound, so builds are reproducible
    bool WriteWav(const std::string& path) const;

private:
    size_t Index(float t) const;
    static float Attack(float t, float attack);
    static float Release(float t, float dur);

    std::vector<float> buf;
    uint32_t rng;
};

}  // namespace synth
