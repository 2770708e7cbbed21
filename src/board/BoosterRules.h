#pragma once

#include <algorithm>
#include <string>

#include "board/State.h"

namespace blendrix {

enum class BoosterKind { Hammer, Spanner };

// What a tap on a booster button does in the current play state.
enum class BoosterTap { Arm, Disarm, Refuse };

// The boosters' rules on plain values: which play state takes a tap or a cancel, the
// price of a paid use, how a use is paid and how merges charge the buttons. The game
// controller and the buttons ask these first and then act, so the rules run without a view.
class BoosterRules {
public:
    static constexpr const char* TRY_LATER = "Please try later";
    static constexpr int HAMMER_PRICE = 50;
    static constexpr int HAMMER_MAX_PRICE = 150;
    static constexpr int SPANNER_PRICE = 100;
    static constexpr int SPANNER_MAX_PRICE = 250;
    static constexpr int PRICE_STEP = 10;
    // Merges that make this value or more charge the spanner, smaller ones the hammer.
    static constexpr int SPANNER_CHARGE_VALUE = 6;
    // Charges a button collects towards one free use.
    static constexpr int MAX_MATCH = 20;

    // `animating`: a shot, a merge chain or a booster is still running.
    static BoosterTap TapRemove(State state, bool inGame, bool animating);
    static BoosterTap TapSwap(State state, bool inGame, bool animating);
    // The booster the overlay's close control leaves, or false when none is armed.
    static bool Cancels(State state, BoosterKind& kind);

    // Base price after `useTimes` paid uses this run, before the discount.
    static int BasePrice(BoosterKind kind, int useTimes);
    // floor((1 - d) x base) in single precision; `discount` outside 0..1 counts as its bound.
    static int Price(BoosterKind kind, int useTimes, float discount);
    // The discount badge: "-20%" for 0.2, "-12.5%" for 0.125, "-30%" for 0.3; at most
    // DISCOUNT_DIGITS significant digits, so it stays inside its pill; empty when there is none.
    static constexpr int DISCOUNT_DIGITS = 7;
    static std::string DiscountText(float discount);
    static float ClampDiscount(float discount);

    // A use can go ahead when a free one is held or the balance covers the price.
    static bool CanPay(int freeUses, int diamonds, int price) {
        return freeUses > 0 || diamonds >= price;
    }
    // Diamonds a finished use takes: 0 when a free use pays, never more than the balance.
    static int DiamondsToTake(int freeUses, int diamonds, int price);

    static BoosterKind ChargedBy(int mergedValue) {
        return mergedValue >= SPANNER_CHARGE_VALUE ? BoosterKind::Spanner : BoosterKind::Hammer;
    }

    // A button's charge after one step or after a restore: a full charge is one free
    // use, and the count starts again from 0.
    struct Charge {
        int count = 0;
        bool freeUse = false;
    };
    static Charge AfterMatch(int count) { return Filled(std::min(count + 1, MAX_MATCH)); }
    static Charge Restored(int stored) { return Filled(std::clamp(stored, 0, MAX_MATCH)); }

private:
    static Charge Filled(int count) {
        return count >= MAX_MATCH ? Charge{0, true} : Charge{count, false};
    }
};

}  // namespace blendrix
