/*
 * Fills and colours one pooled row of the records list. OnSpawn sets the row's first content and
 * fixes its odd or even striping; UpdateUI01 later swaps in another block without touching the
 * striping. UpdateTheme reads the current skin afresh, so it can be repeated whenever the skin
 * changes. Widget pointers are checked before use, so a row may lack some of them.
 */
#include "screens/record/RecordUIElement.h"

#include <string>

#include "data/GameData.h"
#include "engine/Log.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "game/BlockUI.h"
#include "presentation/SkinManager.h"

namespace blendrix {

namespace {
constexpr float TIMES_ALPHA = 0.5f;
}  // namespace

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
    // Parity must be stored before UpdateTheme, which picks the tints by it: row 3 is odd, row 4
    // is not.
    odd = index % 2 != 0;
    UpdateTheme();
}

void RecordUIElement::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    const engine::Color ink = skin.gBScoreText;
    // The tints are a whisper of the ink: light on dark skins, dark on light ones.
    const float tint = (odd ? color01 : color02).a;
    if (imgBackground != nullptr)
        imgBackground->color = ink.WithAlpha(tint);
    // The border takes the tint the background did not; only the alpha of color01 and color02 is
    // used, their hue is ignored.
    if (blockBorder != nullptr)
        blockBorder->color = ink.WithAlpha((odd ? color02 : color01).a);
    if (txtQuanlity != nullptr)
        txtQuanlity->color = ink;
    // The sign lies on the tinted row, not on the bare panel, so its opacity is worked out against
    // the ink blended over bgColor at `tint`.
    if (txtTimes != nullptr)
        txtTimes->color = ink.WithAlpha(ColorContrast::ReadableAlpha(
            ink, ColorContrast::Over(ink, tint, skin.bgColor), TIMES_ALPHA));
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
    txtValue->text = std::to_string(index);
    txtValue->color = SkinManager::GetTextBlockColor(index);
}

}  // namespace blendrix
