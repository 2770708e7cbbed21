/*
 * Turns a Box and a few colours into finished UI elements: each builder creates its element
 * through the engine's factory, then hands it to Place or Stretch for its layout. Text and icon
 * sizes inside buttons are derived from the box, so a caller changes one size and the content
 * follows. The builders return raw pointers to elements that hang in the scene under the given
 * parent.
 */
#include "ui/ScreenKit.h"

#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "ui/ScreenAnimator.h"

namespace blendrix::kit {

// `element` must not be null here or in Stretch. One without a RectTransform is left as it is.
void Place(engine::Component* element, const Box& box) {
    auto* r = element->GetComponent<engine::RectTransform>();
    if (r == nullptr)
        return;
    r->SetAnchors(box.anchor);
    r->anchoredPosition = box.pos;
    r->sizeDelta = box.size;
}

void Stretch(engine::Component* element) {
    if (auto* r = element->GetComponent<engine::RectTransform>())
        r->Stretch();
}

engine::RectTransform* RectOf(engine::Component* element) {
    return element != nullptr ? element->GetComponent<engine::RectTransform>() : nullptr;
}

engine::GameObject* CreateScreenObject(engine::Scene& scene, const std::string& name,
                                       int sortingOrder) {
    engine::Canvas* canvas = engine::CreateCanvas(scene, name, sortingOrder);
    engine::GameObject* root = &canvas->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Starts transparent to match the inactive state: besides activating the object, something
    // must raise the alpha, as the animator's PlayIn and ShowNow do.
    group->alpha = 0;
    root->AddComponent<ScreenAnimator>();
    root->SetActive(false);
    return root;
}

engine::UIImage* Backdrop(engine::Scene& scene, engine::Transform* parent, engine::Color color) {
    engine::UIImage* dim = engine::CreateImage(scene, "Backdrop", parent, color);
    // Fills the parent, so it covers the frame only when the parent does.
    Stretch(dim);
    dim->raycastTarget = true;
    return dim;
}

engine::UIImage* Panel(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                       const Box& box, engine::Color color, float cornerRadius) {
    engine::UIImage* panel =
        engine::CreateImage(scene, name, parent, color, engine::ShapeKind::RoundedRect);
    panel->cornerRadius = cornerRadius;
    panel->raycastTarget = true;  // touches on a panel never fall through to the board
    Place(panel, box);
    return panel;
}

FramedCard FramedPanel(engine::Scene& scene, engine::Transform* parent, engine::Vec2 pos,
                       engine::Vec2 size, float frame, engine::Color frameColor,
                       engine::Color cardColor) {
    constexpr float RADIUS = 48;
    FramedCard out{};
    // The frame is a larger panel created before the card, both round the same centre. A card of
    // 800 x 600 with a frame of 10 gives 820 x 620 and corners of 58, which keeps the border
    // equally wide round the bends.
    out.frame = Panel(scene, parent, "PanelFrame",
                      {{0.5f, 0.5f}, pos, {size.x + 2 * frame, size.y + 2 * frame}}, frameColor,
                      RADIUS + frame);
    out.card = Panel(scene, parent, "Panel", {{0.5f, 0.5f}, pos, size}, cardColor);
    return out;
}

engine::UILabel* Label(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                       const std::string& text, float fontSize, engine::Color color,
                       const Box& box) {
    engine::UILabel* label = engine::CreateLabel(scene, name, parent, text, fontSize, color);
    label->autoShrink = true;
    // Long text may shrink to 60 % of the asked size, from 50 down to 30, but no further.
    label->minFontSize = fontSize * 0.6f;
    Place(label, box);
    return label;
}

engine::Button* TextButton(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                           const std::string& caption, engine::Color background, engine::Color text,
                           const Box& box, std::function<void()> onClick) {
    engine::Button* button =
        engine::CreateButton(scene, name, parent, background, engine::ShapeKind::RoundedRect);
    Place(button, box);
    if (auto* image = button->GetComponent<engine::UIImage>())
        image->cornerRadius = box.size.y / 2;
    engine::UILabel* label = engine::CreateLabel(scene, "Caption", &button->transform(), caption,
                                                 box.size.y * 0.42f, text);
    label->autoShrink = true;
    label->minFontSize = box.size.y * 0.25f;
    Stretch(label);
    // An empty handler is not registered, so a caller can pass none and add a listener to the
    // returned button later.
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    return button;
}

engine::Button* IconButton(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                           Icon icon, engine::Color background, engine::Color iconColor,
                           const Box& box, std::function<void()> onClick) {
    engine::Button* button =
        engine::CreateButton(scene, name, parent, background, engine::ShapeKind::Circle);
    // The width is used for both sides and `box.size.y` is ignored, so the button stays round
    // whatever the box says. A 100 px button carries a 52 px icon at its centre.
    Place(button, {box.anchor, box.pos, {box.size.x, box.size.x}});
    IconView* view =
        IconView::Create(scene, &button->transform(), "Icon", icon, iconColor, box.size.x * 0.52f);
    Place(view, {{0.5f, 0.5f}, {0, 0}, {box.size.x * 0.52f, box.size.x * 0.52f}});
    if (onClick)
        button->onClick.AddListener(std::move(onClick));
    return button;
}

IconView* IconImage(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                    Icon icon, engine::Color color, const Box& box) {
    IconView* view = IconView::Create(scene, parent, name, icon, color, box.size.x);
    // Place applies both sides of the box, while the icon was created from its width alone; pass a
    // square box.
    Place(view, box);
    return view;
}

}  // namespace blendrix::kit
