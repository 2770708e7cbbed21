/*
 * Assembles a scene by hand that needs no game state: a camera, two rows of numbered tiles that
 * bob without end, and a canvas with a title and a button. The objects belong to the scene, whose
 * ownership passes to the caller. The tiles are made before the button, because the button's
 * listener uses one of them, looked up by name while the scene is still being built.
 */
#include "app/DemoScene.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace blendrix {

namespace {
using engine::Color;

const char* const TILE_COLOURS[] = {"#FFD43B", "#FF922B", "#F03E3E",
                                    "#D6336C", "#AE3EC9", "#7048E8"};

// Lays tile `i` on a grid four wide and centred on x = 0, with columns from -1.6875 to 1.6875.
// Tile 5 is column 1 of row 1, so it sits at x = -0.5625, y = 0.7 and reads 2 << 5 = 64.
void AddTile(engine::Scene& scene, int i) {
    engine::GameObject* tile = scene.CreateObject("Tile" + std::to_string(i));
    const float x = -1.6875f + (i % 4) * 1.125f;
    const float y = 1.5f - (i / 4) * 0.8f;
    tile->transform().SetPosition({x, y, 0});
    auto* sprite = tile->AddComponent<engine::SpriteRenderer>();
    sprite->kind = engine::SpriteKind::RoundedRect;
    sprite->size = {1.035f, 0.57f};
    sprite->cornerRadius = 0.1f;
    sprite->color = Color::FromHex(TILE_COLOURS[i % 6]);
    sprite->sortingOrder = 1;
    // A child of the tile, so the number follows the bob and the button's punch; order 5 keeps it
    // above the tile's 1.
    engine::GameObject* number = scene.CreateObject("Number", &tile->transform());
    auto* text = number->AddComponent<engine::WorldText>();
    text->text = std::to_string(2 << i);
    text->fontSize = 0.3f;
    text->sortingOrder = 5;
    // A gentle bob, each tile out of step with the next.
    engine::DOLocalMoveY(tile->transform(), y + 0.15f, 0.8f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetDelay(0.1f * i);
}
}  // namespace

std::unique_ptr<engine::Scene> BuildDemoScene() {
    auto scene = std::make_unique<engine::Scene>("Demo");
    engine::Scene& s = *scene;
    s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    for (int i = 0; i < 8; ++i)
        AddTile(s, i);

    engine::Canvas* canvas = engine::CreateCanvas(s, "DemoCanvas", 0);
    engine::UILabel* title = engine::CreateLabel(s, "Title", &canvas->transform(), "Blendrix", 110);
    title->GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 1});
    title->GetComponent<engine::RectTransform>()->anchoredPosition = {0, -220};
    title->GetComponent<engine::RectTransform>()->sizeDelta = {800, 140};

    engine::Button* button =
        engine::CreateButton(s, "OnSpinClicked", &canvas->transform(), Color::FromHex("#51CF66"));
    // Half the height of 140 set below, which gives the button round ends.
    if (auto* image = button->GetComponent<engine::UIImage>()) image->cornerRadius = 70;
    auto* rect = button->GetComponent<engine::RectTransform>();
    rect->SetAnchors({0.5f, 0});
    rect->anchoredPosition = {0, 320};
    rect->sizeDelta = {420, 140};
    engine::UILabel* caption = engine::CreateLabel(s, "Caption", &button->transform(), "SPIN", 60);
    caption->GetComponent<engine::RectTransform>()->Stretch();
    engine::GameObject* first = s.FindObject("Tile0");
    // Captures a raw pointer: the tile has to live as long as the button can be clicked.
    button->onClick.AddListener([first] {
        if (first)
            engine::DOPunchRotation(first->transform(), 25, 0.5f);
    });
    return scene;
}

}  // namespace blendrix
