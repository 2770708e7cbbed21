/*
 * Shows a short text and fades it out on a countdown of unscaled time. Show fills `remaining`,
 * Update runs it down, and ApplyAlpha derives the label's opacity from it. Once it reaches zero,
 * Clear deactivates the object. WakeInMicros reads the same countdown to say when the next frame
 * is needed.
 */
#include "ui/MessageLine.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UILabel.h"
#include "ui/ScreenKit.h"

namespace blendrix {

MessageLine* MessageLine::Build(engine::Scene& scene, engine::Transform* parent,
                                const std::string& name, float fontSize, engine::Color color,
                                const kit::Box& box) {
    engine::UILabel* label = kit::Label(scene, parent, name, "", fontSize, color, box);
    label->autoShrink = true;
    auto* line = label->gameObject().AddComponent<MessageLine>();
    line->label = label;
    line->alpha = color.a;
    label->gameObject().SetActive(false);
    return line;
}

void MessageLine::Show(const std::string& text) {
    if (label == nullptr)
        return;
    label->text = text;
    // Set before ApplyAlpha, which would otherwise leave the new text as faded as the last one
    // ended.
    remaining = SHOW_SECONDS;
    ApplyAlpha();
    gameObject().SetActive(true);
}

void MessageLine::Clear() {
    remaining = 0;
    gameObject().SetActive(false);
}

std::string MessageLine::Text() const {
    return remaining > 0 && label != nullptr ? label->text : std::string();
}

void MessageLine::SetColor(engine::Color color) {
    // Kept apart from the label, whose own alpha is overwritten during the fade and can't be read
    // back as the full strength.
    alpha = color.a;
    if (label != nullptr)
        label->color = color;
    ApplyAlpha();
}

void MessageLine::ApplyAlpha() {
    // Full strength until FADE_SECONDS are left, then linear: at 0.15 s of 0.3 s the text has half
    // its opacity.
    if (label != nullptr)
        label->color.a = alpha * std::clamp(remaining / FADE_SECONDS, 0.0f, 1.0f);
}

void MessageLine::Update() {
    if (remaining <= 0)
        return;
    remaining -= engine::Time::unscaledDeltaTime();
    ApplyAlpha();
    if (remaining <= 0)
        Clear();
}

int64_t MessageLine::WakeInMicros(const engine::TimeState& /*time*/) const {
    // A fresh message of 2.5 s asks to wake after 2.2 s, when the fade starts; 0 then asks for
    // every frame.
    if (remaining <= 0)
        return engine::NO_WAKE;
    // Still until the fade, then every frame.
    return remaining > FADE_SECONDS ? engine::DeadlineWakeMicros(remaining - FADE_SECONDS) : 0;
}

}  // namespace blendrix
