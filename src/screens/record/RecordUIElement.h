#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class BlockUI;

// One row of the records screen: a sample block and how many blocks of its value the
// player has ever made. Rows come from the pool; their tints are scene data, laid over the
// skin's ink.
class RecordUIElement : public engine::Component {
public:
    BlockUI* blockUI = nullptr;
    engine::UILabel* txtQuanlity = nullptr;
    engine::UIImage* imgBackground = nullptr;
    engine::UIImage* blockBorder = nullptr;
    // The value written on the sample tile: the sample itself shows the colour only.
    engine::UILabel* txtValue = nullptr;
    engine::UILabel* txtTimes = nullptr;  // the muted sign before the count
    engine::Color color01;
    engine::Color color02;

    // Fresh from the pool as row `index`: its count and sample, and the odd or even colours.
    void OnSpawn(int index);
    // Shows block index `index`: its count and its tile.
    void UpdateUI01(int index);
    // The row's tints and texts in the current skin's ink.
    void UpdateTheme();

    // The stored count of blocks of `index` made so far; a negative one reads as 0.
    static int MadeCount(int index);

private:
    void ShowValue(int index);

    bool odd = false;
};

}  // namespace blendrix
