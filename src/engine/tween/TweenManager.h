#pragma once

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Tween;

// Advances the scene's live tweens once per frame, after routines.
class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    void Update(double scaledDelta, double unscaledDelta);
    void Clear();
    // Kills (without completing) every tween that animates `object`.
    void KillObject(const GameObject* object);
    size_t LiveCount() const;

private:
    std::vector<std::unique_ptr<Tween>> tweens;
};

}  // namespace engine
