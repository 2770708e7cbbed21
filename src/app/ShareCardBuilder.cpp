/*
 * Builds the share picture's objects under one root and hands them to the GameOverShareSocial
 * component that sits on it. The root stands at the picture's centre and carries the camera, so
 * sprites and texts are placed by offsets from the middle, while the plate behind the board is
 * placed in scene coordinates. Sorting orders, not depth, decide what covers what. Everything ends
 * up inactive, with placeholder texts.
 */
#include "app/ShareCardBuilder.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "game/Constant.h"
#include "game/GameManager.h"
#include "presentation/SkinManager.h"
#include "screens/end/GameOverShareSocial.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec3;

// The picture is 1000 x 628 pixels; at this camera size it spans 11.5 x 7.2 units.
constexpr float SHARE_CAMERA_SIZE = 11;
// The picture's centre in the scene: with a height of 7.2 it covers y from -9.45 down to -16.65.
constexpr float CAMERA_Y = -13.05f;
// Above the blocks (which draw at about 10 to 20), so the texts are never covered.
constexpr int ORDER_BACK = -20;
constexpr int ORDER_LINES = 60;
constexpr int ORDER_TEXT = 61;
constexpr float TEXT_X = 2.85f;  // the middle of the picture's right half

// Sets no colour, so the background, divider and stripe leave this builder with the component's
// default one.
engine::SpriteRenderer* Sprite(engine::Scene& scene, engine::Transform* parent, const char* name,
                               Vec3 at, engine::Vec2 size, engine::SpriteKind kind, int order) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->transform().localPosition = at;
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->kind = kind;
    sprite->size = size;
    sprite->sortingOrder = order;
    return sprite;
}

// Texts share one sorting order, a step above the lines, so they must not overlap each other.
engine::WorldText* Text(engine::Scene& scene, engine::Transform* parent, const char* name,
                        const char* text, Vec3 at, float size, Color color, bool bold = true) {
    engine::GameObject* go = scene.CreateObject(name, parent);
    go->transform().localPosition = at;
    auto* label = go->AddComponent<engine::WorldText>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    label->color = color;
    label->sortingOrder = ORDER_TEXT;
    return label;
}
}  // namespace

GameOverShareSocial* BuildShareCard(engine::Scene& scene, engine::Transform* blockHolder,
                                    engine::Camera* main) {
    // The text colours are taken from the skin current at build time; nothing here follows a later
    // change of skin.
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    engine::GameObject* root = scene.CreateObject("ShareSocial");
    root->transform().SetPosition({0, CAMERA_Y, 0});
    auto* share = root->AddComponent<GameOverShareSocial>();
    engine::Transform* t = &root->transform();

    auto* camera = root->AddComponent<engine::Camera>();
    camera->orthographicSize = SHARE_CAMERA_SIZE;
    // Switched off separately from the root, so activating the root alone does not make this
    // camera draw.
    camera->SetEnabled(false);
    share->myCamera = camera;
    share->cMain = main;
    // Only the reference is handed over: the board is neither moved nor reparented during the
    // build.
    share->blockHolder = blockHolder;

    // The whole picture in the camera's colour, so nothing of the play field shows through.
    share->imgBG01.push_back(Sprite(scene, t, "Background", {0, 0, 0}, {12, 7.4f},
                                    engine::SpriteKind::Rect, ORDER_BACK));

    // Board: columns centred on x = -3, rows 0 to 9 from y = -10.16 down.
    const float boardHeight = 10 * Constant::ROW_HEIGHT;
    // Row 0 is centred at -BOARD_DROP, so half a row higher is its upper edge; ten rows down from
    // there is the lower edge of row 9.
    const float boardTop = -GameOverShareSocial::BOARD_DROP + Constant::ROW_HEIGHT / 2;
    engine::GameObject* frame = scene.CreateObject("BlockHolderBoarder", t);
    // A scene position although the frame is the root's child: as a local offset, CAMERA_Y would
    // be added again and the plate would fall below the picture.
    frame->transform().SetPosition({GameOverShareSocial::BOARD_X, boardTop - boardHeight / 2, 0});
    // A plate behind the lanes, a little lighter than the picture.
    auto* plate = frame->AddComponent<engine::SpriteRenderer>();
    plate->kind = engine::SpriteKind::RoundedRect;
    // The extra 0.3 leaves a margin of 0.15 on each side of the lanes.
    plate->size = {Constant::TOTAL_ROW_WIDTH + 0.3f, boardHeight + 0.3f};
    plate->cornerRadius = 0.2f;
    plate->color = skin.gBScoreText.WithAlpha(0.07f);
    plate->sortingOrder = ORDER_BACK + 1;
    share->BlockHolderBoarder = frame;
    // Has its own switch: the plate stays hidden under an active root until the frame is activated
    // too.
    frame->SetActive(false);

    share->txtScoreTitle =
        Text(scene, t, "TxtScoreTitle", "SCORE", {TEXT_X, 2.35f, 0}, 0.5f, skin.gBTopAndBot);
    share->txtScore = Text(scene, t, "TxtScore", "0", {TEXT_X, 1.25f, 0}, 1.35f, skin.eScoreValue);
    // Kept as an object, unlike the other texts, so the line can be shown or hidden whole.
    share->newBest =
        &Text(scene, t, "NewBest", "NEW BEST!", {TEXT_X, 0.35f, 0}, 0.36f, skin.eBestValue)
             ->gameObject();
    share->imgBG.push_back(Sprite(scene, t, "Divider", {TEXT_X, -0.1f, 0}, {3.6f, 0.03f},
                                  engine::SpriteKind::Rect, ORDER_LINES));
    share->txtBestTitle =
        Text(scene, t, "TxtBestTitle", "BEST", {TEXT_X, -0.55f, 0}, 0.4f, skin.gBTopAndBot);
    share->txtBest = Text(scene, t, "TxtBest", "0", {TEXT_X, -1.25f, 0}, 0.7f, skin.eBestValue);
    share->txtDuration =
        Text(scene, t, "TxtDuration", "0m0s", {TEXT_X, -2.05f, 0}, 0.42f, skin.gBScoreText, false);
    share->txtHashtash = Text(scene, t, "TxtHashtash", "#Blendrix  #MergeNumbers",
                              {TEXT_X, -2.95f, 0}, 0.3f, skin.gBScoreText, false);
    // Runs past the picture's bottom edge (-3.6), so no sliver of background shows under it.
    share->imgBG.push_back(Sprite(scene, t, "BottomStripe", {0, -3.56f, 0}, {12, 0.16f},
                                  engine::SpriteKind::Rect, ORDER_LINES));
    root->SetActive(false);
    return share;
}

}  // namespace blendrix
