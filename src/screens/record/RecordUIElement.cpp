/*
 * Fills one row of the records list from a block index: the stored count, the sample tile and the
 * number on it. OnSpawn also picks the stripe colours, while UpdateUI01 changes the index shown
 * and leaves them alone. Parts that are null are skipped.
 */
#include "screens/record/RecordUIElement.h"

#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "game/BlockUI.h"
#include "presentation/SkinManager.h"

namespace blendrix {

int RecordUIElement::MadeCount(int index) {
    const int count = GameData::GetBigBlock(index);
    if (count < 0) {
        engine::Log::Warning("Records: stored count " + std::to_string(count) + " of block " +
                             std::to_string(index) + " is negative; shown as 0");
        return 0;
    }
    return count;
}

void RecordUIElement::OnSpawn(int index) {
    if (txtQuanlity != nullptr)
        txtQuanlity->text = std::to_string(MadeCount(index));
    if (blockUI != nullptr)
        blockUI->UpdateBlockUI(index);
    ShowValue(index);
    // Index 3 takes color01 for the background and color02 for the border; index 4 takes them the
    // other way round.
    const bool odd = index % 2 != 0;
    if (imgBackground != nullptr)
        imgBackground->color = odd ? color01 : color02;
    if (blockBorder != nullptr)
        blockBorder->color = odd ? color02 : color01;
}

void RecordUIElement::UpdateUI01(int index) {
    if (txtQuanlity != nullptr)
        txtQuanlity->text = std::to_string(MadeCount(index));
    if (blockUI != nullptr)
        blockUI->UpdateBlockUI01(index);
    ShowValue(index);
}

void RecordUIElement::ShowValue(int index) {
    if (txtValue == nullptr)
        return;
    // The index itself is the text: index 2 reads "2".
    txtValue->text = std::to_string(index);
    txtValue->color = SkinManager::GetTextBlockColor(index);
}

}  // namespace blendrix
