#pragma once

#include <string>
#include <vector>

#include "data/Wallet.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "framework/MonoSingleton.h"
#include "presentation/Icons.h"

namespace engine {
class CanvasGroup;
class Graphic;
class RectTransform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class ButtonThemeColorChanger;

// The bar at the top of the play field, drawn over every screen: score and best score
// with their crowns, the diamond counter and its shop button, the pause button (a back
// button on other screens), the mode button and the new-skin badge. The state manager
// tells it about every screen switch; it slides and fades its pieces to suit.
// Every motion runs on real time, so a frozen board never stalls the bar. It hears the
// wallet and animates each change of the balance; it changes none itself.
class GameBarController : public MonoSingleton<GameBarController>, public WalletListener {
public:
    enum class eDirection { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    static constexpr float SHOW_TOP_SECONDS = 0.45f;
    static constexpr float HIDE_TOP_SECONDS = 0.37f;
    static constexpr float SCALE_OUT_SECONDS = 1.0f / 12;
    static constexpr float SLIDE_DELAY = 1.0f / 6;
    static constexpr float COLOR_SET_STEP_SECONDS = 0.6f;
    // The diamond counter's capsule and the price pills: the buttons' colour, this opaque.
    static constexpr float CAPSULE_ALPHA = 0.7f;
    // Where the shifted pieces go on a screen with a cut-out.
    static constexpr float SHIFT_Y = -165, SHIFT_SCORE_Y = -200, SHIFT_BEST_Y = -213;

    // --- set by the scene builder ---
    engine::RectTransform* pauseButton = nullptr;
    IconView* imgPause = nullptr;  // the picture on the pause button
    Icon pauseSprite = Icon::Pause;
    Icon backSprite = Icon::Back;
    engine::UIImage* imgPauseRedCircle = nullptr;
    engine::RectTransform* modeButton = nullptr;
    engine::RectTransform* shopDiamondButton = nullptr;
    engine::UIImage* imgDiamondShop = nullptr;  // the shop button's hit area
    engine::UIImage* shopDiamonTab = nullptr;
    IconView* shopDiamonPlus = nullptr;
    engine::RectTransform* diamond = nullptr;  // where flying gems land
    engine::UILabel* txtDiamondValue = nullptr;
    engine::UILabel* txtDiamond = nullptr;  // a shop's own count, when a shop points it here
    engine::UILabel* txtDiamondEffect = nullptr;
    engine::UIImage* imgFade = nullptr;
    engine::CanvasGroup* imgFadeCanvasGroup = nullptr;
    engine::UIImage* imgGlow = nullptr;
    engine::UIImage* imgShadow = nullptr;
    engine::UILabel* scoreText = nullptr;
    engine::UILabel* bestText = nullptr;
    // Crowns fade through a CanvasGroup on their object; their colour is the icon's.
    IconView* crownScore = nullptr;
    IconView* crownBest = nullptr;
    engine::Color normal = engine::Color::FromHex("#8A90A8");
    engine::UIImage* noti = nullptr;
    engine::UILabel* notiText = nullptr;
    // The colour-set button's painter; the bar's loop swaps the skin's two theme colours.
    ButtonThemeColorChanger* colorSetAnim = nullptr;
    engine::RectTransform* imgPromo = nullptr;
    engine::UILabel* txtPromoText = nullptr;
    engine::UIImage* imgPromoBG = nullptr;
    bool canShowPromo = false;
    engine::CanvasGroup* policyCanvasGroup = nullptr;
    engine::GameObject* policyButton = nullptr;  // shown with the pause screen
    engine::UILabel* txtPolicy = nullptr;        // its caption, in the bar's ink
    std::vector<engine::RectTransform*> uiNeedShift;
    std::vector<engine::UIImage*> topsAndBots;
    std::vector<engine::UIImage*> btnGameBars;
    std::vector<engine::UILabel*> txtPrices;
    std::vector<engine::UIImage*> imgPriceBG;
    engine::UIImage* imgThemeBG = nullptr;
    engine::UIImage* imgDiamonBg = nullptr;
    // Icons on the bar's buttons; they take the score colour.
    std::vector<IconView*> barIcons;

    // Desktops have no cut-out: the builder sets both to the frame's height.
    float screenHeight = 1920;
    float safeAreaHeight = 1920;
    bool NeedsSafeAreaShift() const { return safeAreaHeight != screenHeight; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // --- buttons ---
    void OnPauseClicked();
    void OnBackButtonClicked();
    void OnShopDiamondClicked();
    void OnColorSetClicked();
    void OnColorfulSetClicked();

    // --- called by the screens and the board ---
    void OnChangeState(const std::string& currentState, const std::string& nextState);
    // The wallet's news: a reward's gems and glow, a board diamond's gem landing, a
    // spend counting down, a diamond block's pick-up shown at once.
    void OnDiamondsChanged(const DiamondChange& change) override;
    void OnBeatTheBest(bool isRestore);
    void OnReplay();
    void OnPause();
    void HideCrownScore();
    void CheckVisibleHighScore();
    void ShowPauseRedCircle();
    void HidePauseRedCircle();
    void FinishTutorial();
    void UpdatePauseSprite(bool isClose);
    void UpdateNotiImage();
    void UpdateDiamonText();
    // The counter shows the balance as it stands.
    void ShowStoredDiamonds();
    void UpdateTheme();

    // --- for the mode screen ---
    void DoAnimGame2GameMode();
    void DoAnimGameMode2Game();
    void DoAnimPause2ChooseMode();
    void DoAnimChooseModeToPause();
    void DoAnimChooseSkin2GameMode();

    // --- motions ---
    void Show(engine::RectTransform* rect, eDirection direction, float delay = 0);
    void Hide(engine::RectTransform* rect, eDirection direction, float delay = 0);
    void HideByScale(engine::RectTransform* rect, float delay = 0);
    void ShowByFade(engine::Graphic* graphic, float delay = 0);
    void ShowByFade(IconView* icon, float delay = 0);
    void HideByFade(engine::Graphic* graphic, float delay = 0);
    void HideByFade(IconView* icon, float delay = 0);
    void ShowByFade01(engine::Graphic* graphic, float delay = 0);
    void ShowByFade01(IconView* icon, float delay = 0);
    void HideByFade01(engine::Graphic* graphic, float delay = 0);
    void HideByFade01(IconView* icon, float delay = 0);

private:
    void StartAnimation();
    // Fades in score, best score and both crowns; the score and its crown may wait.
    void ScoreGroupIn(float scoreDelay = 0, float crownScoreDelay = 0);
    void ScoreGroupOut();
    void ShowPromo();
    void HidePromo();
    void RewindColorSetAnim();
    void SetDiamondValue(int value);
    void OpenSkins();
    void GoTo(const std::string& name);
    // How many gems a burst flies; none without the gem effects.
    int FlyingGemCount(bool isLessThanNormal) const;

    void IncreaseDiamond(int volume, bool isLessThanNormal);
    void DecreaseDiamond(int volume);
    engine::Routine C_IncreaseDiamond(int volume, bool isLessThanNormal);
    engine::Routine C_IncreaseSingleDiamond();
    engine::Routine C_DecreaseDiamond(int volume);
    engine::Routine C_BeatTheBest(bool isRestore);

    engine::TweenHandle _sequence;  // the crown's bounce
    engine::TweenHandle colorSetTween;
};

}  // namespace blendrix
