#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The game's one random source, seeded once (`--seed`), so a seed and a script
// always replay the same run.
class Random {
public:
    explicit Random(uint64_t seed = 0);
    Random(const Random& other);
    Random& operator=(const Random& other);
    ~Random();
    void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

    // Static access to the current engine's source.
    static int RangeInt(int minInclusive, int maxExclusive);
    static float RangeFloat(float minInclusive, float maxInclusive);
    static float value();
    // The current engine's source for looks only (see Engine::looksRandom).
    static Random& Looks();

private:
    // The generator lives in the source file: <random> is too heavy for a header
    // that nearly every file includes.
    struct Generator;
    std::unique_ptr<Generator> gen;
};

}  // namespace engine
