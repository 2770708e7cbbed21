#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class GameObject;
class Sequence;
class TweenManager;

enum class LoopType : uint8_t {
    Restart,      // every loop runs from the start value to the end value
    Yoyo,         // odd loops run back from the end to the start
    Incremental,  // every loop goes on from where the last one ended (sequences: as Restart)
};

// One animation from a start value (read when it starts, after its delay) to an end
// value, owned by the scene's TweenManager or by the Sequence it was put into.
// Options chain: DOMove(t, to, 0.3f).SetDelay(0.1f).SetEase(Ease::OutBack).
// A tween is destroyed once it ends; keep its handle() rather than the reference.
class Tween {
public:
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween();

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshoot = EASE_DEFAULT_OVERSHOOT);
    // true: runs on real time, through pauses; false (default): game time, frozen at time scale 0.
    // Only top-level tweens choose: a tween inside a sequence runs on the sequence's time.
    Tween& SetUpdate(bool realTime);
    // `loops` = -1 loops for ever. Inside a sequence an endless tween plays once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // What KillTweensOf / CompleteTweensOf find it by; shortcuts set the animated thing.
    Tween& SetTarget(const void* target);
    // The object whose destruction (or return to its pool) kills the tween, with its subtree.
    Tween& SetLink(const GameObject* object);

    TweenHandle handle() const { return {id_}; }
    uint64_t id() const { return id_; }
    const void* target() const { return target_; }
    const GameObject* linkedObject() const { return object_; }
    bool IsRealTime() const { return realTime_; }
    bool IsNested() const { return parent_ != nullptr; }
    // Seconds of one loop, without the delay.
    float Duration() const;
    int Loops() const { return loops_; }
    // Not killed and not ended. A tween inside a sequence lives as long as the sequence.
    bool IsActive() const;
    // Past its delay: the start value has been read.
    bool HasStarted() const { return started_; }

    // Microseconds of its own time (real or game) in which it will show nothing new:
    // the rest of its delay, or of a still stretch in a sequence; 0 while it animates.
    int64_t QuietMicros() const;

    // Ends the tween where it is (complete = false) or as Complete() does.
    void Kill(bool complete = false);
    // Jumps to the end value (looped: the end of the last loop; endless: of the current one),
    // fires OnComplete once and ends. Safe from any callback, also the tween's own.
    void Complete();

protected:
    explicit Tween(float durationSeconds);

    // Reads the start value; runs once, when the delay is over.
    virtual void OnStart() {}
    // Shows the state at `frac` (0..1) of loop `loop`. The default eases and calls Apply.
    virtual void RenderLoop(int64_t loop, double frac);
    // `eased` progress of the current loop; `increments` = loops already added (Incremental).
    virtual void Apply(float /*eased*/, int64_t /*increments*/) {}
    // Back to the start value without callbacks, keeping the start values read.
    virtual void Rewind();
    // QuietMicros once past the delay.
    virtual int64_t BodyQuietMicros() const { return 0; }
    virtual size_t NestedCount() const { return 0; }
    virtual Tween* Nested(size_t /*index*/) const { return nullptr; }

    bool Dead() const;  // killed, or inside a killed sequence
    // A callback killed or asked to complete this tween: stop what you are doing.
    bool Interrupted() const { return Dead() || completeRequested_; }
    bool Silent() const { return silent_; }
    void SetLoopMicros(int64_t micros) { durationMicros_ = micros; }
    int64_t LoopMicros() const { return durationMicros_; }
    int64_t DelayMicros() const { return delayMicros_; }
    // Delay plus every loop; INT64_MAX when endless.
    int64_t TotalMicros() const;
    // Negative or not-a-number seconds count as 0.
    static int64_t ToMicros(float seconds);

    Ease ease_ = Ease::OutQuad;
    float overshoot_ = EASE_DEFAULT_OVERSHOOT;
    LoopType loopType_ = LoopType::Restart;

private:
    friend class Sequence;
    friend class TweenManager;

    void Advance(int64_t deltaMicros) { Goto(positionMicros_ + deltaMicros, false); }
    // Shows the state `position` microseconds after creation (delay included).
    void Goto(int64_t position, bool silent);
    void GotoBody(int64_t position);
    void Finish();
    void CompleteNow();
    int64_t LoopsMicros() const;
    int64_t LastLoop() const;
    void FireUpdate();

    TweenManager* manager_ = nullptr;
    Sequence* parent_ = nullptr;
    uint64_t id_ = 0;
    int64_t bornFrame_ = -1;
    const void* target_ = nullptr;
    const GameObject* object_ = nullptr;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    int64_t delayMicros_ = 0;
    int64_t durationMicros_ = 0;
    int64_t positionMicros_ = 0;
    int loops_ = 1;
    int busy_ = 0;
    bool realTime_ = false;
    bool started_ = false;
    bool finished_ = false;
    bool killed_ = false;
    bool silent_ = false;
    bool completing_ = false;
    bool completeRequested_ = false;
};

}  // namespace engine
