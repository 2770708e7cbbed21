#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "game/State.h"

namespace blendrix {

class KeyFocus;

// A desktop player's keys, each through the call its touch or button makes:
//   Left / Right, 1-4   aim at a column, as a finger held on it (lane and ghost)
//   Space, Enter, Up    shoot, as that finger let go; the aim comes back for the next block
//   P                   the bar's pause button, on the board and on the pause menu
//   H, S                the hammer's and the spanner's buttons
//   M                   the pause menu's sound switch
// Off the board (a menu on top) the arrows and Enter move the focus ring and press its
// button; on the board Tab takes the ring onto the bar's buttons. Escape stays with the
// state manager. A touch lifts the key finger and hides the ring.
class GameKeys : public engine::Component {
public:
    // Where Space aims before any column was chosen: one left of the middle.
    static constexpr int FIRST_COLUMN = 1;

    // --- set by the scene builder ---
    KeyFocus* focus = nullptr;

    // The column the keys aim at, or -1 before the first aim.
    int Column() const { return column; }
    bool FingerDown() const { return fingerDown; }

    void Update() override;

private:
    // The board's touch panel would take a touch now: no menu, shield or sign over it.
    bool BoardTakesKeys() const;
    engine::Vec2 ColumnPoint(int col) const;
    void Aim(int col);
    void Shoot();
    // Takes the key finger off without a shot (the board lost the keys).
    void Lift();
    // Brings the aim back once the shot has flown or the game can aim again.
    void Follow();
    // Presses the button of that name if a pointer could press it now.
    bool PressButton(const char* name);
    void BoardKeys();
    void MenuKeys();
    void CommonKeys();

    int column = -1;
    bool fingerDown = false;
    // The keys own the aim: after a shot the finger comes back to the same column.
    bool following = false;
    // Tab put the ring on the bar while the board has the keys.
    bool barFocus = false;
    // Keys are in use (Escape, P, a key aim or shot): the next menu, whether a key opened
    // it or it came by itself (the end of a run), shows the ring at once.
    bool showOnMenu = false;
    std::string screen;  // the one on top last frame
    State pressedIn = State::None;
    bool pressedWhileShooting = false;
};

}  // namespace blendrix
