#pragma once

namespace blendrix {

// The game controller's play state. Kept with the board rules: the booster rules read it.
enum class State {
    None = 0,
    TouchToPlay = 1,
    Playing = 2,
    PrepareToEnd = 3,
    End = 4,
    PrepareToRemove = 5,
    Remove = 6,
    UseBoosterRemove = 7,
    UseBoosterRemove01 = 8,
    UseBoosterSwap = 9,
    UseBoosterSwap01 = 10,
    UseBoosterSwap02 = 11,
    UseBoosterDouble = 12,
    UseBoosterDouble01 = 13,
    TutorialStep00 = 14,
    TutorialStep01 = 15,
    TutorialStep02 = 16,
    TutorialStep03 = 17,
    TutorialStep04 = 18,
    TutorialStep05 = 19,
};

const char* StateName(State state);
inline bool IsTutorialState(State s) {
    return s >= State::TutorialStep00 && s <= State::TutorialStep05;
}

}  // namespace blendrix
