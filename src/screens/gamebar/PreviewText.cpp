/*
 * Paints a label in the current skin's score colour each time its object is enabled.
 */
#include "screens/gamebar/PreviewText.h"

#include "engine/ui/UILabel.h"
#include "presentation/SkinManager.h"

namespace blendrix {

void PreviewText::OnEnable() {
    if (txtPreview != nullptr)
        txtPreview->color = SkinManager::CurrentSkinProperty().gBScoreText;
}

}  // namespace blendrix
