/*
 * Builds one tween sequence per animation and keeps its handle in `running`, which each new
 * animation or ShowNow kills first, so two never drive the same alpha and scale. The CanvasGroup
 * and the AnimatedScreen are both optional: without a group only the scale moves.
 */
#include "ui/ScreenAnimator.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/AnimatedScreen.h"

namespace blendrix {

void ScreenAnimator::AddEvent(float secondsIntoIn, std::function<void()> callback) {
    events.push_back({secondsIntoIn, std::move(callback)});
}

void ScreenAnimator::AddOutEndEvent(std::function<void()> callback) {
    outEndEvents.push_back(std::move(callback));
}

void ScreenAnimator::ShowNow() {
    running.Kill();
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
    }
    transform().localScale = {1, 1, 1};
}

void ScreenAnimator::PlayIn() {
    running.Kill();
    auto* group = GetComponent<engine::CanvasGroup>();
    if (group != nullptr) {
        // The tweens are given only their end values, so the start is set here. PlayOut sets none
        // and leaves from whatever alpha and scale an interrupted "In" had reached.
        group->alpha = 0;
        group->blocksRaycasts = true;
    }
    transform().localScale = {inFromScale, inFromScale, 1};
    engine::Sequence& seq = engine::DOSequence();
    if (group != nullptr)
        seq.Insert(0, engine::DOFade(*group, 1, inSeconds).SetEase(engine::Ease::OutQuad));
    seq.Insert(0, engine::DOScale(transform(), 1.0f, inSeconds).SetEase(engine::Ease::OutBack));
    // Read at each PlayIn, so an event added during "In" first counts the next time.
    for (const Event& e : events)
        seq.InsertCallback(e.at, e.callback);
    AnimatedScreen* state = GetComponent<AnimatedScreen>();
    seq.InsertCallback(inSeconds, [state] {
        if (state)
            state->OnFinishAnimIn();
    });
    seq.SetUpdate(true).SetLink(&gameObject());
    running = seq.handle();
}

void ScreenAnimator::PlayOut() {
    running.Kill();
    auto* group = GetComponent<engine::CanvasGroup>();
    // An exiting screen stops taking touches at once, and is put away when faded.
    if (group != nullptr)
        group->blocksRaycasts = false;
    engine::Sequence& seq = engine::DOSequence();
    if (group != nullptr)
        seq.Insert(0, engine::DOFade(*group, 0, outSeconds).SetEase(engine::Ease::InQuad));
    seq.Insert(0,
               engine::DOScale(transform(), outToScale, outSeconds).SetEase(engine::Ease::InQuad));
    engine::GameObject* object = &gameObject();
    AnimatedScreen* state = GetComponent<AnimatedScreen>();
    // Appended in the order they were added, ahead of the callback that switches the object off.
    for (const auto& callback : outEndEvents)
        seq.AppendCallback(callback);
    seq.AppendCallback([object, state] {
        // Asked when the fade ends, not when it starts, since the screen may have been wanted
        // again meanwhile. An object without an AnimatedScreen is always switched off.
        if (state == nullptr || !state->IsShowing())
            object->SetActive(false);
    });
    seq.SetUpdate(true).SetLink(&gameObject());
    running = seq.handle();
}

}  // namespace blendrix
