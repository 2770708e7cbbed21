#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "framework/MonoSingleton.h"

namespace engine {
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class SpriteRenderer;
class Transform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class BoosterTarget;
class ToolAnimation;

// The booster overlay: darkens the screen around the board, lifts and enlarges the
// chosen button's tool, shows the booster's name and what to do, and at the end flies
// the tool to the picked block and plays its strike. Also hides and shows the buttons
// (the cloak) as the screens change.
//
// The board's blocks stay bright above the cover: the cover is a world picture drawn
// under them. UI cannot go under a world picture, so the bar and a button sent under
// the cover are faded instead. The flying tool is a world object: it turns as it strikes.
class BoosterAnimHelper : public MonoSingleton<BoosterAnimHelper> {
public:
    // --- layers, set by the scene builder ---
    engine::Canvas* fullCoverCanVas = nullptr;
    engine::Canvas* boosterRemoveCanVas = nullptr;
    engine::Canvas* boosterSwapCanVas = nullptr;
    engine::Canvas* boosterRemoveParentCanVas = nullptr;
    engine::Canvas* boosterSwapParentCanVas = nullptr;
    engine::Canvas* gamebarCavas = nullptr;
    // --- pictures ---
    // The overlay's dark background: a world picture under the board's blocks and over
    // the preview blocks and lanes. The bar, a UI layer, fades through its group instead.
    engine::SpriteRenderer* worldCover = nullptr;
    engine::CanvasGroup* gamebarGroup = nullptr;
    engine::UIImage* imgButtonClose = nullptr;
    engine::UIImage* imgLight = nullptr;  // glow behind the lifted tool
    engine::GameObject* lightHammerParent = nullptr;
    engine::GameObject* lightSpannerParent = nullptr;
    engine::RectTransform* rectHammer = nullptr;  // the tools' icons on the buttons
    engine::RectTransform* rectSpanner = nullptr;
    ToolAnimation* hammerAnimation = nullptr;  // the flying tools
    ToolAnimation* spannerAnimation = nullptr;
    engine::Transform* hammerAnimationChildren = nullptr;  // their turning parts
    engine::Transform* spannerAnimationChildren = nullptr;
    engine::UILabel* txtInstruction = nullptr;
    engine::UILabel* txtBoosterName = nullptr;
    std::string hammerInstruction, swapInstruction;
    std::string boosterHammerDisplayName, boosterSwapDisplayName;
    BoosterTarget* target = nullptr;

    // Opacity of the cloak over the buttons: 1 while they are hidden.
    float invisibleCloak = 1;

    // These act on the scene's helper, when there is one.
    static void Show(bool isAnim);
    static void Hide(bool isAnim);
    static void OnNewUser() { Hide(false); }
    static void OnFinishTutorial() { Show(true); }
    // True while the overlay's cover is up.
    static bool IsCoverUp();

    void Awake() override;

    void OnUseBoosterRemove();
    void OnUseBoosterSwap();
    void AfterUseBoosterHammer();
    void AfterUseBoosterSpanner();
    // Flies the tool to the world point `target` and strikes there.
    void HammerGoto(engine::Vec2 target);
    void SpannerGoto(engine::Vec2 target, bool isSecondTime);
    // The close control: leaves the armed booster.
    void OnCloseBoosterClicked();

private:
    void ShowButtons(bool isAnim);
    void HideButtons(bool isAnim);
    void SetCloak(float alpha);
    void SetBoosterCanvasesEnabled(bool on);
    void OnUseBooster();
    void AfterUseBooster();
    void HilightBooster(engine::RectTransform* rect, float offsetX);
    void LoLightBooster(engine::RectTransform* rect);
    void ShowGlow(engine::GameObject* glow);
    void ToolGoto(ToolAnimation* tool, engine::RectTransform* icon, engine::Vec2 to,
                  const char* clip, bool keepTweens);
    void HideTool(ToolAnimation* tool, engine::RectTransform* icon);
    void SetOverlayTexts(const std::string& name, const std::string& instruction);
    void DimButtons(engine::Canvas* chosen, engine::Canvas* other);

    int barRestOrder = 0;
};

}  // namespace blendrix
