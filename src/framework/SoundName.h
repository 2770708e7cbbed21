/*
 * Holds the sound names as compile-time character arrays, with two tables over them: MATCH to pick
 * a chain sound by index, ALL to walk the whole set. Both tables point at the arrays, so a name's
 * text is changed in one place. Since the text is also a file name, changing it means renaming the
 * asset as well.
 */
#pragma once

namespace blendrix {

// Every sound effect the game plays, the one place their names are written. A name is
// also its asset's file name (Musics/NAME.wav, made by tools/synth).
struct SoundName {
    static constexpr char SHOOT[] = "Shoot";
    static constexpr char PUT[] = "Put";
    // MATCH counts from 0 and these names from 1: step 0 is match_1 and step 2 is match_3. The
    // table has six entries, so a step above 5 has to be brought down to 5 before indexing.
    static constexpr char MATCH_1[] = "match_1";
    static constexpr char MATCH_2[] = "match_2";
    static constexpr char MATCH_3[] = "match_3";
    static constexpr char MATCH_4[] = "match_4";
    static constexpr char MATCH_5[] = "match_5";
    static constexpr char MATCH_6[] = "match_6";
    static constexpr char MERGE_DIAMOND[] = "Merge_Diamond";
    // The space is part of the file name: Musics/Achievement 2.wav.
    static constexpr char ACHIEVEMENT_2[] = "Achievement 2";
    static constexpr char BIG_BONUS[] = "Big Bonus";
    static constexpr char CONFETTI_CANNONS[] = "ConfettiCannons";
    static constexpr char DISAPPEAR_INF[] = "DisappearINF";
    static constexpr char DIAMOND_APPEAR[] = "Diamond_Appear";
    static constexpr char DIAMOND_2[] = "Diamond2";
    static constexpr char BUY_DIAMOND[] = "BuyDiamond";
    // Letter case counts where the file system tells it apart, so the mixed styles here cannot be
    // evened out without renaming assets.
    static constexpr char WARNING_2[] = "warning2";
    static constexpr char CLOCK_END[] = "ClockEnd";
    static constexpr char CLOCK[] = "Clock";
    static constexpr char AREA_BLASTER[] = "areablaster";
    static constexpr char BOOSTER_CHOOSED[] = "Booster_Choosed";
    static constexpr char BUTTON_2[] = "Button2";
    static constexpr char HAMMER[] = "Hammer";
    static constexpr char SPANNER[] = "Spanner";
    static constexpr char DOUBLE[] = "Double";
    static constexpr char SELECT[] = "Select";
    static constexpr char NOTIFICATION_SOUND_12[] = "Notification Sound 12";
    static constexpr char TAP_TO_PLAY[] = "TapToPlay";
    static constexpr char MYSTERY[] = "Mystery";
    static constexpr char AD_BREAK[] = "AdBreak";
    static constexpr char BUTTON_GAME_OVER[] = "ButtonGameOver";
    static constexpr char SCORE[] = "Score";
    static constexpr char SHINE[] = "Shine";
    // The chain sounds, by the step of the chain (0: its first merge, 5 and on: the last).
    static constexpr const char* MATCH[] = {MATCH_1, MATCH_2, MATCH_3, MATCH_4, MATCH_5, MATCH_6};
    // Kept by hand, in the order of declaration: a name added above compiles without being listed
    // here, and code walking ALL would then miss it.
    static constexpr const char* ALL[] = {
        SHOOT,
        PUT,
        MATCH_1,
        MATCH_2,
        MATCH_3,
        MATCH_4,
        MATCH_5,
        MATCH_6,
        MERGE_DIAMOND,
        ACHIEVEMENT_2,
        BIG_BONUS,
        CONFETTI_CANNONS,
        DISAPPEAR_INF,
        DIAMOND_APPEAR,
        DIAMOND_2,
        BUY_DIAMOND,
        WARNING_2,
        CLOCK_END,
        CLOCK,
        AREA_BLASTER,
        BOOSTER_CHOOSED,
        BUTTON_2,
        HAMMER,
        SPANNER,
        DOUBLE,
        SELECT,
        NOTIFICATION_SOUND_12,
        TAP_TO_PLAY,
        MYSTERY,
        AD_BREAK,
        BUTTON_GAME_OVER,
        SCORE,
        SHINE,
    };
};

}  // namespace blendrix
