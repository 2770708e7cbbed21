/*
 * Paints a set of images and their parent in the current skin's two theme colours, leaving their
 * alpha alone. The skin is read on every call, so a new skin shows from the next call on.
 */
#include "presentation/ButtonThemeColorChanger.h"

#include "engine/ui/UIImage.h"
#include "framework/ExtensionMethods.h"
#include "presentation/SkinManager.h"

namespace blendrix {

namespace {
void Paint(const std::vector<engine::UIImage*>& images, engine::Color color) {
    for (engine::UIImage* image : images)
        ExtensionMethods::SetColorWithOutAlpha(image, color);
}
}  // namespace

void ButtonThemeColorChanger::SetColor01() {
    Paint(imgs, SkinManager::CurrentSkinProperty().gBThemeAnim01);
}

void ButtonThemeColorChanger::SetColor02() {
    Paint(imgs, SkinManager::CurrentSkinProperty().gBThemeAnim02);
}

// The numbers cross on purpose: SetParentColor01 uses gBThemeAnim02, so the parent contrasts with
// images painted by SetColor01.
void ButtonThemeColorChanger::SetParentColor01() {
    ExtensionMethods::SetColorWithOutAlpha(parent,
                                           SkinManager::CurrentSkinProperty().gBThemeAnim02);
}

void ButtonThemeColorChanger::SetParentColor02() {
    ExtensionMethods::SetColorWithOutAlpha(parent,
                                           SkinManager::CurrentSkinProperty().gBThemeAnim01);
}

}  // namespace blendrix
