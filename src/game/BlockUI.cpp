/*
 * Paints a sample block from up to four parts, each of which may be null and is then skipped.
 * ShowTile does the work the three updates share: the tile colour and the overlay. UpdateBlockUI
 * without an argument draws from _index and alone switches the rainbow picture. The versions that
 * take an index leave _index and the rainbow as they were, so the next OnEnable draws _index again
 * if it is set.
 */
#include "game/BlockUI.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/Block.h"
#include "game/Constant.h"
#include "presentation/SkinManager.h"

namespace blendrix {

engine::Color BlockUI::GetBlockColorByIndex(int index) {
    return SkinManager::GetBlockColor(index);
}

engine::Color BlockUI::GetTextColorByIndex(int index) {
    return SkinManager::GetTextBlockColor(index);
}

void BlockUI::OnEnable() {
    if (_index != -2)
        UpdateBlockUI();
}

void BlockUI::ShowTile(int index) {
    if (imgBlock != nullptr)
        imgBlock->color = GetBlockColorByIndex(index);
    // Set both ways, so a sample reused for another index loses the overlay.
    if (imgBlockTransparent != nullptr)
        imgBlockTransparent->gameObject().SetActive(index == 10);
}

void BlockUI::UpdateBlockUI(int index) {
    if (txtNumber != nullptr) {
        txtNumber->gameObject().SetActive(true);
        txtNumber->text = std::to_string(index);
        txtNumber->color = GetTextColorByIndex(index);
    }
    ShowTile(index);
}

void BlockUI::UpdateBlockUI() {
    if (txtNumber != nullptr) {
        // The rainbow covers the number, but a fading rainbow would let it show through.
        txtNumber->gameObject().SetActive(_index != Constant::RAINBOW_BLOCK);
        txtNumber->text = Block::LabelFor(_index);
        txtNumber->color = GetTextColorByIndex(_index);
    }
    ShowTile(_index);
    if (imgRainbow != nullptr) {
        const bool isRainbow = _index == Constant::RAINBOW_BLOCK;
        // Read at each refresh, since the stops follow the current skin.
        if (isRainbow)
            imgRainbow->gradientStops = Block::RainbowStops();
        imgRainbow->gameObject().SetActive(isRainbow);
    }
}

void BlockUI::UpdateBlockUI01(int index) {
    if (txtNumber != nullptr)
        txtNumber->gameObject().SetActive(false);
    ShowTile(index);
}

}  // namespace blendrix
