#include "app/GameSceneBuilder.h"

#include "app/BlockTemplates.h"
#include "app/BoosterBuilder.h"
#include "app/screens/ChooseModeScreen.h"
#include "app/screens/ContinueScreen.h"
#include "app/screens/EndScreen.h"
#include "app/screens/GameBarBuilder.h"
#include "app/screens/PauseScreen.h"
#include "app/screens/RulesScreen.h"
#include "app/screens/ScreenKit.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/AlertSignController.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/ShootManager.h"
#include "game/SpawnDiamondTimer.h"
#include "presentation/SkinManager.h"
#include "screens/GameBarController.h"
#include "screens/GameScreens.h"
#include "screens/ReturnToGameScreen.h"
#include "screens/StateChooseMode.h"
#include "screens/StateContinue.h"
#include "screens/StateEnd.h"
#include "screens/StateGame.h"
#include "screens/StateManager.h"
#include "screens/StatePause.h"
#include "screens/StateRules.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/GooglePlayerServiceMgr.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// Sorting orders of the board's furniture (blocks use 1 and up).
constexpr int ORDER_LIMIT_LINE = -5;

engine::RectTransform* Rect(engine::Component* c) {
    return c->GetComponent<engine::RectTransform>();
}

void Place(engine::Component* c, Vec2 anchor, Vec2 pos, Vec2 size) {
    engine::RectTransform* r = Rect(c);
    r->SetAnchors(anchor);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
}

void BuildBoardFurniture(engine::Scene& scene, GameManager& gm) {
    engine::GameObject* holder = scene.CreateObject("BlockHolder");
    holder->transform().SetPosition({0, Constant::BLOCKS_HOLDER_START_Y, 0});
    gm.blockHolder = &holder->transform();

    // A thin line along the top of the board, and the line blocks must stay above.
    engine::GameObject* top = scene.CreateObject("TopLimit");
    top->transform().SetPosition(
        {0, Constant::BLOCKS_HOLDER_START_Y + Constant::ROW_HEIGHT / 2 + 0.03f, 0});
    auto* topSprite = top->AddComponent<engine::SpriteRenderer>();
    topSprite->kind = engine::SpriteKind::RoundedRect;
    topSprite->size = {Constant::TOTAL_ROW_WIDTH, 0.025f};
    topSprite->cornerRadius = 0.0125f;
    topSprite->sortingOrder = ORDER_LIMIT_LINE;
    gm.topLimit = topSprite;

    engine::GameObject* end = scene.CreateObject("EndLine");
    end->transform().SetPosition({0, Constant::END_POS_Y, 0});
    for (int i = 0; i < 18; ++i) {
        engine::GameObject* dash = scene.CreateObject("Dash", &end->transform());
        dash->transform().localPosition = {-Constant::TOTAL_ROW_WIDTH / 2 + 0.125f + i * 0.25f, 0,
                                           0};
        auto* s = dash->AddComponent<engine::SpriteRenderer>();
        s->kind = engine::SpriteKind::RoundedRect;
        s->size = {0.14f, 0.025f};
        s->cornerRadius = 0.0125f;
        s->color = Color::White().WithAlpha(0.18f);
        s->sortingOrder = ORDER_LIMIT_LINE;
    }

    // The warning: a red glow along the limit line that pulses while blocks come near.
    engine::GameObject* alertObject = scene.CreateObject("AlertSign");
    alertObject->transform().SetPosition({0, Constant::END_POS_Y + 0.25f, 0});
    auto* glow = alertObject->AddComponent<engine::SpriteRenderer>();
    glow->kind = engine::SpriteKind::RoundedRect;
    glow->size = {Constant::TOTAL_ROW_WIDTH + 0.1f, 0.5f};
    glow->cornerRadius = 0.08f;
    glow->gradientStops = {Color::FromHex("#FF5C7A00"), Color::FromHex("#FF5C7A")};
    glow->color = Color::White().WithAlpha(0);
    glow->sortingOrder = ORDER_LIMIT_LINE - 1;
    auto* alert = alertObject->AddComponent<AlertSignController>();
    alert->alertSprite = glow;
    gm.alertSignController = alert;
    gm.spawnDiamondTimer =
        scene.CreateObject("SpawnDiamondTimer")->AddComponent<SpawnDiamondTimer>();
}

// The tutorial's closing praise, centred over the board, hidden until then.
void BuildTutorialPraise(engine::Scene& scene, GameManager& gm) {
    const char* const lines[2] = {"GOOD JOB!", "Merge on and beat your best"};
    const float sizes[2] = {0.55f, 0.24f};
    const float heights[2] = {1.1f, 0.45f};
    engine::WorldText* texts[2] = {};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = scene.CreateObject(i == 0 ? "GoodJobText" : "UnderGoodJobText");
        go->transform().SetPosition({0, heights[i], 0});
        texts[i] = go->AddComponent<engine::WorldText>();
        texts[i]->text = lines[i];
        texts[i]->fontSize = sizes[i];
        texts[i]->sortingOrder = 40;
        go->SetActive(false);
    }
    gm.goodJobText = texts[0];
    gm.underGoodJobText = texts[1];
    const engine::Vec3 spots[] = {
        {-1.7f, 1.7f, 0}, {1.75f, 1.45f, 0}, {-1.2f, 0.05f, 0}, {1.35f, 0.2f, 0}};
    const char* const colours[] = {"#FFD43B", "#51CF66", "#339AF0", "#FF6B6B"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* star = scene.CreateObject("Star");
        star->transform().SetPosition(spots[i]);
        star->transform().localRotation = 45;
        auto* sprite = star->AddComponent<engine::SpriteRenderer>();
        sprite->kind = engine::SpriteKind::RoundedRect;
        sprite->size = {0.22f, 0.22f};
        sprite->cornerRadius = 0.04f;
        sprite->color = Color::FromHex(colours[i]).WithAlpha(0);
        sprite->sortingOrder = 39;
        gm.stars.push_back(sprite);
    }
}

StateGame* BuildPlayField(engine::Scene& scene, engine::Transform* canvas) {
    engine::GameObject* screen = engine::CreateUIObject(scene, "Game", canvas);
    Rect(screen->AddComponent<engine::CanvasGroup>())->Stretch();
    auto* state = screen->AddComponent<StateGame>();

    // The sign: a dimming layer, a ring and a label, all transparent to the pointer.
    engine::UIImage* dim = engine::CreateImage(scene, "TapToPlayDim", &screen->transform(),
                                               Color(0.05f, 0.06f, 0.1f, 0));
    Rect(dim)->Stretch();
    dim->raycastTarget = false;
    state->imgBG = dim;

    engine::GameObject* sign = engine::CreateUIObject(scene, "TapToPlay", &screen->transform());
    Place(sign->AddComponent<engine::CanvasGroup>(), {0.5f, 0.5f}, {0, -60}, {520, 520});
    state->partTapToPlay = sign->GetComponent<engine::CanvasGroup>();
    state->partTapToPlay->alpha = 0;
    state->partTapToPlay->blocksRaycasts = false;
    sign->SetActive(false);

    engine::UIImage* ring = engine::CreateImage(scene, "TapToPlayRing", &sign->transform(),
                                                Color::White(), engine::ShapeKind::Ring);
    Place(ring, {0.5f, 0.5f}, {0, 40}, {300, 300});
    ring->thickness = 14;
    ring->raycastTarget = false;
    state->imgTapToPlayBG = ring;

    engine::UIImage* fg = engine::CreateImage(scene, "TapToPlayDot", &sign->transform(),
                                              Color::White(), engine::ShapeKind::Circle);
    Place(fg, {0.5f, 0.5f}, {0, 40}, {120, 120});
    fg->raycastTarget = false;
    state->imgTapToPlayFG = fg;

    engine::UILabel* label =
        engine::CreateLabel(scene, "TapToPlayText", &sign->transform(), "TAP TO PLAY", 64);
    Place(label, {0.5f, 0.5f}, {0, -190}, {700, 90});

    // Last, so it is on top: the invisible panel every board touch comes through.
    engine::UIImage* panel =
        engine::CreateImage(scene, "TouchPanel", &screen->transform(), Color::Clear());
    Rect(panel)->Stretch();
    auto* events = panel->gameObject().AddComponent<engine::PointerEvents>();
    events->onDown = [](const auto&) {
        if (auto* gm = GameManager::instance())
            gm->OnPointerDown();
    };
    events->onDrag = [](const auto&) {
        if (auto* gm = GameManager::instance())
            gm->OnPointerDrag();
    };
    events->onUp = [](const auto&) {
        if (auto* gm = GameManager::instance())
            gm->OnPointerUp();
    };
    state->panelTouch = panel;
    return state;
}
// Until the rating prompt exists its name opens a screen that goes straight back to play.
GameState* BuildRateUsPlaceholder(engine::Scene& scene) {
    auto* placeholder = kit::CreateScreen<ReturnToGameScreen>(scene, "RateUs", 30);
    return placeholder;
}

// Over everything: while a switch runs it swallows every touch.
engine::UIImage* BuildInputShield(engine::Scene& scene) {
    engine::Canvas* canvas = engine::CreateCanvas(scene, "InputShield", 1000);
    engine::UIImage* shield =
        engine::CreateImage(scene, "Shield", &canvas->transform(), Color::Clear());
    Rect(shield)->Stretch();
    shield->raycastTarget = false;
    return shield;
}
}  // namespace

std::unique_ptr<engine::Scene> BuildGameScene(const BlockTemplates& templates,
                                              const engine::Prefab* tutorialHand,
                                              const std::vector<SkinProperty>& skins) {
    auto scene = std::make_unique<engine::Scene>("Game");
    engine::Scene& s = *scene;

    // Created first: the rest reads the stored preferences from the first frame.
    s.CreateObject("GameData")->AddComponent<GameData>();
    // Fetches the remote tuning at once; the values arrive while the game runs.
    s.CreateObject("FirebaseRemoteConfigMgr")->AddComponent<FirebaseRemoteConfigMgr>();
    // Signs a returning player in to the leaderboard before the first frame.
    s.CreateObject("GooglePlayerServiceMgr")->AddComponent<GooglePlayerServiceMgr>();
    auto* skinManager = s.CreateObject("SkinManager")->AddComponent<SkinManager>();
    skinManager->skinProperties = skins;
    skinManager->onThemeChanged = [] {
        if (auto* sm = StateManager::instance())
            sm->UpdateTheme();
    };
    s.CreateObject("GPoolManager")->AddComponent<GPoolManager>();
    s.CreateObject("ShootManager")->AddComponent<ShootManager>();

    auto* camera = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = Constant::CAMERA_SIZE;

    engine::GameObject* gmObject = s.CreateObject("GameManager");
    gmObject->SetActive(false);  // wired up before its Awake runs
    auto* gm = gmObject->AddComponent<GameManager>();
    gm->blockPrefab = templates.block.get();
    gm->verticalLinePrefab = templates.verticalLine.get();
    gm->mergeEffectPrefab = templates.mergeEffect.get();
    gm->exploseConfeti = templates.confetti.get();
    gm->tutorialPrefab = tutorialHand;
    BuildBoardFurniture(s, *gm);
    gm->notBlock = BuildNotBlock(s, gm->blockHolder);
    BuildTutorialPraise(s, *gm);

    engine::Canvas* canvas = engine::CreateCanvas(s, "GameCanvas", 0);
    StateGame* stateGame = BuildPlayField(s, &canvas->transform());

    auto* stateManager = s.CreateObject("StateManager")->AddComponent<StateManager>();
    stateManager->stateGame = stateGame;
    stateManager->states.push_back(stateGame);
    stateManager->statePause = BuildPauseScreen(s);
    stateManager->states.push_back(stateManager->statePause);
    stateManager->states.push_back(BuildRulesScreen(s));
    stateManager->states.push_back(BuildChooseModeScreen(s));
    stateManager->states.push_back(BuildContinueScreen(s));
    stateManager->states.push_back(BuildEndScreen(s));
    stateManager->states.push_back(BuildRateUsPlaceholder(s));
    stateManager->imgShield = BuildInputShield(s);
    GameBarController* bar = BuildGameBar(s);
    stateManager->gameBarController = bar;
    // The run's score labels are the bar's.
    gm->scoreText = bar->scoreText;
    gm->bestScoreText = bar->bestText;
    gm->screens = std::make_unique<GameScreens>();
    BuildBoosters(s, *gm, bar->GetComponent<engine::Canvas>());

    gmObject->SetActive(true);
    return scene;
}

}  // namespace blendrix
