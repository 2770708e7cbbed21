#include "game/NotBlock.h"

#include "engine/GameObject.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/Tweens.h"
#include "game/Block.h"
#include "presentation/SkinManager.h"

namespace blendrix {

namespace {
// Far below the holder's space, off screen: the ghost is parked there, not switched off.
constexpr float HIDDEN_Y = 1000.0f;
constexpr float GHOST_ALPHA = 0.5f;

void StopAndSetAlpha(engine::Graphic* g, float alpha) {
    if (g == nullptr)
        return;
    engine::KillTweensOf(g);
    g->color.a = alpha;
}
}  // namespace

void NotBlock::Hide() {
    // No tweens here: Awake may run while the scene is still being built.
    transform().localPosition = {0, HIDDEN_Y, 0};
}

bool NotBlock::IsShown() const {
    return transform().localPosition.y < HIDDEN_Y / 2;
}

void NotBlock::Show(engine::Vec3 pos, bool isDrag) {
    engine::KillTweensOf(&transform());
    transform().localPosition = pos;
    if (isDrag) {
        StopAndSetAlpha(renderer, GHOST_ALPHA);
        StopAndSetAlpha(numberText, GHOST_ALPHA);
        return;
    }
    // A short wait first, so a quick tap that shoots at once never flashes the ghost.
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(renderer), static_cast<engine::Graphic*>(numberText)}) {
        if (g == nullptr)
            continue;
        StopAndSetAlpha(g, 0);
        engine::DOFade(*g, GHOST_ALPHA, 0.05f).SetDelay(0.17f);
    }
}

void NotBlock::DoAnimShoot(float duration) {
    engine::KillTweensOf(&transform());
    for (engine::Graphic* g :
         {static_cast<engine::Graphic*>(renderer), static_cast<engine::Graphic*>(numberText)}) {
        if (g == nullptr)
            continue;
        engine::KillTweensOf(g);
        engine::DOFade(*g, 0, duration);
    }
}

void NotBlock::SetNumber(int value) {
    // Colours change, the opacity stays: it belongs to Show and DoAnimShoot.
    if (numberText != nullptr) {
        numberText->text = Block::LabelFor(value);
        if (labelFontSize <= 0)
            labelFontSize = numberText->fontSize;
        numberText->fontSize = labelFontSize * Block::LabelScale(numberText->text);
        numberText->gameObject().SetActive(!SkinManager::IsSpriteSkin());
        const float a = numberText->color.a;
        numberText->color = SkinManager::GetTextBlockColor(value).WithAlpha(a);
    }
    if (renderer != nullptr) {
        const float a = renderer->color.a;
        renderer->color = SkinManager::GetBlockColor(value).WithAlpha(a);
    }
}

}  // namespace blendrix
