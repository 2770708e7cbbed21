/*
 * Colours a column's stripe from the current skin and switches its highlight on with a short fade
 * and off at once.
 */
#include "game/VerticalLine.h"

#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "presentation/SkinManager.h"

namespace blendrix {

void VerticalLine::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    if (line != nullptr)
        line->color = skin.verticalLineColor.WithAlpha(0.03f);
    // Keeps the current opacity, so a skin change neither reveals a hidden highlight nor hides a
    // visible one.
    if (lineBright != nullptr)
        lineBright->color = skin.brightLine.WithAlpha(lineBright->color.a);
}

void VerticalLine::Show() {
    if (lineBright == nullptr)
        return;
    engine::KillTweensOf(static_cast<engine::Graphic*>(lineBright));
    engine::DOFade(*lineBright, 1, 0.1f);
}

void VerticalLine::Hide() {
    if (lineBright == nullptr)
        return;
    // A fade-in still running would raise the opacity again after it is zeroed.
    engine::KillTweensOf(static_cast<engine::Graphic*>(lineBright));
    lineBright->color.a = 0;
}

}  // namespace blendrix
