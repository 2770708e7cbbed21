/*
 * Mixes voices into a fixed-length float buffer and writes the result as 16-bit mono WAV. Tone,
 * Bell and Noise turn times into sample ranges with Index, shape them with Attack and Release, and
 * add to what is there. Room then echoes the mix, Finish levels it in place, and WriteWav stores
 * it, so calls belong in that order. Noise and Random01 share one generator, which ties the random
 * values to call order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace synth {

namespace {
constexpr float TWO_PI = 2 * std::numbers::pi_v<float>;
constexpr float MIN_ATTACK = 0.004f;    // below ~3 ms an onset clicks
constexpr float NOTE_RELEASE = 0.012f;  // every note ends on a short fade, never a cut
}  // namespace

const Synth::Partials Synth::SINE = {{1.f, 1.f}};
const Synth::Partials Synth::MALLET = {{1.f, 1.f}, {3.93f, 0.18f}, {9.8f, 0.04f}};
// Odd harmonics only, as in a square wave, but weaker than its 1/3 and 1/5 levels, which takes off
// the edge.
const Synth::Partials Synth::SOFT_SQUARE = {{1.f, 1.f}, {3.f, 0.22f}, {5.f, 0.07f}};
const Synth::Partials Synth::BRASS = {
    {1.f, 1.f}, {2.f, 0.5f}, {3.f, 0.3f}, {4.f, 0.15f}, {5.f, 0.07f}};

// Unsigned arithmetic wraps by definition, so any seed works. The multiplication spreads
// neighbouring seeds apart. The buffer never grows later, so the length must include tails.
Synth::Synth(float seconds, uint32_t seed)
    : buf(static_cast<size_t>(seconds * RATE), 0.f), rng(seed * 2654435761u + 1) {}

// Clamps to the buffer at both ends, so the voice loops need no bounds checks: a negative time
// gives 0, a late one the buffer size.
size_t Synth::Index(float t) const {
    return std::min(buf.size(), static_cast<size_t>(std::max(0.f, t) * RATE));
}

// Half a cosine wave, rising from 0 through 0.5 at mid-attack to 1, with no corner at either end.
// A request of 0.003 s becomes 0.004 s.
float Synth::Attack(float t, float attack) {
    const float a = std::max(attack, MIN_ATTACK);
    if (t >= a)
        return 1.f;
    return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t / a);
}

float Synth::Release(float t, float dur) {
    const float left = dur - t;
    if (left >= NOTE_RELEASE)
        return 1.f;
    return std::max(0.f, left / NOTE_RELEASE);
}

// Keeps the upper 24 bits, since the low bits of such a generator repeat quickly. A float holds 24
// bits exactly, so the result stays below 1.
float Synth::Random01() {
    rng = rng * 1664525u + 1013904223u;
    return static_cast<float>(rng >> 8) / static_cast<float>(1u << 24);
}

void Synth::Tone(float at, float dur, float f0, float f1, float amp, float attack, float decay,
                 const Partials& partials, float vibratoHz, float vibratoDepth) {
    const size_t start = Index(at);
    const size_t end = Index(at + dur);
    // Each partial accumulates its own phase, so the wave stays continuous while glide and vibrato
    // change the frequency.
    std::vector<float> phase(partials.size(), 0.f);
    for (size_t i = start; i < end; ++i) {
        const float t = static_cast<float>(i - start) / RATE;
        // Glides by equal ratios, so both frequencies must be above zero. From 330 to 660 Hz the
        // midpoint is about 467 Hz, half an octave up.
        float f = f0 * std::pow(f1 / f0, t / dur);
        if (vibratoHz > 0)
            f *= 1.f + vibratoDepth * std::sin(TWO_PI * vibratoHz * t);
        float env = amp * Attack(t, attack) * Release(t, dur);
        if (decay > 0)
            env *= std::exp(-t / decay);
        float s = 0;
        for (size_t p = 0; p < partials.size(); ++p) {
            const float pf = f * partials[p].first;
            if (pf >= RATE * 0.45f)
                continue;  // above the band: it would fold back as noise
            // Upper partials fade faster, as on a struck bar.
            const float fade =
                decay > 0 ? std::exp(-t * (partials[p].first - 1.f) / (4 * decay)) : 1.f;
            s += partials[p].second * fade * std::sin(phase[p]);
            phase[p] += TWO_PI * pf / RATE;
        }
        buf[i] += env * s;
    }
}

void Synth::Bell(float at, float freq, float dur, float amp, float ratio, float index,
                 float decay) {
    const size_t start = Index(at);
    const size_t end = Index(at + dur);
    for (size_t i = start; i < end; ++i) {
        const float t = static_cast<float>(i - start) / RATE;
        const float env = amp * Attack(t, MIN_ATTACK) * Release(t, dur) * std::exp(-t / decay);
        // The index fades 2.5 times as fast as the level, so the tail nears a pure sine. Both
        // divide by decay, which must be above zero.
        const float idx = index * std::exp(-t / (decay * 0.4f));
        const float mod = idx * std::sin(TWO_PI * freq * ratio * t);
        buf[i] += env * std::sin(TWO_PI * freq * t + mod);
    }
}

void Synth::Noise(float at, float dur, float amp, float fromHz, float toHz, float q, float attack,
                  float decay) {
    const size_t start = Index(at);
    const size_t end = Index(at + dur);
    float low = 0;
    float band = 0;
    float smooth = 0;
    const float damp = 1.f / std::max(q, 0.5f);
    for (size_t i = start; i < end; ++i) {
        const float t = static_cast<float>(i - start) / RATE;
        // The cap matters because this filter turns unstable as its centre frequency climbs
        // towards the sample rate.
        const float fc = std::min(9000.f, fromHz * std::pow(toHz / fromHz, t / dur));
        const float f = 2 * std::sin(std::numbers::pi_v<float> * fc / RATE);
        const float in = 2 * Random01() - 1;
        // Chamberlin state-variable filter: the band-pass output.
        low += f * band;
        const float high = in - low - damp * band;
        band += f * high;
        float env = amp * Attack(t, attack) * Release(t, dur);
        if (decay > 0)
            env *= std::exp(-t / decay);
        // A one-pole low-pass an octave above the band softens the hiss above it.
        const float k =
            1 - std::exp(-2 * std::numbers::pi_v<float> * std::min(2 * fc, 16000.f) / RATE);
        // Uses twice the centre frequency, held to 16 kHz, so the hold takes effect once the band
        // passes 8 kHz.
        smooth += k * (band - smooth);
        buf[i] += env * smooth;
    }
}

void Synth::Room(float mix) {
    // Reads from a copy so that reflections are not echoed again. Those that fall past the end are
    // dropped.
    const std::vector<float> dry = buf;
    const float delays[] = {0.029f, 0.041f, 0.067f, 0.083f};
    const float gains[] = {0.5f, 0.38f, 0.26f, 0.18f};
    for (int k = 0; k < 4; ++k) {
        const size_t d = static_cast<size_t>(delays[k] * RATE);
        for (size_t i = d; i < buf.size(); ++i)
            buf[i] += mix * gains[k] * dry[i - d];
    }
}

void Synth::Finish(float peakDb) {
    // DC blocker (about 20 Hz), so low glides leave no offset behind.
    float prevIn = 0;
    float prevOut = 0;
    for (float& s : buf) {
        const float out = s - prevIn + 0.997f * prevOut;
        prevIn = s;
        prevOut = out;
        s = out;
    }
    // Covers 882 samples, or the whole buffer if shorter, and brings the last one to exactly zero.
    const size_t fade = std::min(buf.size(), static_cast<size_t>(0.02f * RATE));
    for (size_t i = 0; i < fade; ++i)
        buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    // Measured after the filter and fade, since both can change the peak. Silence returns early,
    // avoiding a division by zero.
    float peak = 0;
    for (float s : buf)
        peak = std::max(peak, std::fabs(s));
    if (peak <= 0)
        return;
    // Converts decibels to amplitude: -3 gives about 0.708 and -8 about 0.398.
    const float gain = std::pow(10.f, peakDb / 20.f) / peak;
    for (float& s : buf)
        s *= gain;
}

bool Synth::WriteWav(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first, as WAV requires, whatever the byte order of the machine.
    auto u32 = [&](uint32_t v) {
        const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        out.write(b, 4);
    };
    auto u16 = [&](uint16_t v) {
        const char b[2] = {char(v), char(v >> 8)};
        out.write(b, 2);
    };
    const auto bytes = static_cast<uint32_t>(buf.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the data
    // header, plus samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(RATE);
    u32(RATE * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (float s : buf) {
        const float c = std::clamp(s, -1.f, 1.f);
        // Going through int16_t keeps the bit pattern of negative samples; -1 becomes -32767.
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
    }
    return static_cast<bool>(out);
}

}  // namespace synth
