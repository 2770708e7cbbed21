/*
 * Wraps a 64-bit Mersenne Twister and derives integers and floats from its raw output by its own
 * arithmetic. The static functions draw from the current engine's generators, so each draw shifts
 * the numbers that later callers of the same stream get.
 */
#include "engine/Random.h"

#include <random>

#include "engine/Engine.h"

namespace engine {

struct Random::Generator {
    std::mt19937_64 engine;
};

Random::Random(uint64_t seed)
    : gen(std::make_unique<Generator>(Generator{std::mt19937_64(seed)})) {}

// Copies the generator's state, so the copy continues with the same numbers but advances on its
// own.
Random::Random(const Random& other) : gen(std::make_unique<Generator>(*other.gen)) {}

Random& Random::operator=(const Random& other) {
    if (this != &other)
        *gen = *other.gen;
    return *this;
}

Random::~Random() = default;

void Random::Seed(uint64_t seed) {
    gen->engine.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Hand-rolled rather than std::uniform_int_distribution: its output differs
    // between standard libraries, and replays must not.
    const uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - minInclusive);
    // Redraws values past the last full multiple of span, which would favour low results. For a
    // span of 10 the remainder is 5, so the top 6 of the 2^64 values are rejected.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do {
        v = gen->engine();
    } while (v >= limit);
    return static_cast<int>(minInclusive + int64_t(v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // The shift keeps 53 bits, which a double holds exactly; dividing by the largest such value
    // makes both 0 and 1 reachable.
    const double unit = double(gen->engine() >> 11) / double((uint64_t(1) << 53) - 1);  // [0, 1]
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * unit);
}

int Random::RangeInt(int minInclusive, int maxExclusive) {
    return Engine::Get().random.Range(minInclusive, maxExclusive);
}
float Random::RangeFloat(float minInclusive, float maxInclusive) {
    return Engine::Get().random.Range(minInclusive, maxInclusive);
}
float Random::value() {
    return Engine::Get().random.Value();
}
Random& Random::Looks() {
    return Engine::Get().looksRandom;
}

}  // namespace engine
