/*
 * Lays out a centred row of four picture buttons near the bottom of the parent and returns the
 * container that holds them. Each button gets a promo component and an image component on the same
 * object, and the promo is linked to both before it joins the container.
 */
#include "screens/pause/MoreGamesPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "services/ButtonMoreGames.h"
#include "services/MoreGamesContainer.h"
#include "services/WWWImage.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
constexpr int GAMES = 4;
constexpr float PICTURE_SIDE = 150;
constexpr float GAP = 40;
constexpr float ROW_Y = 150;  // above the bottom edge
}  // namespace

MoreGamesContainer* BuildMoreGamesPanel(engine::Scene& scene, engine::Transform* parent) {
    engine::GameObject* row = engine::CreateUIObject(scene, "MoreGames", parent);
    // 4 * 150 + 3 * 40 = 720; there is one gap fewer than there are pictures.
    const float width = GAMES * PICTURE_SIDE + (GAMES - 1) * GAP;
    kit::Place(row->GetComponent<engine::RectTransform>(),
               {{0.5f, 0}, {0, ROW_Y}, {width, PICTURE_SIDE}});
    auto* container = row->AddComponent<MoreGamesContainer>();
    for (int i = 0; i < GAMES; ++i) {
        engine::Button* button =
            engine::CreateButton(scene, "ShowGame" + std::to_string(i), &row->transform(),
                                 engine::Color(1, 1, 1, 0), engine::ShapeKind::Rect);
        // Centres measured from the middle of the row: -285, -95, 95 and 285, a step of 190.
        const float x =
            -width / 2 + PICTURE_SIDE / 2 + static_cast<float>(i) * (PICTURE_SIDE + GAP);
        kit::Place(button, {{0.5f, 0.5f}, {x, 0}, {PICTURE_SIDE, PICTURE_SIDE}});
        button->firstFocusable = false;  // a store page outside the game
        auto* promo = button->gameObject().AddComponent<ButtonMoreGames>();
        // The promo finds its picture and button through these two pointers, so both are set
        // before the container receives it.
        promo->wwwImage = button->gameObject().AddComponent<WWWImage>();
        promo->button = button;
        container->buttons.push_back(promo);
    }
    return container;
}

}  // namespace blendrix
