/*
 * Builds the game over panel and fills StateEnd with the parts it needs later. RoundButton and
 * ShareCard do more than create objects: they also add icons and backgrounds to the state's lists,
 * so they take the state itself. The panel's direct children are measured down from its top edge,
 * while the contents of cards and buttons are measured from their centres. Animator events start
 * the sound, the score count and the step after the screen has gone. UpdateTheme comes last, when
 * the fields and lists are complete.
 */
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
#include "screens/chooseskin/SmallSkinUIElement.h"
#include "screens/end/StateEnd.h"
#include "services/FirebaseRemoteConfigMgr.h"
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
// Centre to centre: buttons 160 wide leave gaps of 70 between them.
constexpr float ROUND_SPACING = 230;
constexpr Vec2 SHARE_BUTTON{300, 110};
// Distance of each share button from the middle. At 300 wide they cover -320 to -20 and 20 to 320,
// which leaves 40 between them.
constexpr float SHARE_SPACING = 170;
// Inside the card, under the scores: a due reward slides the button down and shows the
// diamonds above it.
constexpr float SHARE_ROW_Y = -560;
// Points of the "In" animation (0.3 s): the button sound as the card lands, then the count.
constexpr float SOUND_AT = 0.1f;
// Shortly before the 0.3 s animation ends, so the score starts to climb just as the panel comes to
// rest.
constexpr float COUNT_UP_AT = 0.25f;

// Creates a round button hung from the top centre of its parent, so a negative y moves it down.
// Its icon is also added to the state's imgIcons. The button is returned so the caller can take
// its background or change its focus.
engine::Button* RoundButton(engine::Scene& scene, engine::Transform* parent, const char* name,
                            Icon icon, Color fill, Color ink, Vec2 pos, StateEnd& state,
                            std::function<void()> onClick) {
    engine::Button* button =
        kit::IconButton(scene, parent, name, icon, fill, ink,
                        {{0.5f, 1}, pos, {ROUND_BUTTON, ROUND_BUTTON}}, std::move(onClick));
    // The icon is created inside kit::IconButton, so it has to be looked up among the button's
    // children. The check keeps a null out of the list.
    if (auto* view = button->gameObject().GetComponentInChildren<IconView>(true))
        state.imgIcons.push_back(view);
    return button;
}

// A share card at its slot inside the panel: the reward tag or the app's name above,
// the button in front; the button moves within the slot.
SmallSkinUIElement* ShareCard(engine::Scene& scene, engine::Transform* panel, const char* name,
                              const char* app, bool isFb, float x, const SkinProperty& skin,
                              StateEnd& state, std::function<void()> onClick) {
    // The slot stays put and carries the card component, while the button inside it is free to
    // move. The reward parts and the button all start at the slot's centre with the same size.
    engine::GameObject* slot = engine::CreateUIObject(scene, std::string(name) + "Slot", panel);
    kit::Place(slot->GetComponent<engine::RectTransform>(),
               {{0.5f, 1}, {x, SHARE_ROW_Y}, SHARE_BUTTON});
    auto* card = slot->AddComponent<SmallSkinUIElement>();
    card->isFb = isFb;
    engine::Transform* t = &slot->transform();

    // Created before the button, so the reward lies behind it and comes into view when the button
    // slides down.
    card->freeCoinPart = engine::CreateUIObject(scene, "FreeCoinPart", t);
    engine::Transform* coin = &card->freeCoinPart->transform();
    kit::Place(coin->gameObject().GetComponent<engine::RectTransform>(),
               {{0.5f, 0.5f}, {0, 0}, SHARE_BUTTON});
    // On the panel beside its amount, in the amount's colour (the icons' ink is for buttons).
    state.imgRewardGems.push_back(kit::IconImage(scene, coin, "Diamond", Icon::Diamond,
                                                 skin.eScoreValue,
                                                 {{0.5f, 0.5f}, {-95, 0}, {56, 56}}));
    // The starting text comes from the remote setting as it stands when the screen is built: a
    // value of 20 would read "+20".
    card->freeDiamondValue =
        kit::Label(scene, coin, "FreeDiamondValue",
                   "+" + std::to_string(FirebaseRemoteConfigMgr::shareFreeDiamond()), 50,
                   skin.eScoreValue, {{0.5f, 0.5f}, {30, 0}, {180, 70}});
    card->freeDiamondValue->alignment = engine::TextAlign::Left;

    // Just an empty container of the button's size; nothing is placed in it here.
    card->FreeSkinPart = engine::CreateUIObject(scene, "FreeSkinPart", t);
    kit::Place(card->FreeSkinPart->GetComponent<engine::RectTransform>(),
               {{0.5f, 0.5f}, {0, 0}, SHARE_BUTTON});

    engine::Button* button =
        engine::CreateButton(scene, name, t, skin.eShare, engine::ShapeKind::RoundedRect);
    kit::Place(button, {{0.5f, 0.5f}, {0, 0}, SHARE_BUTTON});
    // Half of the 110 height, for fully rounded ends.
    button->targetGraphic()->cornerRadius = SHARE_BUTTON.y / 2;
    // The handler is moved into the listener, so onClick must not be used after this line.
    button->onClick.AddListener(std::move(onClick));
    button->firstFocusable = false;  // a share leaves the game
    card->imgBG = button->targetGraphic();
    // The background is kept twice: on the card, which works with its own button, and in the
    // state's list beside the other share background.
    state.imgShareBgs.push_back(card->imgBG);
    state.imgIcons.push_back(kit::IconImage(scene, &button->transform(), "Icon", Icon::Share,
                                            skin.eIcon, {{0.5f, 0.5f}, {-95, 0}, {56, 56}}));
    card->txtNameOfSkin = kit::Label(scene, &button->transform(), "Caption", app, 40, skin.eIcon,
                                     {{0.5f, 0.5f}, {30, 0}, {200, 60}});
    // Called once the card's parts are all assigned, so it has no unset pointer to meet.
    card->UpdateState(false);
    return card;
}
}  // namespace

StateEnd* BuildEndScreen(engine::Scene& scene) {
    StateEnd* state = kit::CreateScreen<StateEnd>(scene, ScreenName::END, SORTING_ORDER);
    StateEnd& s = *state;
    // The links are read once, while the screen is being built, and kept on the state for its
    // handlers.
    s.links = LinkSettings::FromEnvironment();
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    const kit::FramedCard framed =
        kit::FramedPanel(scene, root, PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    // The inner card, not the frame, is kept and becomes the parent of everything below. Offsets
    // are therefore measured from the card's edge.
    s.imgBg = framed.card;
    engine::Transform* panel = &s.imgBg->transform();

    s.txtGameOver = kit::Label(scene, panel, "TxtGameOver", "GAME OVER", 92, skin.eGameOverText,
                               {{0.5f, 1}, {0, -120}, {820, 130}});

    // The score card.
    s.preview = kit::Panel(scene, panel, "Preview", {{0.5f, 1}, {0, -330}, {780, 330}},
                           skin.eScoreText.WithAlpha(PREVIEW_OPACITY), 40);
    // The tinted score card is only a background and must not catch presses.
    s.preview->raycastTarget = false;
    engine::Transform* card = &s.preview->transform();
    s.txtScoreTitle = kit::Label(scene, card, "TxtScoreTitle", "SCORE", 46, skin.eScoreText,
                                 {{0.5f, 0.5f}, {0, 110}, {600, 70}});
    // Only a starting value; the count-up is started later by an animator event.
    s.txtScore = kit::Label(scene, card, "TxtScore", "0", 150, skin.eScoreValue,
                            {{0.5f, 0.5f}, {0, 5}, {720, 160}});
    s.imgBestCrown = kit::IconImage(scene, card, "ImgBestCrown", Icon::Crown, skin.eBestValue,
                                    {{0.5f, 0.5f}, {-75, -110}, {70, 70}});
    s.txtBest = kit::Label(scene, card, "TxtBest", "0", 64, skin.eBestValue,
                           {{0.5f, 0.5f}, {125, -110}, {320, 90}});
    // The crown ends at -75 + 35 = -40 and this box starts at 125 - 160 = -35. Left alignment
    // keeps a short number next to the crown instead of adrift in the box.
    s.txtBest->alignment = engine::TextAlign::Left;

    // The main action: a wide pill in the accent colour.
    engine::Button* replay = engine::CreateButton(scene, "OnReplayClicked", panel, skin.ePlayBtn,
                                                  engine::ShapeKind::RoundedRect);
    kit::Place(replay, {{0.5f, 1}, {0, -870}, {680, 170}});
    // Half of the 170 height given in the line above; the two must change together to keep the
    // pill shape.
    replay->targetGraphic()->cornerRadius = 85;
    replay->onClick.AddListener([state] { state->OnReplayClicked(); });
    // The keys start on playing again, which stays inside the game.
    s.firstFocus = replay;
    s.imgPlayBg = replay->targetGraphic();
    s.imgIcons.push_back(kit::IconImage(scene, &replay->transform(), "Icon", Icon::Replay,
                                        skin.eIcon, {{0.5f, 0.5f}, {-220, 0}, {88, 88}}));
    s.txtPlay = kit::Label(scene, &replay->transform(), "Caption", "PLAY AGAIN", 58, skin.eIcon,
                           {{0.5f, 0.5f}, {50, 0}, {420, 100}});

    // The share row ends at -560 - 55 = -615 and the replay button starts at -870 + 85 = -785,
    // leaving 170 for a share button to slide down into. This row covers -995 to -1155, so it ends
    // 25 above the bottom of the 1180 high panel.
    const float rowY = -1075;
    s.imgLeaderBg = RoundButton(scene, panel, "OnLeaderBoardClicked", Icon::Leaderboard,
                                skin.eLeaderBoard, skin.eIcon, {-ROUND_SPACING, rowY}, s,
                                [state] { state->OnLeaderBoardClicked(); })
                        ->targetGraphic();
    // The store and the mail leave the game: a stray key never lands on them.
    engine::Button* rate =
        RoundButton(scene, panel, "OnRatingClicked", Icon::Rate, skin.eRateUs, skin.eIcon,
                    {0, rowY}, s, [state] { state->OnRatingClicked(); });
    rate->firstFocusable = false;
    s.imgRateBg = rate->targetGraphic();
    engine::Button* mail =
        RoundButton(scene, panel, "OnMailClick", Icon::Mail, skin.eMail, skin.eIcon,
                    {ROUND_SPACING, rowY}, s, [state] { state->OnMailClick(); });
    mail->firstFocusable = false;
    s.imgMailBg = mail->targetGraphic();

    // The sign of the spacing picks the side: Facebook goes left and Twitter right. The flag
    // before it is stored as the card's isFb.
    s.facebook = ShareCard(scene, panel, "ShareFacebook", "Facebook", true, -SHARE_SPACING, skin, s,
                           [state] { state->ShareFacebook(); });
    s.twitter = ShareCard(scene, panel, "ShareTwitter", "Twitter", false, SHARE_SPACING, skin, s,
                          [state] { state->ShareTwitter(); });
    // These are the rects of the buttons, not of their slots, because the button is the part that
    // moves.
    s.facebookRect = s.facebook->imgBG->GetComponent<engine::RectTransform>();
    s.twitterRect = s.twitter->imgBG->GetComponent<engine::RectTransform>();

    // The sound, the count-up and the call to ShowInterToGame are all registered on the animator,
    // so none of them is raised by it when the component is absent.
    if (auto* animator = state->GetComponent<ScreenAnimator>()) {
        s.anim = animator;
        animator->AddEvent(SOUND_AT, [state] { state->PlaySoundButtonPlay(); });
        animator->AddEvent(COUNT_UP_AT, [state] { state->DoAnimIncreaseScore(); });
        // After a replay the interstitial comes as the screen goes.
        animator->AddOutEndEvent([state] { state->ShowInterToGame(); });
    }
    // Run after both share cards and all round buttons have added their icons, so that the lists
    // it may walk are complete.
    s.UpdateTheme();
    return state;
}

}  // namespace blendrix
