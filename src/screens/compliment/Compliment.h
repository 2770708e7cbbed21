#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"
#include "screens/GameState.h"

namespace engine {
class Button;
class Random;
class GameObject;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

// The "Compliment" screen: after a merge that made a rainbow block it praises the player
// and hands out a few diamonds, three times as many for watching a rewarded video.
class Compliment : public GameState {
public:
    static constexpr int PRAISE_COUNT = 12;
    static constexpr float CLAIM_DELAY = 0.01f;
    static constexpr float LEAVE_DELAY = 1.5f;  // the gems reach the bar before play resumes
    static constexpr const char* TRIPLE_PLACEMENT = "tripleCoin";
    // The reward's range unless the scene sets another: first included, second excluded.
    static constexpr std::pair<int, int> REWARD_RANGE{5, 10};

    engine::GameObject* buttonVideo = nullptr;
    engine::GameObject* buttonNothank = nullptr;
    engine::GameObject* buttonClaim = nullptr;
    engine::Button* btnTriple = nullptr;
    engine::UILabel* txtCompliment = nullptr;
    engine::UILabel* txtReward = nullptr;
    // The reward's range: first included, second excluded.
    std::pair<int, int> minmax{REWARD_RANGE};
    std::vector<engine::UILabel*> txts;
    // Beyond the themed labels: the layer over the board, the decline link, the buttons
    // and the rainbow badge.
    engine::UIImage* imgDim = nullptr;
    engine::UILabel* txtNoThanks = nullptr;
    std::vector<engine::UIImage*> imgButtons;
    engine::UIImage* imgRainbow = nullptr;

    void OnEnter(bool isAnim = true) override;
    void UpdateTheme() override;
    void Update() override;

    // The claim and decline buttons: the plain reward.
    void OnOKClick();
    // As the decline (which takes the plain reward), while it shows.
    void OnKeyBack() override;
    // The video button: the reward three times over once the video is watched.
    void OnTripleClick();

    int RewardAmount() const { return rewardAmount; }
    int CurrentComplimentIndex() const { return currentComplimentIndex; }
    static const std::array<std::string, PRAISE_COUNT>& ComplimentContents();
    // Upper case as shown; letters outside ASCII (none in the praises) stay as they are.
    static std::string UpperCase(std::string text);
    // The draws of a visit, in this order (a balance tool draws them as the screen does):
    // the reward from `range`, then the praise after `current` (-1: the first of the
    // launch, drawn at random; later ones follow in turn without a draw).
    static int DrawReward(engine::Random& random, std::pair<int, int> range);
    static int NextPraise(engine::Random& random, int current);

private:
    void GiveReward(int amount, bool isLessThanNormal);
    engine::Routine C_BackToGame();

    int currentComplimentIndex = -1;
    int rewardAmount = 0;
    // One reward per visit, however often the buttons are hit or the video answers.
    bool rewarded = false;
    bool waitingForVideo = false;
};

}  // namespace blendrix
