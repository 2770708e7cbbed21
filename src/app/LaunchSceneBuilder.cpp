/*
 * Builds the splash scene shown while the launch is being decided, and wires its parts to a
 * SceneLoader on the canvas. BuildLaunchScene creates the configuration object, the camera and the
 * canvas, then has the helpers fill the canvas with the logo, the spinner and the update panel.
 * The loader receives pointers to the parts it works with, so it has to exist before the update
 * panel is built. The game's own builder is only stored here, not run.
 */
#include "app/LaunchSceneBuilder.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/Constant.h"
#include "services/ButtonTapSound.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/SceneLoader.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;

const Color INK = Color::White();
const Color CARD = Color::FromHex("#2A3048");
const Color ACCENT = Color::FromHex("#FFB547");
// Three tiles of the board's first values, as the logo.
const Color TILE_COLORS[] = {Color::FromHex("#4FC3F7"), Color::FromHex("#81C784"),
                             Color::FromHex("#FF8A65")};
// Paired by index with TILE_COLORS. BuildLogo loops over exactly three tiles, so both arrays must
// keep at least three entries.
const char* TILE_LABELS[] = {"2", "4", "8"};

constexpr int SPINNER_DOTS = 8;
constexpr float SPINNER_RADIUS = 46;
constexpr float SPINNER_DOT = 20;

// The tiles are centred round the middle one: (i - 1) * (180 + 18) puts them at x = -198, 0 and
// 198. Each number is a child of its tile, so its offset of zero centres it there.
void BuildLogo(engine::Scene& scene, engine::Transform* root) {
    constexpr float TILE_W = 180, TILE_H = 100, GAP = 18;
    for (int i = 0; i < 3; ++i) {
        engine::UIImage* tile =
            kit::Panel(scene, root, std::string("LogoTile") + TILE_LABELS[i],
                       {{0.5f, 0.5f}, {(i - 1) * (TILE_W + GAP), 330}, {TILE_W, TILE_H}},
                       TILE_COLORS[i], TILE_H * 0.18f);
        kit::Label(scene, &tile->transform(), "Number", TILE_LABELS[i], 64, Color::White(),
                   {{0.5f, 0.5f}, {0, 0}, {TILE_W, TILE_H}});
    }
    kit::Label(scene, root, "Title", "BLENDRIX", 120, INK, {{0.5f, 0.5f}, {0, 150}, {1000, 160}});
    engine::UILabel* tagline = kit::Label(scene, root, "Tagline", "Shoot, match, merge", 44,
                                          INK.WithAlpha(0.6f), {{0.5f, 0.5f}, {0, 40}, {900, 70}});
    tagline->bold = false;
}

// Dots on a ring, fading round it, so the turn reads as a spinner.
engine::Transform* BuildSpinner(engine::Scene& scene, engine::Transform* root) {
    engine::GameObject* ring = engine::CreateUIObject(scene, "Spinner", root);
    kit::Place(ring->GetComponent<engine::RectTransform>(),
               {{0.5f, 0.5f}, {0, -420}, {2 * SPINNER_RADIUS, 2 * SPINNER_RADIUS}});
    for (int i = 0; i < SPINNER_DOTS; ++i) {
        // Eight dots stand 45 degrees apart: dot 0 at (46, 0), dot 2 at about (0, 46).
        const float angle = 6.2831853f * static_cast<float>(i) / SPINNER_DOTS;
        // Opacity climbs by 0.1 a dot, from 0.2 for the first to 0.9 for the last, and the jump
        // back to 0.2 marks the head of the spinner.
        engine::UIImage* dot = engine::CreateImage(
            scene, "Dot" + std::to_string(i), &ring->transform(),
            ACCENT.WithAlpha(0.2f + 0.8f * static_cast<float>(i) / SPINNER_DOTS),
            engine::ShapeKind::Circle);
        kit::Place(dot, {{0.5f, 0.5f},
                         {SPINNER_RADIUS * std::cos(angle), SPINNER_RADIUS * std::sin(angle)},
                         {SPINNER_DOT, SPINNER_DOT}});
        dot->raycastTarget = false;
    }
    // The ring itself is returned, so turning this one transform carries all the dots with it.
    return &ring->transform();
}

// Builds the panel in its active state; the caller hides it afterwards. `loader` must not be null,
// as its fields are filled in at the end.
void BuildUpdatePanel(engine::Scene& scene, engine::Transform* root, SceneLoader* loader) {
    engine::GameObject* panel = engine::CreateUIObject(scene, "ForceUpdatePanel", root);
    kit::Stretch(panel->GetComponent<engine::RectTransform>());
    kit::Backdrop(scene, &panel->transform(), Color::FromHex("#000000A0"));
    engine::UIImage* card =
        kit::Panel(scene, &panel->transform(), "Card", {{0.5f, 0.5f}, {0, -40}, {900, 760}}, CARD);
    engine::Transform* c = &card->transform();
    kit::Label(scene, c, "Heading", "UPDATE AVAILABLE", 64, INK,
               {{0.5f, 0.5f}, {0, 270}, {820, 90}});
    // The text starts empty, and the loader gets the label through its content field.
    engine::UILabel* content = kit::Label(scene, c, "Content", "", 44, INK.WithAlpha(0.85f),
                                          {{0.5f, 0.5f}, {0, 50}, {820, 240}});
    content->bold = false;
    // The handler holds a bare pointer to the loader, so it must not be called after the loader is
    // gone. Both live in the same scene.
    kit::TextButton(scene, c, "OnUpdateClicked", "UPDATE", ACCENT, Color::FromHex("#1B1F2B"),
                    {{0.5f, 0.5f}, {0, -230}, {520, 130}}, [loader] { loader->OnUpdateClicked(); });
    loader->forceUpdatePanel = panel;
    loader->content = content;
}
}  // namespace

// The returned scene owns everything built here, including the loader that holds `buildGame`. The
// caller has to make it the active scene.
std::unique_ptr<engine::Scene> BuildLaunchScene(
    std::function<std::unique_ptr<engine::Scene>()> buildGame, const StoreCheckSettings& store) {
    auto scene = std::make_unique<engine::Scene>("Launch");
    // The reference stays valid after the return, since moving the unique_ptr does not move the
    // scene itself.
    engine::Scene& s = *scene;
    // Its fetch outlives this scene: the values stay for the whole launch.
    s.CreateObject("FirebaseRemoteConfigMgr")->AddComponent<FirebaseRemoteConfigMgr>();
    auto* camera = s.CreateObject("Main Camera")->AddComponent<engine::Camera>();
    camera->orthographicSize = Constant::CAMERA_SIZE;

    engine::Canvas* canvas = engine::CreateCanvas(s, "Splash", 0);
    engine::Transform* root = &canvas->transform();
    auto* loader = canvas->gameObject().AddComponent<SceneLoader>();
    // `buildGame` is moved out of the parameter, so it must not be used below this line.
    loader->asyncLoad = std::move(buildGame);
    loader->store = store;
    BuildLogo(s, root);
    loader->spinner = BuildSpinner(s, root);
    BuildUpdatePanel(s, root, loader);
    // Has to follow BuildUpdatePanel, which sets this pointer.
    loader->forceUpdatePanel->SetActive(false);
    // Comes after all the building, so that the update button already exists when the sounds are
    // given out. A button added to this scene belongs above this call.
    ButtonTapSound::GiveEveryButton(s);
    return scene;
}

}  // namespace blendrix
