/*
 * Checks each credit and spend of diamonds, stores the new balance and then tells the listener.
 * Credit and Spend read the balance, refuse what is out of range with a warning, and hand the old
 * and new amounts to Store, the one place here that writes. The listener sits in the engine's
 * globals, so the engine must exist.
 */
#include "data/Wallet.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/Saturating.h"
#include "platform/PreferenceStore.h"

namespace blendrix {

namespace {
constexpr const char* KEY = "diamond";

struct WalletStatics {
    WalletListener* listener = nullptr;
};
WalletStatics& Statics() {
    return engine::Engine::Get().Globals<WalletStatics>();
}

// Writes before it calls, so a listener that asks for the balance sees the new one. A credit or
// spend of 0 passes through here too and is announced.
void Store(int before, int after, DiamondReason reason) {
    GameData::Store().SetInt(KEY, after);
    if (WalletListener* l = Statics().listener)
        l->OnDiamondsChanged({before, after, reason});
}
}  // namespace

const char* DiamondReasonName(DiamondReason reason) {
    switch (reason) {
        case DiamondReason::BoardDiamond:
            return "board diamond";
        case DiamondReason::DiamondBlock:
            return "diamond block";
        case DiamondReason::VideoReward:
            return "video reward";
        case DiamondReason::ShareReward:
            return "share reward";
        case DiamondReason::ComplimentClaim:
            return "compliment";
        case DiamondReason::ComplimentVideo:
            return "compliment video";
        case DiamondReason::BoosterUse:
            return "booster";
        case DiamondReason::SkinPurchase:
            return "skin";
    }
    return "?";
}

int Wallet::Balance() {
    return GameData::GetDiamond();
}

void Wallet::Credit(int amount, DiamondReason reason) {
    if (amount < 0) {
        engine::Log::Warning("Refused a credit of " + std::to_string(amount) + " diamonds (" +
                             DiamondReasonName(reason) + ")");
        return;
    }
    const int before = Balance();
    // The sum stops at INT_MAX, so the reported rise can be smaller than `amount`: 2147483640 plus
    // 10 gives 2147483647, a rise of 7.
    Store(before, Saturating::Add(before, amount), reason);
}

bool Wallet::Spend(int amount, DiamondReason reason) {
    const int before = Balance();
    if (amount < 0 || amount > before) {
        engine::Log::Warning("Refused to spend " + std::to_string(amount) + " of " +
                             std::to_string(before) + " diamonds (" + DiamondReasonName(reason) +
                             ")");
        return false;
    }
    Store(before, before - amount, reason);
    return true;
}

void Wallet::UseListener(WalletListener* listener) {
    Statics().listener = listener;
}

WalletListener* Wallet::Listener() {
    return Statics().listener;
}

}  // namespace blendrix
