#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/RenderBackend.h"

namespace engine {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class Scene;
class ScrollView;
class Transform;
class UIImage;
class UILabel;

// Short builders for screen code. Every object made here carries a RectTransform
// (centred, 100 x 100 unless said otherwise).
GameObject* CreateUIObject(Scene& scene, const std::string& name, Transform* parent);
// A root canvas covering the reference frame. Makes sure the scene has an event
// system, so the canvas answers the pointer at once.
Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder);
// The scene's enabled event system, made when there is none.
EventSystem* EnsureEventSystem(Scene& scene);
UIImage* CreateImage(Scene& scene, const std::string& name, Transform* parent, Color color,
                     ShapeKind shape = ShapeKind::Rect);
UILabel* CreateLabel(Scene& scene, const std::string& name, Transform* parent,
                     const std::string& text, float fontSize, Color color = Color::White());
// An image (the target graphic) with a Button.
Button* CreateButton(Scene& scene, const std::string& name, Transform* parent, Color color,
                     ShapeKind shape = ShapeKind::RoundedRect);
// A scroll view with a stretched, clipping, pointer-catching viewport and a
// content strip pinned to its top (set content->sizeDelta.y to the list height).
ScrollView* CreateScrollView(Scene& scene, const std::string& name, Transform* parent);

}  // namespace engine
