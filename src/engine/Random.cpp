#include "engine/Random.h"

#include "engine/Engine.h"

namespace engine {

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    // Hand-rolled rather than std::uniform_int_distribution: its output differs
    // between standard libraries, and replays must not.
    const uint64_t span = static_cast<uint64_t>(int64_t(maxExclusive) - minInclusive);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t v;
    do {
        v = gen();
    } while (v >= limit);
    return static_cast<int>(minInclusive + int64_t(v % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double unit = double(gen() >> 11) / double((uint64_t(1) << 53) - 1);  // [0, 1]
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
