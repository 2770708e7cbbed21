#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class TrailRenderer;
class Transform;
class WorldText;
}  // namespace engine

namespace blendrix {

class FlashEffect;

// One numbered block: on the board, in a preview slot or in flight. Pooled: it
// resets itself every time it is taken from the pool (OnEnable).
class Block : public engine::Component {
public:
    // Parts of the block's object tree, set by the block template.
    engine::WorldText* numberText = nullptr;
    engine::SpriteRenderer* renderer = nullptr;  // the tile; its object is the picture that lifts
    engine::SpriteRenderer* fntRenderer = nullptr;  // front picture, value 10 only
    engine::SpriteRenderer* rainbow = nullptr;      // rainbow picture, value 11 only
    engine::TrailRenderer* trail = nullptr;
    engine::SpriteRenderer* diamond = nullptr;
    engine::GameObject* diamondParent = nullptr;
    engine::Transform* diamondStaEffect = nullptr;
    FlashEffect* flashEffect = nullptr;  // light sweep over the tile; its bg glows behind it
    engine::SpriteRenderer* blockSelection = nullptr;

    bool isCoin = false;
    bool isHasCoin = false;
    int num = 0;
    bool beingDragged = false;
    bool canDrag = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetNumber(int value);
    void PreSetNumber(int value, bool doAnim = true);
    void DoAnimSetNumberWithoutActualySetNumber(int value);
    void OnStartMerge(Block* block, int offset);
    void OnRainbow();
    void SetDiamond();
    void SetIsHasDiamond(bool hasCoin = true, bool isAnim = true);
    // Sends the block's diamond flying to the bar's counter and takes it off the block;
    // true when it had one. Crediting it is the caller's, through the wallet.
    bool FlyDiamond();
    void OnStartShoot();
    void OnFinishShoot();
    void ResetBlockLocalPos();
    void DoAnimDestroy();
    void OnReplay();
    void UpdateTheme();
    void AfterSwapAnim(int magicIndex);
    void OnChooseToSwap();
    void OnUnChooseToSwap();
    void AfterSwap();
    void EnableDrag();
    // Whether the pointer is over the tile's picture (the boosters' picks).
    bool IsOverSprite() const;
    void UpdateSortingOrder(int order);
    int SortingOrder() const { return sortingOrder; }

    // The text a block of `value` shows: value + the rainbow blocks made this run.
    static std::string LabelFor(int value);
    // Share of the full label size for `text`: long numbers shrink to stay on the tile.
    static float LabelScale(const std::string& text);
    // The tile colour a merge heads for: past the last colour index it is the rainbow's.
    static engine::Color MergeColor(long long index);
    // The rainbow tile's gradient in the current skin (a built-in one when it has none).
    static std::vector<engine::Color> RainbowStops();

private:
    void OnStartDrag();
    bool PointerOverPicture(engine::Vec3 world) const;
    bool DragAllowed() const;
    void SetLabelText(const std::string& text);
    void StartSparkle();
    void StopSparkle();
    static constexpr int SPARKLE_TWINKLES = 2;
    int sortingOrder = 1;
    float labelFontSize = 0;  // the template's full size, read once
};

}  // namespace blendrix
