#include "app/BlockTemplates.h"

#include "app/EffectTemplates.h"
#include "app/SpriteBuilder.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/graphics/WorldText.h"
#include "game/Block.h"
#include "game/Constant.h"
#include "game/NotBlock.h"
#include "game/VerticalLine.h"
#include "presentation/FlashEffect.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::SpriteKind;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vec2;

using sprites::Sprite;
using sprites::TILE_H;
using sprites::TILE_RADIUS;
using sprites::TILE_W;
// Two digits fill about half the tile's width and height; longer numbers shrink.
constexpr float LABEL_SIZE = 0.4f;
// Less than the gap between two tiles, so a neighbour never covers the frame.
constexpr float FRAME = 0.04f;
constexpr float GLOSS_INSET = 0.03f;
// The lane runs from the top of the view down past the shooter.
constexpr float LANE_HEIGHT = 10.4f;
constexpr float GEM = 0.3f;  // side of the gem's square, turned into a rhombus

constexpr Color WHITE = Color::White();

// Orders of things that are not blocks; blocks use their own (see Block::UpdateSortingOrder).
constexpr int ORDER_LANE = -20;
constexpr int ORDER_CONFETTI = 50;

SpriteRenderer* Tile(Scene& scene, const char* name, Transform* parent, Color color) {
    return Sprite(scene, name, parent, SpriteKind::RoundedRect, {TILE_W, TILE_H}, color,
                  TILE_RADIUS);
}

engine::WorldText* Label(Scene& scene, Transform* parent) {
    auto* label = scene.CreateObject("Number", parent)->AddComponent<engine::WorldText>();
    label->fontSize = LABEL_SIZE;
    label->bold = true;
    label->alignment = engine::TextAlign::Center;
    return label;
}

// A cut gem seen from above: a square turned on its corner, each quarter its own
// shade as if lit from the top left, and a twinkle on its upper right edge.
void BuildGem(Scene& scene, Block& block, Transform* parent) {
    SpriteRenderer* gem =
        Sprite(scene, "Diamond", parent, SpriteKind::Rect, {GEM, GEM}, Color::FromHex("#2AA9EC"));
    gem->transform().localRotation = 45;
    block.diamond = gem;
    const float q = GEM / 2;
    struct Facet {
        const char* name;
        float x, y;  // in the turned square's frame: (+, +) is the top corner
        const char* hex;
    };
    for (const Facet& f :
         {Facet{"FacetTop", q / 2, q / 2, "#B8F1FF"}, Facet{"FacetLeft", -q / 2, q / 2, "#5CCBF5"},
          Facet{"FacetBottom", -q / 2, -q / 2, "#1A7AD0"}}) {
        SpriteRenderer* s = Sprite(scene, f.name, &gem->transform(), SpriteKind::Rect, {q, q},
                                   Color::FromHex(f.hex));
        s->transform().localPosition = {f.x, f.y, 0};
    }
    SpriteRenderer* sta = Sprite(scene, "DiamondSta", &gem->transform(), SpriteKind::RoundedRect,
                                 {0.15f, 0.028f}, WHITE, 0.014f);
    sta->transform().localPosition = {0.2f, 0, 0};
    sta->transform().localRotation = -45;  // upright again: a "+" twinkle
    sta->transform().localScale = {0, 0, 0};
    Sprite(scene, "Cross", &sta->transform(), SpriteKind::RoundedRect, {0.028f, 0.15f}, WHITE,
           0.014f);
    block.diamondStaEffect = &sta->transform();
}

GameObject* BuildBlock(Scene& scene) {
    GameObject* root = scene.CreateObject("Block");
    // Built switched off: the block resets itself in OnEnable, which must find its parts.
    root->SetActive(false);
    Transform* r = &root->transform();
    auto* trail = root->AddComponent<engine::TrailRenderer>();
    trail->time = 0.12f;
    trail->widthStart = TILE_W * 0.8f;
    trail->widthEnd = TILE_W * 0.25f;
    trail->SetEnabled(false);
    auto* block = root->AddComponent<Block>();
    block->trail = trail;

    // Before the tile and a little larger: drawn behind it, it shows as a frame round it.
    block->blockSelection =
        Sprite(scene, "Selection", r, SpriteKind::RoundedRect,
               {TILE_W + 2 * FRAME, TILE_H + 2 * FRAME}, WHITE.WithAlpha(0), TILE_RADIUS + FRAME);
    block->blockSelection->gameObject().SetActive(false);

    SpriteRenderer* tile = Tile(scene, "Tile", r, WHITE);
    tile->gameObject().SetActive(false);
    block->renderer = tile;
    Transform* t = &tile->transform();

    // Value 10's gloss: a soft highlight over the top half of the tile.
    SpriteRenderer* front =
        Sprite(scene, "Front", t, SpriteKind::RoundedRect,
               {TILE_W - 2 * GLOSS_INSET, TILE_H * 0.5f}, WHITE, TILE_RADIUS - GLOSS_INSET);
    front->transform().localPosition = {0, TILE_H * 0.25f - GLOSS_INSET, 0};
    front->gradientStops = {WHITE.WithAlpha(0.42f), WHITE.WithAlpha(0.06f)};
    front->gameObject().SetActive(false);
    block->fntRenderer = front;

    SpriteRenderer* rainbow = Tile(scene, "Rainbow", t, WHITE);
    rainbow->gradientStops = Block::RainbowStops();
    rainbow->gameObject().SetActive(false);
    block->rainbow = rainbow;

    block->numberText = Label(scene, t);

    block->flashEffect = BuildFlashEffect(scene, t, {TILE_W, TILE_H}, TILE_RADIUS);

    // Not under the tile: a diamond-only block shows its gem with the tile switched off.
    GameObject* diamondParent = scene.CreateObject("DiamondParent", r);
    BuildGem(scene, *block, &diamondParent->transform());
    diamondParent->SetActive(false);
    block->diamondParent = diamondParent;

    block->UpdateSortingOrder(1);
    return root;
}

GameObject* BuildVerticalLine(Scene& scene) {
    GameObject* root = scene.CreateObject("VerticalLine");
    root->SetActive(false);
    auto* lane = root->AddComponent<VerticalLine>();
    lane->line = Sprite(scene, "Line", &root->transform(), SpriteKind::RoundedRect,
                        {TILE_W, LANE_HEIGHT}, WHITE.WithAlpha(0.03f), TILE_RADIUS);
    lane->line->sortingOrder = ORDER_LANE;
    // Stronger towards the shooter, the way the shot travels.
    lane->lineBright = Sprite(scene, "LineBright", &root->transform(), SpriteKind::RoundedRect,
                              {TILE_W, LANE_HEIGHT}, WHITE.WithAlpha(0), TILE_RADIUS);
    lane->lineBright->gradientStops = {WHITE.WithAlpha(0.55f), WHITE};
    lane->lineBright->sortingOrder = ORDER_LANE + 1;
    return root;
}

GameObject* BuildConfetti(Scene& scene) {
    GameObject* root = scene.CreateObject("Confetti");
    root->SetActive(false);
    // Fired from the top middle, fanned out sideways and downwards; drag holds the
    // fall to about two units a second so it drifts across the whole screen.
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->burstCount = 90;
    ps->rateOverTime = 60;
    ps->duration = 0.7f;
    ps->lifetimeMin = 3.2f;
    ps->lifetimeMax = 4.6f;  // under the 5 s the controller keeps it out
    ps->speedMin = 2;
    ps->speedMax = 7;
    ps->angleMin = 195;
    ps->angleMax = 345;
    ps->gravity = 2.6f;
    ps->drag = 1.2f;
    ps->sizeMin = 0.07f;
    ps->sizeMax = 0.14f;
    ps->spinMin = -540;
    ps->spinMax = 540;
    for (const char* hex :
         {"#FF6B6B", "#FFD43B", "#51CF66", "#339AF0", "#CC5DE8", "#FF922B", "#FFFFFF"}) {
        ps->colors.push_back(Color::FromHex(hex));
    }
    ps->maxParticles = 300;
    ps->sortingOrder = ORDER_CONFETTI;
    return root;
}
}  // namespace

BlockTemplates MakeBlockTemplates() {
    BlockTemplates t;
    t.block = std::make_unique<engine::Prefab>("Block", BuildBlock);
    t.verticalLine = std::make_unique<engine::Prefab>("VerticalLine", BuildVerticalLine);
    t.mergeEffect = MakeMergeEffectTemplate();
    t.confetti = std::make_unique<engine::Prefab>("Confetti", BuildConfetti);
    t.hammerEffect = MakeHammerEffectTemplate();
    t.infEffect = MakeInfEffectTemplate();
    t.scoreEffect = MakeScoreEffectTemplate();
    t.gem = MakeSingleGemTemplate();
    t.gemSparkle = MakeDiamondSparkleTemplate();
    return t;
}

NotBlock* BuildNotBlock(Scene& scene, Transform* holder) {
    GameObject* go = scene.CreateObject("NotBlock", holder);
    go->SetActive(false);
    auto* ghost = go->AddComponent<NotBlock>();
    ghost->renderer = Tile(scene, "Tile", &go->transform(), WHITE.WithAlpha(0));
    ghost->numberText = Label(scene, &ghost->renderer->transform());
    ghost->numberText->color = WHITE.WithAlpha(0);
    go->SetActive(true);  // Awake parks it off screen
    return ghost;
}

}  // namespace blendrix
