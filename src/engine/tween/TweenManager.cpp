/*
 * Owns the scene's top-level tweens and steps them by the frame's scaled or real delta. Add gives
 * a tween its id and enters it in the lookup maps by id, target and linked object, and the tween's
 * destructor takes it out again through Forget. While `updating` is above zero nothing is erased
 * from the list: ended and killed tweens are only flagged, and Flush destroys them when the
 * outermost Update is done. That keeps raw pointers and list positions good while callbacks run.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

namespace {
// Ids come from the engine so a handle kept across a scene change never names a
// tween of the new scene.
struct TweenIds {
    uint64_t last = 0;
};

int64_t CurrentFrame() {
    // Without an engine the frame is -1, and Update then skips its test for tweens born this
    // frame.
    const Engine* engine = Engine::TryGet();
    return engine != nullptr ? engine->time.frameCount : -1;
}

void CollectSubtree(const Transform& transform, std::vector<const GameObject*>& out) {
    out.push_back(&transform.gameObject());
    for (const Transform* child : transform.children())
        CollectSubtree(*child, out);
}
}  // namespace

TweenManager::TweenManager() {
    tweens.reserve(64);
}

TweenManager::~TweenManager() {
    // Each tween's destructor calls Forget, which edits the maps, so the tweens go while the maps
    // still exist.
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
    // A target or link set before the tween had a manager was only stored, so it is entered here.
    Index(t);
    tweens.push_back(std::move(tween));
    return t;
}

std::unique_ptr<Tween> TweenManager::Release(Tween& tween) {
    for (size_t i = tweens.size(); i-- > 0;) {
        // Emptying the slot instead of erasing it keeps the positions that a running Update loop
        // counts on.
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
    // Goes by index because a callback may add a tween and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        Tween* t = tweens[i].get();
        if (t == nullptr || !t->IsActive() || (frame >= 0 && t->bornFrame_ == frame))
            continue;
        const int64_t delta = t->realTime_ ? unscaled : scaled;
        // With a zero delta, as for game time at time scale 0, the tween is not touched and its
        // OnUpdate does not fire.
        if (delta > 0)
            t->Advance(delta);
    }
    --updating;
    if (updating == 0)
        Flush();
}

int64_t TweenManager::NextWakeMicros(const TimeState& time) const {
    int64_t next = NO_WAKE;
    for (const auto& owned : tweens) {
        const Tween* t = owned.get();
        if (t == nullptr || !t->IsActive())
            continue;
        const int64_t quiet = t->QuietMicros();
        // Quiet time is counted on the tween's own clock, so game time is converted to real time
        // before the two kinds are compared.
        next = std::min(next, t->IsRealTime() ? quiet : time.ScaledToRealMicros(quiet));
        if (next == 0)
            return 0;
    }
    return next;
}

void TweenManager::Flush() {
    std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return !t || !t->IsActive(); });
}

void TweenManager::Clear() {
    // Tweens may be on the call stack here, so they are only marked; a later Flush destroys them.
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

void TweenManager::Index(Tween& t) {
    if (t.target_ != nullptr)
        byTarget[t.target_].push_back(&t);
    if (t.object_ != nullptr)
        byLink[t.object_].push_back(&t);
}

void TweenManager::Drop(Index_& index, const void* key, Tween* tween) {
    if (key == nullptr)
        return;
    const auto it = index.find(key);
    if (it == index.end())
        return;
    std::erase(it->second, tween);
    // Removing empty lists keeps the maps from growing with keys that no tween uses any more.
    if (it->second.empty())
        index.erase(it);
}

void TweenManager::Unindex(Tween& t) {
    Drop(byTarget, t.target_, &t);
    Drop(byLink, t.object_, &t);
}

void TweenManager::Forget(Tween& t) {
    byId.erase(t.id_);
    Unindex(t);
}

// Walks from each candidate up to its top-level tween and drops it if an ancestor is killed or
// matches too. If a sequence and one of its steps share a target, only the sequence is returned,
// so the step is not handled twice. The result is a separate list, so callers may change the index
// while going through it.
template <class Match>
std::vector<Tween*> TweenManager::Reachable(const std::vector<Tween*>& candidates,
                                            Match&& matches) {
    std::vector<Tween*> found;
    for (Tween* t : candidates) {
        bool live = !t->killed_;
        const Tween* top = t;
        for (const Tween* p = t->parent_; live && p != nullptr; p = p->parent_) {
            live = !p->killed_ && !matches(*p);
            top = p;
        }
        if (live && top->IsActive())
            found.push_back(t);
    }
    return found;
}

// Sets the flag directly, so neither completion nor any callback runs.
void TweenManager::KillLinkedTo(const GameObject* object) {
    const auto it = byLink.find(object);
    if (it == byLink.end())
        return;
    // Nested tweens too: none of them may touch the object again.
    for (Tween* t :
         Reachable(it->second, [object](const Tween& p) { return p.linkedObject() == object; }))
        t->killed_ = true;
}

void TweenManager::KillObject(const GameObject* object) {
    if (object == nullptr)
        return;
    std::vector<const GameObject*> subtree;
    CollectSubtree(object->transform(), subtree);
    for (const GameObject* go : subtree)
        KillLinkedTo(go);
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    if (target == nullptr)
        return 0;
    // Collected first: completing runs callbacks, which may add tweens.
    const auto it = byTarget.find(target);
    if (it == byTarget.end())
        return 0;
    std::vector<Tween*> found =
        Reachable(it->second, [target](const Tween& t) { return t.target() == target; });
    // Creation order, so completions fire their callbacks in a predictable order.
    std::sort(found.begin(), found.end(), [](Tween* a, Tween* b) { return a->id() < b->id(); });
    int count = 0;
    // Holds off destruction, so the pointers in `found` stay valid even if a completion callback
    // calls Clear or Update.
    ++updating;
    for (Tween* t : found) {
        // With three matches where the first one's callback kills the second, the count returned
        // is 2.
        if (!t->IsActive())
            continue;  // ended by an earlier completion's callback
        ++count;
        t->Kill(complete);
    }
    --updating;
    return count;
}

bool TweenManager::IsTweening(const void* target) const {
    const auto it = byTarget.find(target);
    if (it == byTarget.end())
        return false;
    // Counts top-level tweens only; a step inside a sequence does not make its target count as
    // tweening.
    return std::any_of(it->second.begin(), it->second.end(),
                       [](const Tween* t) { return !t->IsNested() && t->IsActive(); });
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
