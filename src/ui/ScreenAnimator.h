#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/tween/TweenHandle.h"

namespace blendrix {

// A screen's "In" and "Out" animations (scene data): a fade of the screen's group with a
// slight scale, on real time so a frozen board never stalls a screen. Events fire at fixed
// points of "In"; OnFinishAnimIn of the screen fires when "In" ends, out-end events
// when "Out" ends.
class ScreenAnimator : public engine::Component {
public:
    float inSeconds = 0.3f;
    float outSeconds = 0.25f;
    float inFromScale = 0.94f;
    float outToScale = 0.97f;

    void AddEvent(float secondsIntoIn, std::function<void()> callback);
    // Fires when "Out" has ended, before the object is put away.
    void AddOutEndEvent(std::function<void()> callback);
    void PlayIn();
    void PlayOut();
    // Shown at once, no motion (start-up and enter without animation).
    void ShowNow();
    bool Playing() const { return running.IsActive(); }

private:
    struct Event {
        float at;
        std::function<void()> callback;
    };
    std::vector<Event> events;
    std::vector<std::function<void()>> outEndEvents;
    engine::TweenHandle running;
};

}  // namespace blendrix
