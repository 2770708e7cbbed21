#include "screens/end/EndScreen.h"

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/end/StateEnd.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

constexpr int SORTING_ORDER = 25;
constexpr float BACKDROP_ALPHA = 0.86f;
constexpr Vec2 PANEL_POS{0, 40};
constexpr Vec2 PANEL_SIZE{920, 1180};
constexpr float FRAME = 6;
constexpr float PREVIEW_OPACITY = 0.08f;
constexpr float ROUND_BUTTON = 160;
constexpr float ROUND_SPACING = 230;
constexpr float SHARE_BUTTON = 140;
constexpr float SHARE_SPACING = 130;
constexpr float SHARE_ROW_Y = -690;
// Points of the "In" animation (0.3 s): the button sound as the card lands, then the count.
constexpr float SOUND_AT = 0.1f;
constexpr float COUNT_UP_AT = 0.25f;

engine::Button* RoundButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                            Icon icon, Color fill, Color ink, Vec2 pos, StateEnd& state,
                            std::function<void()> onClick) {
    engine::Button* button =
        kit::IconButton(scene, parent, name, icon, fill, ink,
                        {{0.5f, 1}, pos, {ROUND_BUTTON, ROUND_BUTTON}}, std::move(onClick));
    if (auto* view = button->gameObject().GetComponentInChildren<IconView>(true))
        state.imgIcons.push_back(view);
    return button;
}

// A share button inside a holder at its slot: the button moves within the holder.
engine::Button* ShareButton(engine::Scene& scene, engine::Transform* root, const char* name,
                            const char* caption, float x, const SkinProperty& skin, StateEnd& state,
                            std::function<void()> onClick) {
    engine::GameObject* holder = engine::CreateUIObject(scene, std::string(name) + "Slot", root);
    kit::Place(holder->GetComponent<engine::RectTransform>(),
               {{0.5f, 0.5f}, {x, SHARE_ROW_Y}, {SHARE_BUTTON, SHARE_BUTTON}});
    engine::Button* button =
        kit::IconButton(scene, &holder->transform(), name, Icon::Share, skin.eShare, skin.eIcon,
                        {{0.5f, 0.5f}, {0, 0}, {SHARE_BUTTON, SHARE_BUTTON}}, std::move(onClick));
    if (auto* view = button->gameObject().GetComponentInChildren<IconView>(true))
        state.imgIcons.push_back(view);
    state.imgShareBgs.push_back(button->targetGraphic());
    engine::UILabel* label = kit::Label(scene, &button->transform(), "Caption", caption, 36,
                                        skin.eScoreText, {{0.5f, 0}, {0, -40}, {260, 50}});
    label->bold = false;
    return button;
}
}  // namespace

StateEnd* BuildEndScreen(engine::Scene& scene) {
    StateEnd* state = kit::CreateScreen<StateEnd>(scene, ScreenName::END, SORTING_ORDER);
    StateEnd& s = *state;
    s.links = LinkSettings::FromEnvironment();
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    kit::Panel(scene, root, "PanelFrame",
               {{0.5f, 0.5f}, PANEL_POS, {PANEL_SIZE.x + 2 * FRAME, PANEL_SIZE.y + 2 * FRAME}},
               skin.gBTopAndBot, 48 + FRAME);
    s.imgBg = kit::Panel(scene, root, "Panel", {{0.5f, 0.5f}, PANEL_POS, PANEL_SIZE}, skin.bgColor);
    engine::Transform* panel = &s.imgBg->transform();

    s.txtGameOver = kit::Label(scene, panel, "TxtGameOver", "GAME OVER", 92, skin.eGameOverText,
                               {{0.5f, 1}, {0, -120}, {820, 130}});

    // The score card.
    s.preview = kit::Panel(scene, panel, "Preview", {{0.5f, 1}, {0, -420}, {780, 430}},
                           skin.eScoreText.WithAlpha(PREVIEW_OPACITY), 40);
    s.preview->raycastTarget = false;
    engine::Transform* card = &s.preview->transform();
    s.txtScoreTitle = kit::Label(scene, card, "TxtScoreTitle", "SCORE", 46, skin.eScoreText,
                                 {{0.5f, 0.5f}, {0, 145}, {600, 70}});
    s.txtScore = kit::Label(scene, card, "TxtScore", "0", 150, skin.eScoreValue,
                            {{0.5f, 0.5f}, {0, 25}, {720, 180}});
    s.imgBestCrown = kit::IconImage(scene, card, "ImgBestCrown", Icon::Crown, skin.eBestValue,
                                    {{0.5f, 0.5f}, {-75, -135}, {70, 70}});
    s.txtBest = kit::Label(scene, card, "TxtBest", "0", 64, skin.eBestValue,
                           {{0.5f, 0.5f}, {125, -135}, {320, 90}});
    s.txtBest->alignment = engine::TextAlign::Left;

    // The main action: a wide pill in the accent colour.
    engine::Button* replay = engine::CreateButton(scene, "OnReplayClicked", panel, skin.ePlayBtn,
                                                  engine::ShapeKind::RoundedRect);
    kit::Place(replay, {{0.5f, 1}, {0, -760}, {680, 170}});
    replay->targetGraphic()->cornerRadius = 85;
    replay->onClick.AddListener([state] { state->OnReplayClicked(); });
    s.imgPlayBg = replay->targetGraphic();
    s.imgIcons.push_back(kit::IconImage(scene, &replay->transform(), "Icon", Icon::Replay,
                                        skin.eIcon, {{0.5f, 0.5f}, {-220, 0}, {88, 88}}));
    s.txtPlay = kit::Label(scene, &replay->transform(), "Caption", "PLAY AGAIN", 58, skin.eIcon,
                           {{0.5f, 0.5f}, {50, 0}, {420, 100}});

    const float rowY = -990;
    s.imgLeaderBg = RoundButton(scene, panel, "OnLeaderBoardClicked", Icon::Leaderboard,
                                skin.eLeaderBoard, skin.eIcon, {-ROUND_SPACING, rowY}, s,
                                [state] { state->OnLeaderBoardClicked(); })
                        ->targetGraphic();
    s.imgRateBg = RoundButton(scene, panel, "OnRatingClicked", Icon::Rate, skin.eRateUs, skin.eIcon,
                              {0, rowY}, s, [state] { state->OnRatingClicked(); })
                      ->targetGraphic();
    s.imgMailBg = RoundButton(scene, panel, "OnMailClick", Icon::Mail, skin.eMail, skin.eIcon,
                              {ROUND_SPACING, rowY}, s, [state] { state->OnMailClick(); })
                      ->targetGraphic();

    s.facebook = ShareButton(scene, root, "ShareFacebook", "Facebook", -SHARE_SPACING, skin, s,
                             [state] { state->ShareFacebook(); });
    s.twitter = ShareButton(scene, root, "ShareTwitter", "Twitter", SHARE_SPACING, skin, s,
                            [state] { state->ShareTwitter(); });
    s.facebookRect = s.facebook->GetComponent<engine::RectTransform>();
    s.twitterRect = s.twitter->GetComponent<engine::RectTransform>();

    if (auto* animator = state->GetComponent<ScreenAnimator>()) {
        s.anim = animator;
        animator->AddEvent(SOUND_AT, [state] { state->PlaySoundButtonPlay(); });
        animator->AddEvent(COUNT_UP_AT, [state] { state->DoAnimIncreaseScore(); });
        // After a replay the interstitial comes as the screen goes.
        animator->AddOutEndEvent([state] { state->ShowInterToGame(); });
    }
    s.UpdateTheme();
    return state;
}

}  // namespace blendrix
