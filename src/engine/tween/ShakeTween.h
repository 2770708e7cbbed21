#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Jumps between random offsets around the start value and ends exactly on it. The
// offsets come from the engine's seeded random source, so a seed replays the shake.
class ShakeTween final : public Tween {
public:
    using Getter = std::function<Vec3()>;
    using Setter = std::function<void(Vec3)>;

    // `vibrato`: offsets visited over the duration (at least 1). `randomness` 0..180
    // degrees: how far each new direction may turn from the opposite of the last one.
    // `fadeOut`: the offsets shrink towards the end.
    ShakeTween(float durationSeconds, Vec3 strength, int vibrato, float randomness, bool fadeOut,
               Getter get, Setter set);

protected:
    void OnStart() override;
    void Apply(float eased, int64_t increments) override;

private:
    Vec3 RandomOffset(int index);

    Vec3 start;
    Vec3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
    Getter get;
    Setter set;
    // The segment being shown runs from offset `fromOffset` to `toOffset`.
    int segment = -1;
    float lastProgress = 0;
    float angle = 0;
    Vec3 fromOffset;
    Vec3 toOffset;
};

}  // namespace engine
