/*
 * Builds effect objects in code: sprites, particles and interface pictures are created, sized,
 * coloured and handed to the component that animates them through its public fields. The pooled
 * effects are wrapped as prefabs around builder functions, while the flash, gem manager, twinkle
 * and star group are built straight into a scene and returned as pointers. World effects measure
 * in board units and rank by sorting order; gems live in interface units on a canvas of their own.
 * Pooled roots are switched off before their component is added, so nothing wakes with its fields
 * still empty.
 */
#include "app/EffectTemplates.h"

#include <cmath>
#include <string>

#include "app/SpriteBuilder.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "game/Constant.h"
#include "presentation/DiamondSparkle.h"
#include "presentation/FlashEffect.h"
#include "presentation/GemEffect.h"
#include "presentation/GemEffectManager.h"
#include "presentation/HammerEffecColortHelper.h"
#include "presentation/InfEffect.h"
#include "presentation/LightEffect.h"
#include "presentation/MaskedSpriteRenderer.h"
#include "presentation/MergeEffect.h"
#include "presentation/ScoreEffect.h"
#include "presentation/SpriteMask.h"
#include "presentation/StarHolder.h"
#include "ui/ScreenKit.h"

namespace blendrix {

static_assert(MergeEffect::MAX_INDEX == Constant::MAX_INDEX,
              "the merge streak's infinite colour starts where the board's does");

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
constexpr Color WHITE = Color::White();

// Drawing orders. Blocks draw at 1 and up (their number at +5); the streak slips
// under the survivor, its flare sits on the tile under the number.
constexpr int ORDER_MERGE_STREAK = 0;
constexpr int ORDER_MERGE_FLARE = 5;
constexpr int ORDER_HAMMER_CHIPS = 40;
constexpr int ORDER_SCORE = 45;
constexpr int ORDER_STARS = 42;
constexpr int GEM_CANVAS_ORDER = 60;  // over the top bar (50): gems land on its counter

// The flash's own unit: its streaks travel from +7 to -7 of these, which takes them
// from above the tile to below it whatever their slant.
constexpr float FLASH_UNIT = 0.09f;
constexpr float STREAK_SLANT = 22;  // degrees
const Color GEM_LIGHT = Color::FromHex("#C9F4FF");
const Color GEM_MID = Color::FromHex("#4FC3F7");
const Color GEM_DEEP = Color::FromHex("#1769C4");

using kit::RectOf;

// Shared by the gem, sparkle and twinkle pictures. They are taken out of raycasts so that a tap on
// an effect goes to the control beneath it.
engine::UIImage* Image(Scene& scene, const char* name, Transform* parent, Vec2 pos, Vec2 size,
                       Color color, engine::ShapeKind shape = engine::ShapeKind::Rect) {
    engine::UIImage* img = engine::CreateImage(scene, name, parent, color, shape);
    engine::RectTransform* r = RectOf(img);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    img->raycastTarget = false;
    return img;
}

GameObject* BuildMergeEffect(Scene& scene) {
    GameObject* root = scene.CreateObject("MergeEffect");
    root->SetActive(false);
    auto* effect = root->AddComponent<MergeEffect>();
    Transform* r = &root->transform();
    effect->tileWidth = TILE_W;
    effect->tileHeight = TILE_H;
    effect->rowReach = Constant::ROW_HEIGHT;
    // The streak and the core both have a corner radius of half their width (0.6 and 0.3 of a
    // tile, 0.2 and 0.1), so a change of width needs a change of radius too.
    effect->streak = Sprite(scene, "Streak", r, SpriteKind::RoundedRect, {TILE_W * 0.6f, 0.5f},
                            WHITE, TILE_W * 0.3f);
    effect->streak->sortingOrder = ORDER_MERGE_STREAK;
    effect->core = Sprite(scene, "Core", r, SpriteKind::RoundedRect, {TILE_W * 0.2f, 0.5f}, WHITE,
                          TILE_W * 0.1f);
    effect->core->sortingOrder = ORDER_MERGE_STREAK;
    effect->ghost =
        Sprite(scene, "Ghost", r, SpriteKind::RoundedRect, {TILE_W, TILE_H}, WHITE, TILE_RADIUS);
    // One below the streak, so -1: the ghost stays under the streak, the core and the blocks.
    effect->ghost->sortingOrder = ORDER_MERGE_STREAK - 1;
    effect->impact = Sprite(scene, "Flare", r, SpriteKind::RoundedRect, {TILE_W, TILE_H},
                            WHITE.WithAlpha(0), TILE_RADIUS);
    // The flare's base colour starts with alpha 0, so it stays unseen until its alpha is raised;
    // the gradient only shapes the light, from full at one end to 0.35 at the other.
    effect->impact->gradientStops = {WHITE, WHITE.WithAlpha(0.35f)};
    effect->impact->sortingOrder = ORDER_MERGE_FLARE;
    // Only the streak and the ghost go in this list; the core and the flare are reached through
    // their own fields.
    effect->renders = {effect->streak, effect->ghost};
    // Comes last, once the pieces and the tile measures are assigned.
    effect->Pose(0);
    return root;
}

GameObject* BuildHammerEffect(Scene& scene) {
    GameObject* root = scene.CreateObject("HammerEffect");
    root->SetActive(false);
    auto* helper = root->AddComponent<HammerEffecColortHelper>();
    // Chunks of the tile thrown up and out, falling back under gravity.
    auto* ps =
        scene.CreateObject("Chips", &root->transform())->AddComponent<engine::ParticleSystem>();
    // One burst is 28 chips. Drag slows them, gravity pulls them down, and they shrink to 0.35 of
    // their size: the largest, 0.17, ends near 0.06.
    ps->burstCount = 28;
    ps->lifetimeMin = 0.45f;
    ps->lifetimeMax = 0.8f;
    ps->speedMin = 2.2f;
    ps->speedMax = 5.5f;
    ps->gravity = 6;
    ps->drag = 2.2f;
    ps->sizeMin = 0.07f;
    ps->sizeMax = 0.17f;
    ps->endSizeScale = 0.35f;
    ps->spinMin = -520;
    ps->spinMax = 520;
    // Shades of the start colour: each is tinted by it.
    ps->colors = {WHITE, WHITE, Color(0.9f, 0.9f, 0.9f, 1)};
    ps->sortingOrder = ORDER_HAMMER_CHIPS;
    helper->ps01 = ps;
    return root;
}

GameObject* BuildInfEffect(Scene& scene) {
    GameObject* root = scene.CreateObject("InfEffect");
    root->SetActive(false);
    auto* inf = root->AddComponent<InfEffect>();
    // Makes one ring. Scale zero hides it until the effect scales it up towards `diameter`. The
    // radii below differ by 0.2, more than the thickness of 0.09, so fully open rings do not
    // touch.
    auto ring = [&](const char* name, float diameter, const char* hex) {
        SpriteRenderer* s = Sprite(scene, name, &root->transform(), SpriteKind::Ring,
                                   {diameter, diameter}, Color::FromHex(hex));
        s->ringThickness = 0.09f;
        s->transform().localScale = {0, 0, 0};
        return s;
    };
    inf->blueOne = ring("Blue", 0.9f, "#4DABF7");
    inf->yelowOne = ring("Yellow", 1.3f, "#FFD43B");
    inf->greenOne = ring("Green", 1.7f, "#69DB7C");
    return root;
}

GameObject* BuildScoreEffect(Scene& scene) {
    GameObject* root = scene.CreateObject("ScoreEffect");
    root->SetActive(false);
    auto* effect = root->AddComponent<ScoreEffect>();
    // The template fixes only the look; what the text says is left to whoever plays the effect.
    auto* text = scene.CreateObject("Text", &root->transform())->AddComponent<engine::WorldText>();
    text->fontSize = 0.36f;
    text->bold = true;
    text->sortingOrder = ORDER_SCORE;
    effect->text = text;
    return root;
}

// A cut gem: a rhombus lit from the top, a lighter table in its middle and a glint.
void BuildGemPictures(Scene& scene, GemEffect& gem, float size) {
    Transform* t = &gem.transform();
    // A square of side 0.7 turned by 45 degrees is about 0.99 across its corners, so the gem just
    // fills its box: for size 72 the side is 50.4 and the diagonal 71.3. The table is turned the
    // same way, which keeps its edges parallel to the body's.
    engine::UIImage* body = Image(scene, "GemBody", t, {0, 0}, {size * 0.7f, size * 0.7f}, WHITE);
    body->gradientStops = {GEM_LIGHT, GEM_MID, GEM_DEEP};
    body->rotation = 45;
    engine::UIImage* table =
        Image(scene, "GemTable", t, {0, 0}, {size * 0.32f, size * 0.32f}, WHITE.WithAlpha(0.55f));
    table->rotation = 45;
    engine::UIImage* glint = Image(scene, "GemGlint", t, {0, 0}, {size * 0.12f, size * 0.12f},
                                   WHITE, engine::ShapeKind::Circle);
    gem.pieces = {body, table, glint};
}

GameObject* BuildSingleGem(Scene& scene) {
    GameObject* go = engine::CreateUIObject(scene, "Gem", nullptr);
    go->SetActive(false);
    go->GetComponent<engine::RectTransform>()->sizeDelta = {72, 72};
    auto* gem = go->AddComponent<GemEffect>();
    gem->_rect = go->GetComponent<engine::RectTransform>();
    // Tells a gem flown alone from those of the burst, which use the same component with false.
    gem->isSingle = true;
    BuildGemPictures(scene, *gem, 72);
    return go;
}

GameObject* BuildDiamondSparkle(Scene& scene) {
    GameObject* go = engine::CreateUIObject(scene, "DiamondSparkle", nullptr);
    go->SetActive(false);
    go->GetComponent<engine::RectTransform>()->sizeDelta = {120, 120};
    auto* sparkle = go->AddComponent<DiamondSparkle>();
    sparkle->ring = Image(scene, "Ring", &go->transform(), {0, 0}, {110, 110}, GEM_LIGHT,
                          engine::ShapeKind::Ring);
    sparkle->ring->thickness = 7;
    // Eight glints stand 45 degrees apart and take turns: even ones are large and white at radius
    // 26, odd ones small and pale at 20. Glint 1 sits at about (14.1, 14.1). A large one reaches
    // 26 plus half its diagonal, 11.3, so 37.3 in all, well inside the ring's outer radius of 55.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45 * engine::mathf::DEG2RAD;
        const bool big = i % 2 == 0;
        const float r = big ? 26.0f : 20.0f;
        const float s = big ? 16.0f : 10.0f;
        engine::UIImage* g =
            Image(scene, "Glint", &go->transform(), {r * std::cos(a), r * std::sin(a)}, {s, s},
                  big ? WHITE : GEM_LIGHT);
        g->rotation = 45;
        sparkle->glints.push_back(g);
    }
    return go;
}
}  // namespace

// The prefab is given the builder itself, not a finished object, so shapes and settings have one
// home in the builder above. The same holds for the five makers that follow.
std::unique_ptr<engine::Prefab> MakeMergeEffectTemplate() {
    return std::make_unique<engine::Prefab>("MergeEffect", BuildMergeEffect);
}
std::unique_ptr<engine::Prefab> MakeHammerEffectTemplate() {
    return std::make_unique<engine::Prefab>("HammerEffect", BuildHammerEffect);
}
std::unique_ptr<engine::Prefab> MakeInfEffectTemplate() {
    return std::make_unique<engine::Prefab>("InfEffect", BuildInfEffect);
}
std::unique_ptr<engine::Prefab> MakeScoreEffectTemplate() {
    return std::make_unique<engine::Prefab>("ScoreEffect", BuildScoreEffect);
}
std::unique_ptr<engine::Prefab> MakeSingleGemTemplate() {
    return std::make_unique<engine::Prefab>("Gem", BuildSingleGem);
}
std::unique_ptr<engine::Prefab> MakeDiamondSparkleTemplate() {
    return std::make_unique<engine::Prefab>("DiamondSparkle", BuildDiamondSparkle);
}

// Works in the shrunken space of a root scaled by FLASH_UNIT, so that the streaks can travel in
// those units. Lengths given in the tile's units are multiplied by `u` = 1 / 0.09, about 11.1, to
// cancel that scale: a tile 1 unit wide becomes 11.1 here and shows as 1 again. A size added under
// this root without `u` would come out about eleven times too small.
FlashEffect* BuildFlashEffect(Scene& scene, Transform* tile, Vec2 tileSize, float cornerRadius) {
    GameObject* go = scene.CreateObject("FlashEffect", tile);
    go->transform().localScale = {FLASH_UNIT, FLASH_UNIT, 1};
    auto* flash = go->AddComponent<FlashEffect>();
    Transform* t = &go->transform();
    const float u = 1 / FLASH_UNIT;

    // The glow: a faint halo just outside the tile, drawn behind it.
    flash->bg = Sprite(scene, "Glow", t, SpriteKind::RoundedRect,
                       {(tileSize.x + 0.1f) * u, (tileSize.y + 0.1f) * u}, WHITE.WithAlpha(0),
                       (cornerRadius + 0.05f) * u);
    flash->bg->gradientStops = {WHITE.WithAlpha(0.34f), WHITE.WithAlpha(0.16f)};

    // The mask is a plain rectangle: pulled in by 0.3 of the corner radius on each side,
    // its corners stay inside the tile's rounded ones.
    flash->mask = go->AddComponent<SpriteMask>();
    // The factor 2 covers both sides. On its diagonal a rounded corner cuts in by 1 - 1/sqrt(2),
    // about 0.293 of the radius, along each axis, so 0.3 is just enough. With a radius of 0.1 the
    // mask loses 0.06 in width and height, 0.03 a side.
    const float inset = 2 * 0.3f * cornerRadius;
    flash->mask->size = {(tileSize.x - inset) * u, (tileSize.y - inset) * u};

    // Three slanted bands of light, bright in the middle and soft at the edges.
    struct Band {
        const char* name;
        float thickness, alpha;
    };
    const Band bands[3] = {
        {"Flash01", 0.2f, 0.7f}, {"Flash02", 0.07f, 0.85f}, {"Flash03", 0.12f, 0.6f}};
    MaskedSpriteRenderer* streaks[3] = {};
    // The bands are 1.6 tiles long, so that even at the 22 degree slant they span about 1.48 tile
    // widths sideways and their ends stay outside the mask. The three share one mask and start
    // from the same height.
    for (int i = 0; i < 3; ++i) {
        auto* s =
            Sprite<MaskedSpriteRenderer>(scene, bands[i].name, t, SpriteKind::Rect,
                                         {tileSize.x * 1.6f * u, bands[i].thickness * u}, WHITE);
        s->gradientStops = {WHITE.WithAlpha(0), WHITE.WithAlpha(bands[i].alpha),
                            WHITE.WithAlpha(0)};
        s->transform().localRotation = STREAK_SLANT;
        s->transform().localPosition = {0, FlashEffect::STREAK_FROM_Y, 0};
        s->mask = flash->mask;
        streaks[i] = s;
    }
    flash->flash01 = streaks[0];
    flash->flash02 = streaks[1];
    flash->flash03 = streaks[2];
    // Switched off once complete; it shows nothing until the object is activated.
    go->SetActive(false);
    return flash;
}

// The manager refers to the two prefabs by pointer, so the caller must keep them for as long as
// the manager may use them.
GemEffectManager* BuildGemEffectManager(Scene& scene, const engine::Prefab* singleGem,
                                        const engine::Prefab* sparkle) {
    engine::Canvas* canvas = engine::CreateCanvas(scene, "GemEffects", GEM_CANVAS_ORDER);
    auto* manager = canvas->gameObject().AddComponent<GemEffectManager>();
    manager->gemPrefab = singleGem;
    manager->diamondParticalPrefab = sparkle;

    // A full-size layer for gems, kept apart from the burst's own children.
    GameObject* layer = engine::CreateUIObject(scene, "GemParent", &canvas->transform());
    layer->GetComponent<engine::RectTransform>()->Stretch();
    manager->gemParent = layer->GetComponent<engine::RectTransform>();

    // The burst: twenty gems on a sunflower spiral a little above the middle, played
    // from the inside out; each starts turned its own way and straightens as it flies.
    GameObject* burst = engine::CreateUIObject(scene, "Burst", &canvas->transform());
    burst->GetComponent<engine::RectTransform>()->Stretch();
    // Off while building: each gem notes its place and hides itself once it wakes up.
    burst->SetActive(false);
    constexpr int GEMS = 20;
    for (int i = 0; i < GEMS; ++i) {
        const float angle = static_cast<float>(i) * 137.5f * engine::mathf::DEG2RAD;
        // The square root spreads the gems by area instead of crowding the middle, and the turn of
        // 137.5 degrees, the golden angle, keeps them from lining up in spokes. Gem 0 gets 70 +
        // 330 * sqrt(0.025), about 122, and gem 19 about 396.
        const float radius = 70 + 330 * std::sqrt((static_cast<float>(i) + 0.5f) / GEMS);
        GameObject* go =
            engine::CreateUIObject(scene, "BurstGem" + std::to_string(i), &burst->transform());
        auto* rect = go->GetComponent<engine::RectTransform>();
        rect->sizeDelta = {84, 84};
        rect->anchoredPosition = {radius * std::cos(angle), 120 + radius * std::sin(angle)};
        auto* gem = go->AddComponent<GemEffect>();
        gem->_rect = rect;
        gem->isSingle = false;
        BuildGemPictures(scene, *gem, 84);
        // Scatters the start angles without random numbers, so the burst is laid out the same in
        // each run. The result lies between -35 and 34 degrees and, as 47 and 70 share no factor,
        // differs for all twenty gems: gem 0 gets -35, gem 1 gets 12, gem 2 gets -11.
        gem->SetRotation(static_cast<float>((i * 47) % 70) - 35);
        // Pushed in spiral order, which is what makes the list run from the inside out.
        manager->gems.push_back(gem);
    }
    // Has to follow the loop: switching on is what wakes the gems, and by then their rect, place,
    // turn and pictures are set.
    burst->SetActive(true);
    return manager;
}

// The proportions come from `size`: at 50 the bars are 7 thick with a corner radius of 3.5, half
// the thickness, for round tips, and the core is 15 across. The core is made last, after the bars
// it covers. Unlike the pooled effects, the object is left switched on.
LightEffect* BuildTwinkle(Scene& scene, Transform* parent, Vec2 pos, float size, Color color) {
    GameObject* go = engine::CreateUIObject(scene, "Twinkle", parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchoredPosition = pos;
    rect->sizeDelta = {size, size};
    // A four-pointed glint: two thin crossed bars and a bright core.
    Image(scene, "Long", &go->transform(), {0, 0}, {size * 0.14f, size}, color,
          engine::ShapeKind::RoundedRect)
        ->cornerRadius = size * 0.07f;
    Image(scene, "Wide", &go->transform(), {0, 0}, {size, size * 0.14f}, color,
          engine::ShapeKind::RoundedRect)
        ->cornerRadius = size * 0.07f;
    Image(scene, "Core", &go->transform(), {0, 0}, {size * 0.3f, size * 0.3f}, WHITE,
          engine::ShapeKind::Circle);
    auto* light = go->AddComponent<LightEffect>();
    light->_rect = rect;
    return light;
}

StarHolder* BuildStarGroup(Scene& scene, Transform* parent, Color color) {
    GameObject* root = scene.CreateObject("Stars", parent);
    auto* holder = root->AddComponent<StarHolder>();
    // The three tables are read together, one column per star, and mirror around the middle star,
    // which is the highest and largest.
    const float xs[5] = {-1.1f, -0.55f, 0, 0.55f, 1.1f};
    const float ys[5] = {0.1f, 0.4f, 0.55f, 0.4f, 0.1f};
    const float sizes[5] = {0.16f, 0.22f, 0.3f, 0.22f, 0.16f};
    for (int i = 0; i < 5; ++i) {
        // Each star hangs under a parent of its own: the parent carries the place in the arc, the
        // star its 45 degree turn, so a parent can be moved or scaled without touching the star's
        // own rotation.
        GameObject* p = scene.CreateObject("StarParent", &root->transform());
        p->transform().localPosition = {xs[i], ys[i], 0};
        SpriteRenderer* star = Sprite(scene, "Star", &p->transform(), SpriteKind::RoundedRect,
                                      {sizes[i], sizes[i]}, color, sizes[i] * 0.18f);
        star->transform().localRotation = 45;
        star->sortingOrder = ORDER_STARS;
        // The two lists run in step: index 2 is the middle star's parent in one and its sprite in
        // the other.
        holder->starParents.push_back(&p->transform());
        holder->renderers.push_back(star);
    }
    root->SetActive(false);
    return holder;
}

}  // namespace blendrix
