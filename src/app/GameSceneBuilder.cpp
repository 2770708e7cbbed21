/*
 * Assembles the playable scene in code: board furniture, tutorial praise, screens, game bar,
 * overlays and the managers that run them. BuildGameScene calls the helpers and the screen
 * builders in a fixed order, because later steps take pointers that earlier ones made. What the
 * game manager needs is gathered in one GameParts value and handed over with Wire before its
 * object is switched on. The state manager instead receives its screens one by one as they are
 * built.
 */
#include "app/GameSceneBuilder.h"

#include <vector>

#include "app/BlockTemplates.h"
#include "app/BoosterBuilder.h"
#include "app/EffectTemplates.h"
#include "app/ShareCardBuilder.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "framework/ScreenName.h"
#include "game/AlertSignController.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/SpawnDiamondTimer.h"
#include "presentation/GemEffectManager.h"
#include "presentation/SkinManager.h"
#include "screens/GameKeys.h"
#include "screens/GameScreens.h"
#include "screens/StateManager.h"
#include "screens/ad/AdOverlay.h"
#include "screens/adbreak/AdBreakScreen.h"
#include "screens/adbreak/StateAdbreak.h"
#include "screens/choosemode/ChooseModeScreen.h"
#include "screens/choosemode/StateChooseMode.h"
#include "screens/chooseskin/ChooseSkinScreen.h"
#include "screens/chooseskin/StateChooseSkin.h"
#include "screens/compliment/Compliment.h"
#include "screens/compliment/ComplimentScreen.h"
#include "screens/continue/ContinueScreen.h"
#include "screens/continue/StateContinue.h"
#include "screens/end/EndScreen.h"
#include "screens/end/StateEnd.h"
#include "screens/game/GameScreen.h"
#include "screens/game/StateGame.h"
#include "screens/gamebar/GameBarBuilder.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/leaderboard/LeaderboardScreen.h"
#include "screens/leaderboard/LeaderboardScreensLink.h"
#include "screens/loading/LoadingOverlay.h"
#include "screens/loading/SplashAdCallback.h"
#include "screens/noti/NotiScreen.h"
#include "screens/noti/StateNoti.h"
#include "screens/pause/PauseScreen.h"
#include "screens/pause/StatePause.h"
#include "screens/policy/PolicyController.h"
#include "screens/rateus/RateUsScreen.h"
#include "screens/rateus/StateRateUs.h"
#include "screens/record/RecordScreen.h"
#include "screens/record/StateRecord.h"
#include "screens/rules/RulesScreen.h"
#include "screens/rules/StateRules.h"
#include "screens/shopdiamond/ShopDiamondScreen.h"
#include "screens/shopdiamond/StateShopDiamond.h"
#include "services/ButtonTapSound.h"
#include "services/CrashlyticsInit.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/GooglePlayerServiceMgr.h"
#include "services/ShareCallback.h"
#include "services/TrackingManager.h"
#include "ui/KeyFocus.h"

namespace blendrix {

namespace {
using engine::Color;

// Sorting orders of the board's furniture (blocks use 1 and up).
constexpr int ORDER_LIMIT_LINE = -5;

engine::RectTransform* Rect(engine::Component* c) {
    return c->GetComponent<engine::RectTransform>();
}

// Lays out the board in world units and records in `gm` the pieces the game manager gets later. It
// has to run before the steps that read `gm.blockHolder`, such as BuildNotBlock and
// BuildShareCard, since that pointer is set here. The lines and the glow are not children of the
// holder, so moving the holder leaves them in place.
void BuildBoardFurniture(engine::Scene& scene, GameParts& gm) {
    engine::GameObject* holder = scene.CreateObject("BlockHolder");
    holder->transform().SetPosition({0, Constant::BLOCKS_HOLDER_START_Y, 0});
    gm.blockHolder = &holder->transform();

    // A thin line along the top of the board, and the line blocks must stay above.
    engine::GameObject* top = scene.CreateObject("TopLimit");
    // Half a row up from the holder's y, then 0.03 more. The line is 0.025 thick, so its lower
    // edge stays 0.0175 beyond the half row and does not touch it.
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
    // The dashes sit 0.25 apart and are 0.14 wide, which leaves gaps of 0.11. The first centre is
    // half a step (0.125) in from the left edge and the last, i = 17, is 4.375 from it, so the row
    // covers 4.5 units. The count is fixed: a change of TOTAL_ROW_WIDTH moves the start but adds
    // no dashes.
    for (int i = 0; i < 18; ++i) {
        engine::GameObject* dash = scene.CreateObject("Dash", &end->transform());
        dash->transform().localPosition = {-Constant::TOTAL_ROW_WIDTH / 2 + 0.125f + i * 0.25f, 0,
                                           0};
        auto* s = dash->AddComponent<engine::SpriteRenderer>();
        s->kind = engine::SpriteKind::RoundedRect;
        s->size = {0.14f, 0.025f};
        s->cornerRadius = 0.0125f;
        s->sortingOrder = ORDER_LIMIT_LINE;
        gm.endLine.push_back(s);  // coloured by the skin
    }

    // The warning: a red glow along the limit line that pulses while blocks come near.
    engine::GameObject* alertObject = scene.CreateObject("AlertSign");
    // Raised by half of the glow's 0.5 height, so its lower edge lies on the end line and the glow
    // spreads upwards from there.
    alertObject->transform().SetPosition({0, Constant::END_POS_Y + 0.25f, 0});
    auto* glow = alertObject->AddComponent<engine::SpriteRenderer>();
    glow->kind = engine::SpriteKind::RoundedRect;
    glow->size = {Constant::TOTAL_ROW_WIDTH + 0.1f, 0.5f};
    glow->cornerRadius = 0.08f;
    glow->gradientStops = {Color::FromHex("#FF5C7A00"), Color::FromHex("#FF5C7A")};
    // White leaves the gradient's own colours unchanged, and alpha 0 keeps the glow unseen until
    // its alpha is raised.
    glow->color = Color::White().WithAlpha(0);
    // One below the dashes (-6 against -5), so the limit line stays visible on top of the glow.
    glow->sortingOrder = ORDER_LIMIT_LINE - 1;
    auto* alert = alertObject->AddComponent<AlertSignController>();
    alert->alertSprite = glow;
    gm.alertSignController = alert;
    gm.spawnDiamondTimer =
        scene.CreateObject("SpawnDiamondTimer")->AddComponent<SpawnDiamondTimer>();
}

// The tutorial's closing praise, centred over the board, hidden until then.
void BuildTutorialPraise(engine::Scene& scene, GameParts& gm) {
    // The three arrays are read with the same index: entry 0 is the big line, entry 1 the smaller
    // one under it.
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
    // Spots and colours are paired by index, so both arrays need an entry for each pass of this
    // loop. Unlike the two texts, the stars stay active and are hidden only by alpha 0; showing
    // them means raising the alpha, not activating the object.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* star = scene.CreateObject("Star");
        star->transform().SetPosition(spots[i]);
        // A square turned by 45 stands on its corner; with sides of 0.22 it is about 0.31 across.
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

// Over everything: while a switch runs it swallows every touch.
engine::UIImage* BuildInputShield(engine::Scene& scene) {
    // Order 1000 puts this canvas far above the game canvas at 0.
    engine::Canvas* canvas = engine::CreateCanvas(scene, "InputShield", 1000);
    engine::UIImage* shield =
        engine::CreateImage(scene, "Shield", &canvas->transform(), Color::Clear());
    Rect(shield)->Stretch();
    // Off at the start, so touches pass through. The image is fully transparent, so turning this
    // flag on blocks input without any visible change; left on, it would keep blocking the screens
    // below.
    shield->raycastTarget = false;
    return shield;
}
}  // namespace

// Builds the scene and returns it with the game manager already active. `templates` and
// `tutorialHand` are passed on as raw pointers, so their owner must keep them alive as long as the
// scene; GameApp does so by declaring them before its engine.
std::unique_ptr<engine::Scene> BuildGameScene(const BlockTemplates& templates,
                                              const engine::Prefab* tutorialHand,
                                              const std::vector<SkinProperty>& skins) {
    auto scene = std::make_unique<engine::Scene>("Game");
    engine::Scene& s = *scene;

    // Created first: the rest reads the stored preferences from the first frame.
    s.CreateObject("GameData")->AddComponent<GameData>();
    // Signs a returning player in to the leaderboard before the first frame.
    s.CreateObject("GooglePlayerServiceMgr")->AddComponent<GooglePlayerServiceMgr>();
    auto* skinManager = s.CreateObject("SkinManager")->AddComponent<SkinManager>();
    skinManager->skinProperties = skins;
    FirebaseRemoteConfigMgr::SetPriceListener([] { SkinManager::UpdatePrice(); });
    // The state manager does not exist yet at this point, so both callbacks look it up when they
    // are called instead of capturing a pointer. A call that comes while there is none does
    // nothing.
    skinManager->onThemeChanged = [] {
        if (auto* sm = StateManager::instance())
            sm->UpdateTheme();
    };
    skinManager->onStartScreens = [] {
        StateManager* sm = StateManager::instance();
        if (sm == nullptr)
            return;
        // A skin list that is not found, or is of another type, is skipped, and the record screen
        // below is still set up.
        if (auto* chooseSkin = sm->FindStateByName(ScreenName::CHOOSE_SKIN))
            if (auto* list = dynamic_cast<StateChooseSkin*>(chooseSkin))
                list->InitSkinUI();
        if (sm->stateRecord != nullptr)
            sm->stateRecord->InitRecordUI();
    };
    s.CreateObject("GPoolManager")->AddComponent<GPoolManager>();

    auto* camera = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = Constant::CAMERA_SIZE;

    engine::GameObject* gmObject = s.CreateObject("GameManager");
    gmObject->SetActive(false);  // wired up before its Awake runs
    auto* gm = gmObject->AddComponent<GameManager>();
    // Filled step by step down to the Wire call, which moves it away. Anything added to it must be
    // set before that call.
    GameParts parts;
    parts.blockPrefab = templates.block.get();
    parts.verticalLinePrefab = templates.verticalLine.get();
    parts.mergeEffectPrefab = templates.mergeEffect.get();
    parts.hammerEffectPrefab = templates.hammerEffect.get();
    parts.exploseConfeti = templates.confetti.get();
    parts.tutorialPrefab = tutorialHand;
    BuildBoardFurniture(s, parts);
    parts.notBlock = BuildNotBlock(s, parts.blockHolder);
    BuildTutorialPraise(s, parts);

    engine::Canvas* canvas = engine::CreateCanvas(s, "GameCanvas", 0);
    StateGame* stateGame = BuildGameScreen(s, &canvas->transform());

    // Screens go into `states`, and those that other code reaches directly also get a field of
    // their own. A new screen needs its push_back here; the leaderboard view is kept only in its
    // field.
    auto* stateManager = s.CreateObject("StateManager")->AddComponent<StateManager>();
    stateManager->stateGame = stateGame;
    stateManager->states.push_back(stateGame);
    stateManager->statePause = BuildPauseScreen(s);
    stateManager->states.push_back(stateManager->statePause);
    stateManager->states.push_back(BuildRulesScreen(s));
    stateManager->stateRecord = BuildRecordScreen(s);
    stateManager->states.push_back(stateManager->stateRecord);
    stateManager->states.push_back(BuildChooseModeScreen(s));
    stateManager->states.push_back(BuildContinueScreen(s));
    // Held in a local because three places need it: the share card is attached to it, the share
    // callback points to it, and the state list holds it.
    StateEnd* stateEnd = BuildEndScreen(s);
    stateEnd->govShare = BuildShareCard(s, parts.blockHolder, camera);
    s.CreateObject("ShareCallback")->AddComponent<ShareCallback>()->stateEnd = stateEnd;
    stateManager->states.push_back(stateEnd);
    stateManager->states.push_back(BuildRateUsScreen(s));
    stateManager->states.push_back(BuildComplimentScreen(s));
    stateManager->states.push_back(BuildNotiScreen(s));
    stateManager->states.push_back(BuildAdBreakScreen(s));
    stateManager->leaderboardView = BuildLeaderboardView(s);
    // Rank updates and the leaderboard buttons reach the screens through it.
    stateManager->gameObject().AddComponent<LeaderboardScreensLink>();
    StateChooseSkin* chooseSkin = BuildChooseSkinScreen(s);
    stateManager->states.push_back(chooseSkin);
    stateManager->states.push_back(BuildShopDiamondScreen(s));
    stateManager->imgShield = BuildInputShield(s);
    // The bar has to exist before the gem effects, the score labels and the boosters, which take
    // its diamond, its texts and its canvas.
    GameBarController* bar = BuildGameBar(s);
    stateManager->gameBarController = bar;
    BuildGemEffectManager(s, templates.gem.get(), templates.gemSparkle.get())->gemTarget =
        bar->diamond;
    // The run's score labels are the bar's.
    parts.scoreText = bar->scoreText;
    parts.bestScoreText = bar->bestText;
    parts.screens = std::make_unique<GameScreens>();
    BuildBoosters(s, *gm, parts, bar->GetComponent<engine::Canvas>());
    // Hands over all the parts at once while the manager's object is still inactive. `parts` is
    // moved from here on and must not be read again.
    gm->Wire(std::move(parts));
    // Before the game controller wakes and starts the ads: the overlay pumps the network.
    stateManager->adOverlay = AdOverlay::Build(s);
    // Found by a search, so this must come after the builder that creates it. The `true` includes
    // inactive objects, which hidden screens may be.
    stateManager->policy = s.FindObjectOfType<PolicyController>(true);
    KeyFocus* focus = KeyFocus::Build(s);
    focus->bar = &bar->transform();
    // Asked for at the time of use, so the focus follows whichever state is current; with no
    // manager or no current state there is no first choice.
    focus->firstChoice = [] {
        const StateManager* sm = StateManager::instance();
        return sm != nullptr && sm->currentGameState != nullptr ? sm->currentGameState->firstFocus
                                                                : nullptr;
    };
    // On the pause menu a key starts on the way back to the board, never on the restart.
    std::vector<engine::Button*> barButtons;
    // The button is recognised by its object name, and inactive ones are included. If it is
    // renamed in the bar's builder, this loop finds no match and leaves the pause screen's first
    // focus as it was.
    bar->gameObject().GetComponentsInChildren(barButtons, true);
    for (engine::Button* b : barButtons) {
        if (b->gameObject().name == "OnPauseClicked")
            stateManager->statePause->firstFocus = b;
    }
    s.CreateObject("GameKeys")->AddComponent<GameKeys>()->focus = focus;
    LoadingOverlay::Build(s);
    s.CreateObject("SplashAdCallback")->AddComponent<SplashAdCallback>();
    // Last, so the analytics start-up moves nothing the game updates before it.
    s.CreateObject(TrackingManager::ObjectName())->AddComponent<TrackingManager>();
    s.CreateObject("CrashlyticsInit")->AddComponent<CrashlyticsInit>();
    // Every button clicks on its press; the ones with a sound of their own are marked.
    ButtonTapSound::GiveEveryButton(s);

    // Kept for the end: the manager wakes with its parts wired and with the screens, the bar and
    // the ad overlay in place. Activating it earlier would let its Awake run on a half-built
    // scene.
    gmObject->SetActive(true);
    return scene;
}

}  // namespace blendrix
