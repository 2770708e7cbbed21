#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct TimeState;
class GameObject;
class Tween;

// Advances the scene's live tweens once per frame, after routines, in creation order.
// A tween created during a frame (in Update, a routine, a tween callback or LateUpdate)
// first advances in the next frame's tween phase, by that frame's delta: a 0.5 s tween
// made in frame N ends in frame N + 30 at 60 fps, whichever phase made it.
// Ended and killed tweens are only destroyed at the end of Update, so callbacks may
// kill or complete anything, themselves included.
class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    Tween& Add(std::unique_ptr<Tween> tween);
    template <class T, class... Args>
    T& Create(Args&&... args) {
        return static_cast<T&>(Add(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    void Update(double scaledDelta, double unscaledDelta);
    void Clear();
    // Kills (without completing) every tween linked to `object` or to an object below
    // it, also inside sequences (the sequence plays on without that step).
    void KillObject(const GameObject* object);
    // Kills, or completes, every tween with this target, also inside sequences.
    // Returns how many were active.
    int KillTweensOf(const void* target, bool complete = false);
    int CompleteTweensOf(const void* target) { return KillTweensOf(target, true); }
    bool IsTweening(const void* target) const;

    // Any tween of this manager, nested ones included, until it is destroyed.
    Tween* Find(uint64_t id) const;
    // Top-level tweens and sequences not yet ended or killed.
    size_t LiveCount() const;
    // Real microseconds until a live tween next changes anything (0: one is playing,
    // NO_WAKE: none is live or all are frozen with the time scale at 0).
    int64_t NextWakeMicros(const TimeState& time) const;

    // Kills every live tween linked to exactly this object (its children are not searched).
    void KillLinkedTo(const GameObject* object);

private:
    using Index_ = std::unordered_map<const void*, std::vector<Tween*>>;
    // Live tweens among `candidates`: not killed, in a live tree, and not inside a
    // sequence that `matches` itself (a match's own steps are not searched).
    template <class Match>
    static std::vector<Tween*> Reachable(const std::vector<Tween*>& candidates, Match&& matches);
    friend class Tween;
    friend class Sequence;
    std::unique_ptr<Tween> Release(Tween& tween);
    void Forget(Tween& tween);
    void Index(Tween& tween);
    void Unindex(Tween& tween);
    static void Drop(Index_& index, const void* key, Tween* tween);
    uint64_t NextId();
    void Flush();

    std::unordered_map<uint64_t, Tween*> byId;
    // Every tween of this manager, nested ones too, by what finds it.
    Index_ byTarget;
    Index_ byLink;
    std::vector<std::unique_ptr<Tween>> tweens;  // creation order; null where one left
    uint64_t localIds = 0;
    int updating = 0;
};

}  // namespace engine
