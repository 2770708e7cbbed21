#pragma once

namespace blendrix {

// Why the balance moved: the bar picks its animation by it.
enum class DiamondReason {
    BoardDiamond,     // a diamond merged or hammered off a block; its gem flies to the bar
    DiamondBlock,     // a shot into a diamond-only block's cell
    VideoReward,      // the diamond shop's video
    ShareReward,      // a share of the game-over card
    ComplimentClaim,  // the compliment's plain reward
    ComplimentVideo,  // the compliment's tripled reward
    BoosterUse,       // a paid hammer or spanner
    SkinPurchase,     // a skin bought in the skin screen
};

const char* DiamondReasonName(DiamondReason reason);

struct DiamondChange {
    int before = 0;
    int after = 0;
    DiamondReason reason = DiamondReason::BoardDiamond;
};

// Hears every change of the balance, after it is stored: the top bar, which animates it.
class WalletListener {
public:
    virtual ~WalletListener() = default;
    virtual void OnDiamondsChanged(const DiamondChange& change) = 0;
};

// The diamond balance: the one place it changes. It lives in the stored preferences
// ("diamond", 150 on a fresh install) and is written at once; a credit stops at the top
// of int and a spend never takes the balance below 0.
class Wallet {
public:
    // A stored balance below 0 (edited by hand) counts as 0.
    static int Balance();
    static bool CanSpend(int amount) { return amount >= 0 && amount <= Balance(); }
    // A negative amount is refused with a warning.
    static void Credit(int amount, DiamondReason reason);
    // Takes `amount` when the balance covers it; otherwise nothing is taken and the
    // refusal is logged.
    static bool Spend(int amount, DiamondReason reason);

    // One listener at a time; the bar sets itself and clears itself when it goes.
    static void UseListener(WalletListener* listener);
    static WalletListener* Listener();

    static constexpr int START_BALANCE = 150;
};

}  // namespace blendrix
