#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class Scene;
class Transform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

// The game's icons: vector shapes and font glyphs of one stroke weight.
enum class Icon {
    Pause,
    Back,
    Close,
    Diamond,
    Crown,
    SoundOn,
    SoundOff,
    VibrateOn,
    VibrateOff,
    Leaderboard,
    Mail,
    Rate,
    Share,
    Play,
    Replay,
    Rules,
    Skins,
    Shop,
    Mode,
    Video,
    Plus,
    Clock,
    Heart,
    Bell,
};

// One drawn icon: the pieces it is made of, recoloured and faded together.
class IconView : public engine::Component {
public:
    Icon icon = Icon::Play;
    std::vector<engine::UIImage*> images;
    std::vector<engine::UILabel*> labels;

    void SetColor(engine::Color color);  // keeps each piece's own opacity ratio
    void SetAlpha(float alpha);
    // Redraws as another icon (the pause button's pause and back pictures).
    void SetIcon(Icon next);

    static IconView* Create(engine::Scene& scene, engine::Transform* parent,
                            const std::string& name, Icon icon, engine::Color color, float size);

private:
    void Build();
    engine::Color color = engine::Color::White();
    float size = 100;
};

}  // namespace blendrix
