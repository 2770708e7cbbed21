#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks at fixed offsets, played as one tween. A tween put in is owned
// by the sequence from then on. Every frame visits the times where something starts
// or ends in order, so one long frame still runs every step to its end and fires each
// callback and each nested OnComplete once, in time order. Steps are added before the
// sequence starts (after its delay); a sequence eases linearly unless told otherwise.
class Sequence : public Tween {
public:
    Sequence();
    ~Sequence() override;

    Sequence& Append(Tween& tween);
    // Starts with the step added last.
    Sequence& Join(Tween& tween);
    Sequence& Insert(float atSeconds, Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Moves everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetEase(Ease ease, float overshoot = EASE_DEFAULT_OVERSHOOT) {
        Tween::SetEase(ease, overshoot);
        return *this;
    }
    Sequence& SetUpdate(bool realTime) {
        Tween::SetUpdate(realTime);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }
    Sequence& SetTarget(const void* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetLink(const GameObject* object) {
        Tween::SetLink(object);
        return *this;
    }

protected:
    void OnStart() override;
    void RenderLoop(int64_t loop, double frac) override;
    void Rewind() override;
    int64_t BodyQuietMicros() const override;
    size_t NestedCount() const override { return steps.size(); }
    Tween* Nested(size_t index) const override;

private:
    enum class Phase : uint8_t { Waiting, Running, Done };
    struct Step {
        int64_t at = 0;
        std::unique_ptr<Tween> tween;    // or else a callback
        std::function<void()> callback;  // fired when the sequence passes `at` going forward
        Phase phase = Phase::Waiting;
    };

    bool CanAdd(const char* what) const;
    Sequence& Place(int64_t at, Tween& tween);
    void AddCallback(int64_t at, std::function<void()> callback);
    void Extend(int64_t end);
    void BeginLoop(int64_t loop);
    void MoveTo(int64_t time);
    void PlayForward(int64_t time);
    bool ReachForward(int64_t time);
    void PlayBackward(int64_t time);

    std::vector<Step> steps;     // in the order added
    std::vector<int64_t> marks;  // sorted times where a step starts, leaves its delay or ends
    int64_t lastStart = 0;
    int64_t loopIndex = -1;
    int64_t cursor = -1;  // time reached in the current loop; -1 before anything at 0 ran
};

}  // namespace engine
