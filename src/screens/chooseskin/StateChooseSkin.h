#pragma once

#include <memory>
#include <string>
#include <vector>

#include "screens/GameState.h"

namespace engine {
class Prefab;
class RectTransform;
class ScrollView;
class Transform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class SkinUIElement;

// The "ChooseSkin" screen: one card per skin in a scrolled list. Game time stops while it
// shows; choosing a skin puts it on and goes back to play.
class StateChooseSkin : public GameState {
public:
    engine::RectTransform* contentPanel = nullptr;
    std::vector<SkinUIElement*> skinUIElements;
    engine::ScrollView* scrollRect = nullptr;
    const engine::Prefab* unLockEffect = nullptr;
    const engine::Prefab* skinUIElementPrefab = nullptr;
    engine::Transform* skinUIParent = nullptr;
    engine::UIImage* imgTransparentBg = nullptr;
    engine::RectTransform* targetToSnap = nullptr;  // null while the screen is closed
    engine::UILabel* txtTitle = nullptr;            // takes the bar's text colour
    // The layout's own templates; the pool keys its pools by them.
    std::vector<std::unique_ptr<engine::Prefab>> templates;

    StateChooseSkin();
    ~StateChooseSkin() override;

    // Cards from the pool, one per skin in list order.
    void InitSkinUI();
    void OnEnter(bool isAnim = true) override;
    void OnExit(bool isAnim = true) override;
    void OnFinishAnimIn() override;
    void OnKeyBack() override { BackThroughBar(); }
    void UpdateTheme() override;
    // Scrolls so that `target` sits where the top of the list was.
    void SnapTo(engine::RectTransform* target);
    void OnChooseSkin(const std::string& skinID);

    SkinUIElement* FindCard(const std::string& skinID) const;
};

}  // namespace blendrix
