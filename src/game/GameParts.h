#pragma once

#include <memory>
#include <vector>

namespace engine {
class Prefab;
class SpriteRenderer;
class Transform;
class UILabel;
class WorldText;
}  // namespace engine

namespace blendrix {

class AlertSignController;
class BoosterAnimHelper;
class ButtonHammer;
class ButtonSpanner;
class NotBlock;
class ScreenHost;
class SpawnDiamondTimer;

// Everything the scene builder hands the game controller, in one piece: the templates it
// spawns from, the board's furniture, the bar's labels, the booster buttons and overlay,
// and the screens. GameManager::Wire checks it once; from then on every part is there.
struct GameParts {
    const engine::Prefab* blockPrefab = nullptr;
    const engine::Prefab* verticalLinePrefab = nullptr;
    const engine::Prefab* mergeEffectPrefab = nullptr;
    const engine::Prefab* hammerEffectPrefab = nullptr;
    const engine::Prefab* exploseConfeti = nullptr;
    const engine::Prefab* tutorialPrefab = nullptr;
    engine::Transform* blockHolder = nullptr;
    engine::SpriteRenderer* topLimit = nullptr;
    // The dashes of the end line, drawn as faint as the skin lets them read.
    std::vector<engine::SpriteRenderer*> endLine;
    NotBlock* notBlock = nullptr;
    AlertSignController* alertSignController = nullptr;
    SpawnDiamondTimer* spawnDiamondTimer = nullptr;
    // The tutorial's closing praise.
    engine::WorldText* goodJobText = nullptr;
    engine::WorldText* underGoodJobText = nullptr;
    std::vector<engine::SpriteRenderer*> stars;
    // The run's score and the mode's best, on the bar.
    engine::UILabel* scoreText = nullptr;
    engine::UILabel* bestScoreText = nullptr;
    ButtonHammer* buttonHammer = nullptr;
    ButtonSpanner* buttonSpanner = nullptr;
    BoosterAnimHelper* boosterAnimHelper = nullptr;
    // The screens and the bar, as far as the controller needs them.
    std::unique_ptr<ScreenHost> screens;

    GameParts();
    GameParts(GameParts&&) noexcept;
    GameParts& operator=(GameParts&&) noexcept;
    ~GameParts();

    // The name of the first part left out, or null when every one is there.
    const char* Missing() const;
};

}  // namespace blendrix
