#pragma once

namespace blendrix {

// Holds ad breaks back while the player is away: 59 s without a merge (or a return to the
// foreground) starts a long rest, and it ends 29 s after the first merge that follows.
// The two lengths are remote settings; AdBreakPolicy, which owns it, copies them in
// before each frame's Update.
class LongRestHandler {
public:
    float afkDuration = 59;
    float activeFromAFKDuration = 29;

    // Once per frame, with the unscaled frame time.
    void Update(float deltaTime);
    void OnMerge();
    void Reset();
    void OnResume();

    bool IsLongRest() const { return isLongRest; }
    float TimeFromLongRest() const { return timeFromLongRest; }
    float LastTimeMerge() const { return lastTimeMerge; }

private:
    bool isLongRest = false;
    float timeFromLongRest = 0;
    float lastTimeMerge = 0;
    bool justTouched = false;
};

}  // namespace blendrix
