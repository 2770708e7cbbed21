#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Scene;
class Transform;
class UILabel;
}  // namespace engine

namespace blendrix {

namespace kit {
struct Box;
}

// One line on a screen that tells the player what just happened ("Video not available"):
// it shows for a few seconds of real time, so also on a frozen board, then fades; a new
// message replaces the one showing.
class MessageLine : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 2.5f;
    static constexpr float FADE_SECONDS = 0.3f;

    // A hidden line of `color` text at `box` under `parent`, its object named `name`.
    static MessageLine* Build(engine::Scene& scene, engine::Transform* parent,
                              const std::string& name, float fontSize, engine::Color color,
                              const kit::Box& box);

    void Show(const std::string& text);
    void Clear();
    // The message on screen; empty when none shows.
    std::string Text() const;
    // The colour of the text at full strength (a theme change passes it here).
    void SetColor(engine::Color color);

    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;

    engine::UILabel* label = nullptr;

private:
    void ApplyAlpha();

    float remaining = 0;
    float alpha = 1;  // the colour's own opacity, which the fade scales
};

}  // namespace blendrix
