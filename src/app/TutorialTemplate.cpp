#include "app/TutorialTemplate.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/TutorialAnim.h"

namespace blendrix {

namespace {
engine::SpriteRenderer* Shape(engine::GameObject* go, engine::SpriteKind kind, engine::Vec2 size,
                              float radius, engine::Color color, int order) {
    auto* s = go->AddComponent<engine::SpriteRenderer>();
    s->kind = kind;
    s->size = size;
    s->cornerRadius = radius;
    s->color = color;
    s->sortingOrder = order;
    return s;
}
}  // namespace

std::unique_ptr<engine::Prefab> MakeTutorialHandTemplate() {
    return std::make_unique<engine::Prefab>("TutorialHand", [](engine::Scene& scene) {
        engine::GameObject* root = scene.CreateObject("TutorialHand");
        root->SetActive(false);
        auto* anim = root->AddComponent<TutorialAnim>();

        // A soft stripe up the guided column from the hand (at row 9's height) to the top:
        // the way the shot will fly. Brightest at the hand, fading out upwards.
        engine::GameObject* trail = scene.CreateObject("Trail", &root->transform());
        trail->transform().localPosition = {0, 2.75f, 0};
        anim->trail = Shape(trail, engine::SpriteKind::RoundedRect, {0.9f, 5.9f}, 0.3f,
                            engine::Color(1, 1, 1, 0.12f), 0);
        anim->trail->gradientStops = {engine::Color(1, 1, 1, 0), engine::Color(1, 1, 1, 0.3f)};

        // The hand is a fingertip marker: one white disc that taps (a single sprite, so it fades
        // whole).
        engine::GameObject* hand = scene.CreateObject("Hand", &root->transform());
        anim->hand =
            Shape(hand, engine::SpriteKind::Circle, {0.36f, 0.36f}, 0, engine::Color::White(), 30);
        return root;
    });
}

}  // namespace blendrix
