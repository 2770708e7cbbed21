#pragma once

#include <functional>
#include <string>

#include "engine/Math.h"
#include "presentation/Icons.h"

namespace engine {
class Button;
class CanvasGroup;
class Component;
class GameObject;
class RectTransform;
class Scene;
class Transform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class GameState;

// Short builders for the screens' layout, so each screen builder reads as its layout.
// Positions and sizes are reference pixels (1080 x 1920); anchors are fractions of the
// parent with (0, 0) bottom-left; `pos` is the element's centre offset from its anchor, y up.
namespace kit {

struct Box {
    engine::Vec2 anchor{0.5f, 0.5f};
    engine::Vec2 pos;
    engine::Vec2 size{100, 100};
};

// Anchors, position and size of a UI element.
void Place(engine::Component* element, const Box& box);
void Stretch(engine::Component* element);
// The element's layout rectangle; null for no element.
engine::RectTransform* RectOf(engine::Component* element);

// A screen: a root canvas object named `name` (the screen's name), full frame, with a
// CanvasGroup for its fade and the GameState component T. The object starts inactive.
template <class T>
T* CreateScreen(engine::Scene& scene, const std::string& name, int sortingOrder);
engine::GameObject* CreateScreenObject(engine::Scene& scene, const std::string& name,
                                       int sortingOrder);

// A full-frame dimming layer (hit-testing on, so the board underneath gets no touch).
engine::UIImage* Backdrop(engine::Scene& scene, engine::Transform* parent, engine::Color color);
// A rounded panel.
engine::UIImage* Panel(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                       const Box& box, engine::Color color, float cornerRadius = 48);
// A card with a frame `frame` px wide round it (corners 48 px): the menus' panel.
struct FramedCard {
    engine::UIImage* frame;
    engine::UIImage* card;
};
FramedCard FramedPanel(engine::Scene& scene, engine::Transform* parent, engine::Vec2 pos,
                       engine::Vec2 size, float frame, engine::Color frameColor,
                       engine::Color cardColor);
engine::UILabel* Label(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                       const std::string& text, float fontSize, engine::Color color,
                       const Box& box);
// A rounded button with a caption. Its object is named `name`: name it after its handler
// ("OnReplayClicked"), the driver clicks buttons by that name.
engine::Button* TextButton(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                           const std::string& caption, engine::Color background, engine::Color text,
                           const Box& box, std::function<void()> onClick);
// A round button with an icon; `box.size.x` is its diameter.
engine::Button* IconButton(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                           Icon icon, engine::Color background, engine::Color iconColor,
                           const Box& box, std::function<void()> onClick);
// An icon without a button (`size` is its square's side).
IconView* IconImage(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                    Icon icon, engine::Color color, const Box& box);

}  // namespace kit
}  // namespace blendrix

#include "ui/ScreenKit.inl"
