#include "engine/tween/TweenManager.h"

namespace engine {

class Tween {
public:
    virtual ~Tween() = default;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
void TweenManager::Update(double, double) {}
void TweenManager::Clear() {
    tweens.clear();
}
void TweenManager::KillObject(const GameObject*) {}
size_t TweenManager::LiveCount() const {
    return tweens.size();
}

}  // namespace engine
