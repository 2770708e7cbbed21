#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

// A flat sample block on a screen (shops, tutorials, the skin picker), coloured by
// the current skin like the blocks on the board.
class BlockUI : public engine::Component {
public:
    engine::UIImage* imgBlock = nullptr;
    engine::UIImage* imgBlockTransparent = nullptr;  // the overlay of value 10
    engine::UIImage* imgRainbow = nullptr;
    engine::UILabel* txtNumber = nullptr;
    int _index = -2;  // set by the screen that shows it; -2 when unset

    // A sample with its index set shows it as soon as its screen shows.
    void OnEnable() override;

    // Shows `index` as it is, without the rainbow shift.
    void UpdateBlockUI(int index);
    // Shows `_index` as the board would: shifted by the rainbow blocks made this run.
    void UpdateBlockUI();
    // The tile alone, without its number.
    void UpdateBlockUI01(int index);

    static engine::Color GetBlockColorByIndex(int index);
    static engine::Color GetTextColorByIndex(int index);

private:
    void ShowTile(int index);
};

}  // namespace blendrix
