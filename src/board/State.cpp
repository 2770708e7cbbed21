/*
 * Turns a play state into its name, using the enum's number as a table index, so the strings must
 * keep the order of the values in State.h.
 */
#include "board/State.h"

namespace blendrix {

const char* StateName(State state) {
    static const char* const names[] = {
        "None",
        "TouchToPlay",
        "Playing",
        "PrepareToEnd",
        "End",
        "PrepareToRemove",
        "Remove",
        "UseBoosterRemove",
        "UseBoosterRemove01",
        "UseBoosterSwap",
        "UseBoosterSwap01",
        "UseBoosterSwap02",
        "UseBoosterDouble",
        "UseBoosterDouble01",
        "TutorialStep00",
        "TutorialStep01",
        "TutorialStep02",
        "TutorialStep03",
        "TutorialStep04",
        "TutorialStep05",
    };
    const int i = static_cast<int>(state);
    // Numbers outside the table give "?" instead of reading past it.
    return i >= 0 && i < static_cast<int>(sizeof(names) / sizeof(names[0])) ? names[i] : "?";
}

}  // namespace blendrix
