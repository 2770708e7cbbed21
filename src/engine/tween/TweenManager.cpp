#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {
// Ids come from the engine so a handle kept across a scene change never names a
// tween of the new scene.
struct TweenIds {
    uint64_t last = 0;
};

int64_t CurrentFrame() {
    const Engine* engine = Engine::TryGet();
    return engine != nullptr ? engine->time.frameCount : -1;
}

bool LinkedBelow(const Tween& t, const GameObject& object) {
    return t.linkedObject() != nullptr &&
           t.linkedObject()->transform().IsChildOf(object.transform());
}
}  // namespace

TweenManager::TweenManager() {
    tweens.reserve(64);
}

TweenManager::~TweenManager() {
    tweens.clear();
    byId.clear();
}

uint64_t TweenManager::NextId() {
    if (Engine* engine = Engine::TryGet())
        return ++engine->Globals<TweenIds>().last;
    return ++localIds;
}

Tween& TweenManager::Add(std::unique_ptr<Tween> tween) {
    Tween& t = *tween;
    t.manager_ = this;
    t.id_ = NextId();
    t.bornFrame_ = CurrentFrame();
    byId[t.id_] = &t;
    tweens.push_back(std::move(tween));
    return t;
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    for (size_t i = tweens.size(); i-- > 0;) {
        if (tweens[i].get() == &tween)
            return std::move(tweens[i]);  // the empty slot goes at the next flush
    }
    return nullptr;
}

void TweenManager::Update(double scaledDelta, double unscaledDelta) {
    const int64_t scaled = SecondsToMicros(scaledDelta);
    const int64_t unscaled = SecondsToMicros(unscaledDelta);
    const int64_t frame = CurrentFrame();
    ++updating;
    // Tweens added by callbacks land past `count` and wait for the next frame anyway.
    const size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens[i].get();
        if (t == nullptr || !t->IsActive() || (frame >= 0 && t->bornFrame_ == frame))
            continue;
        const int64_t delta = t->realTime_ ? unscaled : scaled;
        if (delta > 0)
            t->Advance(delta);
    }
    --updating;
    if (updating == 0)
        Flush();
}

void TweenManager::Flush() {
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
}

void TweenManager::Clear() {
    if (updating > 0) {
        for (auto& t : tweens) {
            if (t)
                t->killed_ = true;
        }
        return;
    }
    tweens.clear();
    byId.clear();
}

// Every live tween that `matches`, top-level or nested; a match's own steps are not searched.
template <class Match>
std::vector<Tween*> TweenManager::CollectLive(Match&& matches) const {
    std::vector<Tween*> found;
    std::vector<Tween*> pending;
    for (const auto& owned : tweens) {
        if (owned && owned->IsActive())
            pending.push_back(owned.get());
    }
    while (!pending.empty()) {
        Tween* t = pending.back();
        pending.pop_back();
        if (t->killed_)
            continue;
        if (matches(*t)) {
            found.push_back(t);
            continue;
        }
        for (size_t i = 0; i < t->NestedCount(); ++i) {
            if (Tween* n = t->Nested(i))
                pending.push_back(n);
        }
    }
    return found;
}

void TweenManager::KillObject(const GameObject* object) {
    if (object == nullptr)
        return;
    // Nested tweens too: none of them may touch the object again.
    for (Tween* t : CollectLive([object](const Tween& t) { return LinkedBelow(t, *object); }))
        t->killed_ = true;
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (target == nullptr)
        return 0;
    // Collected first: completing runs callbacks, which may add tweens.
    std::vector<Tween*> found =
        CollectLive([target](const Tween& t) { return t.target() == target; });
    // Creation order, so completions fire their callbacks in a predictable order.
    std::sort(found.begin(), found.end(), [](Tween* a, Tween* b) { return a->id() < b->id(); });
    int count = 0;
    ++updating;
    for (Tween* t : found) {
        if (!t->IsActive())
            continue;  // ended by an earlier completion's callback
        ++count;
        t->Kill(complete);
    }
    --updating;
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    for (const auto& t : tweens) {
        if (t && t->IsActive() && t->target() == target)
            return true;
    }
    return false;
}

Tween* TweenManager::Find(uint64_t id) const {
    const auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

size_t TweenManager::LiveCount() const {
    return static_cast<size_t>(std::count_if(tweens.begin(), tweens.end(),
                                             [](const auto& t) { return t && t->IsActive(); }));
}

}  // namespace engine
