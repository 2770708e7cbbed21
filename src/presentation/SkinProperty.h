#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"

namespace blendrix {

enum class ColorOfTextOfBlock { Black = 0, White = 1 };

struct BlockColor {
    engine::Color bgColor;
    ColorOfTextOfBlock textColor = ColorOfTextOfBlock::White;
};

struct InfBlock {
    engine::Color bgColor;
};

// One skin: a named set of colours for the board, the blocks and every screen.
// Skins are data files (assets/skins/*.json); fields keep their design names.
struct SkinProperty {
    // THEME
    std::string ID;
    int dimondToUnlock = 1;
    // board
    engine::Color verticalLineColor = engine::Color::White();
    engine::Color topLimit = engine::Color::White();
    // text colours of the blocks
    engine::Color black = engine::Color::FromHex("#1B1F2B");
    engine::Color white = engine::Color::White();
    std::vector<BlockColor> blockColors;
    InfBlock infBlock;
    std::vector<std::string> skinSprites;
    engine::Color bgColor = engine::Color::FromHex("#1E2233");
    // UI Game
    engine::Color gTapPlayBG, gTapPlayFG;
    // UI Game Bar
    engine::Color gBTopAndBot, gBModeAndPause, gBScoreText, gBBestText, gBThemeBg, gBThemeAnim01,
        gBThemeAnim02, gBDiamonTab, gBDiamonPlus;
    // UI Choose Mode
    engine::Color cMClassicBtn, cMClassicText, cMTimeBtn, cMTimeText;
    // UI Continue
    engine::Color cContinueText, cCountNumberText, cBackwardCircke, cFrontCircle, cPlayOnBtn,
        cPlayOnTextAndIcon, cNoThanksText;
    // UI End
    engine::Color eGameOverText, eScoreText, eScoreValue, eBestValue, ePlayBtn, eIcon, eLeaderBoard,
        eRateUs, eMail, eShare;
    // UI Pause
    engine::Color pLeaderBoard, pMute, pVibrate, pShopCoin, pNoAd, pPlay, pReplay, pIconAndText;
    engine::Color nBg;
    // UI Ads Break
    engine::Color aText, aIcon;
    // UI Rating
    engine::Color rText, rButton, rActiveStar, rInActiveStar;
    // UI Shop Diamond
    engine::Color dElementBG;
    // Bright Line
    engine::Color brightLine = engine::Color::White();
    // The rainbow tile's gradient, top to bottom (the game's own addition to infBlock).
    std::vector<engine::Color> rainbowStops;
};

}  // namespace blendrix
