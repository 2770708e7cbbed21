/*
 * Drives the records list, the rainbow count and the two rank labels. InitRecordUI fills
 * _recordUiElements once from the pool, and the other methods work on whatever rows it got, even
 * none. OnEnter rereads the stored counts and ranks at each opening, so nothing here has to follow
 * the game while the screen is closed. UpdateTheme recolours the panel and passes the change on to
 * the rows.
 */
#include "screens/record/StateRecord.h"

#include <string>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "game/Constant.h"
#include "game/GPoolManager.h"
#include "presentation/SkinManager.h"
#include "screens/record/RecordUIElement.h"
#include "services/GooglePlayerServiceMgr.h"

namespace blendrix {

void StateRecord::InitRecordUI() {
    // Cleared before the checks, so a failed start leaves an empty list, which OnEnter reports
    // through txtNodata. Clearing only drops the pointers; it does not hand rows back to the pool.
    _recordUiElements.clear();
    GPoolManager* pool = GPoolManager::instance();
    if (pool == nullptr || recordUiElement == nullptr || elementParent == nullptr) {
        engine::Log::Warning("Records: no pool or row template; the list stays empty");
        return;
    }
    for (int index = 0; index < ROW_COUNT; ++index) {
        engine::GameObject* go = pool->Spawn(recordUiElement);
        auto* row = go != nullptr ? go->GetComponent<RecordUIElement>() : nullptr;
        if (row == nullptr) {
            engine::Log::Warning("Records: the row template builds no row");
            // A skipped row leaves no hole: OnEnter and LayoutRows go by position in the vector,
            // not by this loop's `index`.
            continue;
        }
        _recordUiElements.push_back(row);
        // Here `index` is the row number, 0 to 8, and settles the striping. The block it shows is
        // only provisional, since OnEnter replaces it with one shifted by magicOffset.
        row->OnSpawn(index);
        go->transform().SetParent(&elementParent->transform(), false);
        // The scale is set after the reparenting, so the row ends at scale 1 whatever it carried
        // from the template or an earlier use.
        go->transform().localScale = {1, 1, 1};
    }
    LayoutRows();
}

void StateRecord::OnEnter(bool isAnim) {
    if (GooglePlayerServiceMgr::isSignIn())
        GooglePlayerServiceMgr::UpdateRank();
    else
        GooglePlayerServiceMgr::SignIn();
    GameState::OnEnter(isAnim);

    if (txtNodata != nullptr)
        txtNodata->gameObject().SetActive(_recordUiElements.empty());
    // Row 0 shows block 2 and, with all nine rows present, row 8 shows block 10. The rainbow block
    // has no row and gets its own label below.
    for (size_t i = 0; i < _recordUiElements.size(); ++i)
        _recordUiElements[i]->UpdateUI01(static_cast<int>(i) + magicOffset);
    if (txtQuanlityInfBlock != nullptr)
        txtQuanlityInfBlock->text =
            std::to_string(RecordUIElement::MadeCount(Constant::RAINBOW_BLOCK));

    if (GooglePlayerServiceMgr::IsNetworkReachable()) {
        UpdateRankClassicText(GooglePlayerServiceMgr::RankClassic());
        UpdateRankChallengeText(GooglePlayerServiceMgr::RankChallenge());
    } else {
        // Written directly because ShowRank returns without touching the label when the network is
        // unreachable.
        for (engine::UILabel* label : {txtRankClassic, txtRankChallenge}) {
            if (label != nullptr)
                label->text = GooglePlayerServiceMgr::NO_INTERNET_TEXT;
        }
    }

    // The layout sets the content's height, so it comes before the scroll position, which is a
    // fraction of the scrollable range. Movement is stopped first so that a leftover fling cannot
    // carry the list away from that position.
    LayoutRows();
    if (_scrollRect != nullptr) {
        _scrollRect->StopMovement();
        _scrollRect->SetNormalizedPosition(1);
    }
}

void StateRecord::OnExit(bool isAnim) {
    GameState::OnExit(isAnim);
}

// Stacks the rows downward from the container's top edge, each stretched to its width. With
// rowStep 150, row 2 sits at y = -300 and nine rows make the content 1350 high. Position and
// height come from the vector alone, so calling it again gives the same result.
void StateRecord::LayoutRows() {
    for (size_t i = 0; i < _recordUiElements.size(); ++i) {
        auto* rect = _recordUiElements[i]->GetComponent<engine::RectTransform>();
        if (rect == nullptr)
            continue;
        rect->SetAnchors({0, 1}, {1, 1});
        rect->pivot = {0.5f, 1};
        rect->anchoredPosition = {0, -rowStep * static_cast<float>(i)};
    }
    if (elementParent != nullptr) {
        if (auto* content = elementParent->GetComponent<engine::RectTransform>())
            content->sizeDelta.y = rowStep * static_cast<float>(_recordUiElements.size());
    }
}

void StateRecord::ShowRank(engine::UILabel* label, int rank) {
    if (label == nullptr || rank <= 0 || !GooglePlayerServiceMgr::IsNetworkReachable())
        return;
    label->text = ConvertRankToText(rank);
}

void StateRecord::UpdateRankClassicText(int rank) {
    ShowRank(txtRankClassic, rank);
}

void StateRecord::UpdateRankChallengeText(int rank) {
    ShowRank(txtRankChallenge, rank);
}

std::string StateRecord::ConvertRankToText(int rank) {
    return GooglePlayerServiceMgr::ConvertRankToText(rank);
}

void StateRecord::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    if (imgBg != nullptr)
        imgBg->color = skin.bgColor;
    if (imgPanelFrame != nullptr)
        imgPanelFrame->color = skin.gBTopAndBot;
    for (engine::UIImage* card : imgCards)
        ExtensionMethods::SetColorWithOutAlpha(card, skin.gBModeAndPause);
    for (engine::UILabel* label : panelTexts)
        ExtensionMethods::SetColorWithOutAlpha(label, skin.gBScoreText);
    // Recomputes each label's opacity from the stored wish, not from its present colour, so
    // repeated skin changes do not add up. The lists must hold no null labels, as they are
    // dereferenced unchecked.
    const auto tint = [](const std::vector<std::pair<engine::UILabel*, float>>& labels,
                         engine::Color ink, engine::Color ground) {
        for (const auto& [label, alpha] : labels)
            label->color = ink.WithAlpha(ColorContrast::ReadableAlpha(ink, ground, alpha));
    };
    tint(mutedTexts, skin.gBScoreText, skin.bgColor);
    // Card labels lie on gBModeAndPause rather than bgColor, so both their ink and their opacity
    // are worked out for that ground.
    tint(cardTexts, ColorContrast::InkOn(skin.gBModeAndPause, skin.gBScoreText, skin.bgColor),
         skin.gBModeAndPause);
    for (RecordUIElement* row : _recordUiElements)
        row->UpdateTheme();
}

}  // namespace blendrix
