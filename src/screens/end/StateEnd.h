#pragma once

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "platform/LinkSettings.h"
#include "screens/GameState.h"
#include "services/ShareScreens.h"

namespace engine {
class Button;
class RectTransform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class GameOverShareSocial;
class IconView;
class SmallSkinUIElement;

// The "End" screen: closes a lost run. Commits the score, counts score and best up from 0
// and offers play again, rating, the leaderboard, a feedback mail and two share buttons.
class StateEnd : public GameState, public ShareScreens {
public:
    static constexpr float COUNT_UP_SECONDS = 0.6f;
    static constexpr float SHARE_MOVE_SECONDS = 0.3f;
    static constexpr float SHARE_DUE_OFFSET = -110;
    static constexpr float REPLAY_DELAY = 0.2f;
    static constexpr const char* MAIL_SUBJECT = "Blendrix - Feedback";
    // A sheet that came up without the game ever losing the focus (a viewer that opened
    // behind it) counts as gone after this long.
    static constexpr float SHARE_RETURN_SECONDS = 3;

    SmallSkinUIElement* facebook = nullptr;
    SmallSkinUIElement* twitter = nullptr;
    engine::RectTransform* facebookRect = nullptr;
    engine::RectTransform* twitterRect = nullptr;
    engine::UILabel* txtScore = nullptr;
    engine::UILabel* txtBest = nullptr;
    engine::UILabel* txtGameOver = nullptr;
    engine::UILabel* txtScoreTitle = nullptr;
    engine::UIImage* imgTransparentBg = nullptr;
    engine::UIImage* imgBg = nullptr;
    engine::UIImage* imgPlayBg = nullptr;
    engine::UIImage* imgLeaderBg = nullptr;
    engine::UIImage* imgRateBg = nullptr;
    engine::UIImage* imgMailBg = nullptr;
    engine::UIImage* preview = nullptr;
    std::vector<IconView*> imgIcons;
    // Beyond the themed pieces above: the play button's caption takes the icon colour, the
    // crown by the best score the best colour, the share buttons the share colour.
    engine::UILabel* txtPlay = nullptr;
    IconView* imgBestCrown = nullptr;
    std::vector<engine::UIImage*> imgShareBgs;
    std::vector<IconView*> imgRewardGems;  // the share rewards' gems, on the panel

    GameOverShareSocial* govShare = nullptr;

    LinkSettings links;

    void OnEnter(bool isAnim = true) override;
    void OnExit(bool isAnim = true) override;
    void UpdateTheme() override;
    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    // A share sheet is up: the share buttons wait for it to go.
    bool IsSharing() const { return shareOpen; }

    void OnReplayClicked();
    void OnRatingClicked();
    void OnLeaderBoardClicked();
    void OnMailClick();
    void ShareFacebook();
    void ShareTwitter();

    // Raised by the "In" animation.
    void DoAnimIncreaseScore();
    void PlaySoundButtonPlay();

    void UpdateFreeSkinShare() override;
    // A share's reward, through the top bar's counter.

    // The feedback mail's address, with subject and body escaped for a mailto: link.
    std::string MailLink() const;
    static std::string MailEscape(const std::string& text);

private:
    engine::Routine C_IncreaseScore();
    // One share at a time: a second press while the sheet is up does nothing.
    void Share(bool isFacebook);
    // The game lost or regained the player's attention (focus or background).
    void AwayFromGame(bool away);
    engine::Routine C_Replay();
    void ShowScores(long long score, long long best);

    engine::RoutineHandle countUp;
    bool isReplaying = false;
    bool shareOpen = false;
    bool shareAway = false;  // the player went to the sheet
    float shareOpenSeconds = 0;
};

}  // namespace blendrix
