#pragma once

#include <cstdint>

namespace engine {

class Tween;

// Names a tween or sequence of the active scene by id. Tweens are destroyed when
// they end, so game code keeps one of these rather than a Tween&; once the tween
// has ended (or its scene is gone) the handle answers "not active" and does nothing.
struct TweenHandle {
    uint64_t id = 0;

    bool IsActive() const;
    void Kill(bool complete = false) const;
    void Complete() const;

    explicit operator bool() const { return id != 0; }
    bool operator==(const TweenHandle&) const = default;

private:
    Tween* Resolve() const;
};

}  // namespace engine
