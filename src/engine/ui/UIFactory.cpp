/*
 * Assembles UI objects from components and returns the one a caller is likely to configure. The
 * visual builders go through CreateUIObject, so a RectTransform is in place before anything else
 * is added. CreateCanvas also sees to the event system, which sits on a plain object without a
 * RectTransform.
 */
#include "engine/ui/UIFactory.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace engine {

GameObject* CreateUIObject(Scene& scene, const std::string& name, Transform* parent) {
    GameObject* go = scene.CreateObject(name, parent);
    go->AddComponent<RectTransform>();
    return go;
}

Canvas* CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    EnsureEventSystem(scene);
    GameObject* go = CreateUIObject(scene, name, nullptr);
    go->GetComponent<RectTransform>()->Stretch();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

EventSystem* EnsureEventSystem(Scene& scene) {
    // Only an enabled event system is found, so a scene whose sole one is disabled gets another.
    if (EventSystem* existing = EventSystem::CurrentIn(scene))
        return existing;
    return scene.CreateObject("EventSystem")->AddComponent<EventSystem>();
}

UIImage* CreateImage(Scene& scene, const std::string& name, Transform* parent, Color color,
                     ShapeKind shape) {
    auto* image = CreateUIObject(scene, name, parent)->AddComponent<UIImage>();
    image->color = color;
    image->shape = shape;
    return image;
}

UILabel* CreateLabel(Scene& scene, const std::string& name, Transform* parent,
                     const std::string& text, float fontSize, Color color) {
    auto* label = CreateUIObject(scene, name, parent)->AddComponent<UILabel>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

Button* CreateButton(Scene& scene, const std::string& name, Transform* parent, Color color,
                     ShapeKind shape) {
    UIImage* image = CreateImage(scene, name, parent, color, shape);
    // The button shares the image's object, so both use one rectangle.
    return image->gameObject().AddComponent<Button>();
}

ScrollView* CreateScrollView(Scene& scene, const std::string& name, Transform* parent) {
    GameObject* root = CreateUIObject(scene, name, parent);
    auto* scroll = root->AddComponent<ScrollView>();

    // Three levels: the root holds the ScrollView, the viewport clips, and the content carries the
    // rows. A drag that hits the viewport or a row finds the ScrollView by climbing to the root,
    // unless a nearer ancestor handles drags itself.
    GameObject* viewport = CreateUIObject(scene, name + "Viewport", &root->transform());
    scroll->viewport = viewport->GetComponent<RectTransform>();
    scroll->viewport->Stretch();
    viewport->AddComponent<RectMask>();
    // Invisible, but it catches drags between and beside the rows.
    viewport->AddComponent<UIImage>()->color = Color::Clear();

    GameObject* content = CreateUIObject(scene, name + "Content", &viewport->transform());
    scroll->content = content->GetComponent<RectTransform>();
    // Both anchors lie on the viewport's top edge and span its width, so a sizeDelta.x of 0 means
    // full width and sizeDelta.y is the plain height.
    scroll->content->SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, a taller list grows downwards: a height of 600 reaches 600
    // units below the top while the top stays put.
    scroll->content->pivot = {0.5f, 1};
    scroll->content->sizeDelta = {0, 0};
    return scroll;
}

}  // namespace engine
