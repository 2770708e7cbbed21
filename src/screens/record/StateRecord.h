#pragma once

#include <string>
#include <utility>
#include <vector>

#include "screens/GameState.h"

namespace engine {
class GameObject;
class Prefab;
class ScrollView;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class RecordUIElement;

// The "Record" screen, opened over the pause screen: how many blocks of each value the
// player has ever made, the rainbow blocks, and the player's leaderboard ranks.
class StateRecord : public GameState {
public:
    static constexpr int ROW_COUNT = 9;
    // Block index shown by the first row.
    static constexpr int magicOffset = 2;

    const engine::Prefab* recordUiElement = nullptr;  // one collection row
    engine::GameObject* elementParent = nullptr;      // the rows' container in the scroll view
    engine::ScrollView* _scrollRect = nullptr;
    std::vector<RecordUIElement*> _recordUiElements;
    engine::UILabel* txtRankClassic = nullptr;
    engine::UILabel* txtRankChallenge = nullptr;
    engine::UILabel* txtQuanlityInfBlock = nullptr;
    engine::UILabel* txtNodata = nullptr;
    // Scene data: the rows' pitch in the list, top to bottom.
    float rowStep = 150;

    // Recoloured by the theme: the card, its frame, and the labels on it.
    engine::UIImage* imgTransparentBg = nullptr;
    engine::UIImage* imgBg = nullptr;
    engine::UIImage* imgPanelFrame = nullptr;
    std::vector<engine::UIImage*> imgCards;
    std::vector<engine::UILabel*> panelTexts;
    // Labels on the cards and muted ones on the panel, each with the opacity it is meant to
    // have; the theme raises it where a skin needs more to read.
    std::vector<std::pair<engine::UILabel*, float>> cardTexts;
    std::vector<std::pair<engine::UILabel*, float>> mutedTexts;

    // Takes the rows from the pool; once, when the skin manager starts.
    void InitRecordUI();

    void OnEnter(bool isAnim = true) override;
    void OnExit(bool isAnim = true) override;
    void OnKeyBack() override { BackThroughBar(); }
    void UpdateTheme() override;

    // The label shows `rank` only when it is a rank (> 0) and the network is reachable;
    // otherwise it keeps what it showed.
    void UpdateRankClassicText(int rank);
    void UpdateRankChallengeText(int rank);
    static std::string ConvertRankToText(int rank);

private:
    static void ShowRank(engine::UILabel* label, int rank);
    void LayoutRows();
};

}  // namespace blendrix
