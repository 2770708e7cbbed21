#pragma once

#include <vector>

#include "engine/Math.h"
#include "screens/GameState.h"

namespace engine {
class GameObject;
class RectTransform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class IconView;

// The "RateUs" screen: at launch it asks a player with a good best score for a store
// rating. Its stars are picked by a tap or a key; rating opens the store page through
// RatingCotroller, whatever the stars say; either way play resumes.
class StateRateUs : public GameState {
public:
    static constexpr engine::Vec2 ANIMATION_THING_POS{0, 12};
    static constexpr engine::Vec2 BTN_OK_POS{0, -1110};
    static constexpr int STARS = 5;

    engine::GameObject* btnLater = nullptr;
    engine::GameObject* starParent = nullptr;
    engine::GameObject* encourageText = nullptr;
    engine::RectTransform* animationThing = nullptr;
    engine::RectTransform* btnOK = nullptr;
    engine::UILabel* txtRateUs = nullptr;
    engine::UILabel* txtWeNeed = nullptr;
    engine::UILabel* txtRateText = nullptr;
    std::vector<engine::UILabel*> txts;
    engine::UIImage* imgBack = nullptr;
    engine::UIImage* imgIconBackground = nullptr;
    // Beyond the themed pieces above: the stars, the icon on its background and the card.
    std::vector<IconView*> imgStars;
    IconView* imgIcon = nullptr;
    engine::UIImage* imgDim = nullptr;
    engine::UIImage* imgPanel = nullptr;
    engine::UIImage* imgPanelFrame = nullptr;
    std::vector<engine::UILabel*> hintTexts;  // rText at their own lighter opacity

    void OnEnter(bool isAnim = true) override;
    void UpdateTheme() override;

    // A star picked (1 to STARS): it and those before it light up.
    void OnStarClicked(int count);
    int PickedStars() const { return pickedStars; }

    void OnRateClicked();
    // The later button.
    void Back();
    // As the later button, while it shows.
    void OnKeyBack() override;
    void OnBackgroundClicked();

private:
    void ShowStars();

    int pickedStars = STARS;
};

}  // namespace blendrix
