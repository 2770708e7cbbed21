#include "board/BoosterRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace blendrix {

BoosterTap BoosterRules::TapRemove(State state, bool inGame, bool animating) {
    // The game and animation checks hold back arming only; an armed booster can be put down
    // regardless.
    if (state == State::Playing && inGame && !animating)
        return BoosterTap::Arm;
    if (state == State::UseBoosterRemove)
        return BoosterTap::Disarm;
    return BoosterTap::Refuse;
}

BoosterTap BoosterRules::TapSwap(State state, bool inGame, bool animating) {
    // A first pick may be taken back with the button, not a finished second one.
    if (state == State::UseBoosterSwap || state == State::UseBoosterSwap01)
        return BoosterTap::Disarm;
    if (state == State::Playing && inGame && !animating)
        return BoosterTap::Arm;
    return BoosterTap::Refuse;
}

bool BoosterRules::Cancels(State state, BoosterKind& kind) {
    if (state == State::UseBoosterSwap || state == State::UseBoosterSwap01) {
        kind = BoosterKind::Spanner;
        return true;
    }
    if (state == State::UseBoosterRemove) {
        kind = BoosterKind::Hammer;
        return true;
    }
    return false;
}

int BoosterRules::BasePrice(BoosterKind kind, int useTimes) {
    const bool hammer = kind == BoosterKind::Hammer;
    const int first = hammer ? HAMMER_PRICE : SPANNER_PRICE;
    const int ceiling = hammer ? HAMMER_MAX_PRICE : SPANNER_MAX_PRICE;
    // Clamped before the multiplication, so a huge count cannot overflow.
    const int steps = std::clamp(useTimes, 0, (ceiling - first) / PRICE_STEP);
    // A hammer costs 50, then 60, and stays at 150 from the tenth use on. A negative count prices
    // as 0 uses.
    return std::min(first + PRICE_STEP * steps, ceiling);
}

float BoosterRules::ClampDiscount(float discount) {
    if (!(discount > 0))  // also NaN
        return 0;
    return std::min(discount, 1.0f);
}

int BoosterRules::Price(BoosterKind kind, int useTimes, float discount) {
    // Each step rounded to single precision, as the prices have always been worked out.
    const float keep = 1.0f - ClampDiscount(discount);
    const float base = static_cast<float>(BasePrice(kind, useTimes));
    const float product = keep * base;
    // One earlier hammer use and a discount of 0.125 give 0.875 x 60 = 52.5, so the price is 52.
    return static_cast<int>(std::floor(product));
}

std::string BoosterRules::DiscountText(float discount) {
    const float d = ClampDiscount(discount);
    if (d <= 0)
        return "";
    // The percent of the decimal the setting was written as (0.3, not the float's
    // 0.300000012): d * 100 in single precision would print 30.000002.
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, d);
    double fraction = 0;
    std::from_chars(buffer, written.ptr, fraction);
    written = std::to_chars(buffer, buffer + sizeof buffer, fraction * 100.0,
                            std::chars_format::general, DISCOUNT_DIGITS);
    return "-" + std::string(buffer, written.ptr) + "%";
}

int BoosterRules::DiamondsToTake(int freeUses, int diamonds, int price) {
    if (freeUses > 0)
        return 0;
    // A negative balance counts as 0, which also keeps clamp's upper bound from falling below its
    // lower one. A balance of 30 against a price of 50 gives 30.
    return std::clamp(price, 0, std::max(diamonds, 0));
}

}  // namespace blendrix
