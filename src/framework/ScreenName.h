#pragma once

namespace blendrix {

// Every screen's name, the one place they are written. A screen's object carries its
// name, and switching, the top bar's moves and the driver's dumps all go by it. Kept
// this low so any layer that asks which screen is showing can compare against it.
struct ScreenName {
    static constexpr char GAME[] = "Game";
    static constexpr char PAUSE[] = "Pause";
    static constexpr char RULES[] = "Rules";
    static constexpr char CHOOSE_MODE[] = "ChooseMode";
    static constexpr char CONTINUE[] = "Continue";
    static constexpr char END[] = "End";
    static constexpr char RATE_US[] = "RateUs";
    static constexpr char COMPLIMENT[] = "Compliment";
    static constexpr char AD_BREAK[] = "AdBreak";
    static constexpr char RECORD[] = "Record";
    static constexpr char CHOOSE_SKIN[] = "ChooseSkin";
    static constexpr char SHOP_DIAMOND[] = "ShopDiamond";
    static constexpr char NOTI[] = "Noti";
    static constexpr const char* ALL[] = {
        GAME,       PAUSE,    RULES,  CHOOSE_MODE, CONTINUE,     END, RATE_US,
        COMPLIMENT, AD_BREAK, RECORD, CHOOSE_SKIN, SHOP_DIAMOND, NOTI};
};

}  // namespace blendrix
