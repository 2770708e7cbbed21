#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"

#include "services/RemoteValueTable.h"

namespace blendrix {

class RemoteConfigService;
enum class FetchStatus;

// The remote tuning values, read here from a local JSON file or an http(s) address
// (LocalRemoteConfig; none given: the in-app defaults), once per launch. The launch
// scene holds this component; creating it registers the in-app defaults and starts the
// fetch. The fetch completion copies every value into class-wide fields and then raises
// IsFinish(), which the launch scene polls. The completion may run on a worker thread: until
// IsFinish() the accessors answer the in-app defaults, afterwards the fetched values. Accessors are
// for the main thread.
class FirebaseRemoteConfigMgr : public engine::Component {
public:
    // The in-app defaults are the initial values. Every number among them has its range
    // in RemoteValueTable.
    struct Fields {
        float adBreakCooldownTime = 300;
        bool canShowSplashAd = false;
        int shareFreeDiamond = 250;
        float boosterDiscountPercent = 0;
        float activeFromAFKDuration = 29;
        float afkDuration = 59;
        std::string newGame;
        int resetAdbreakTimeAfterRewarded = 0;
        bool ShouldForceUpdate = false;
        std::string skinPrice;
        // The promotion panel's games, as the setting BLENDRIX_MORE_GAMES; empty: none.
        std::string moreGames;

        bool operator==(const Fields&) const = default;
    };

    void Awake() override;

    // Re-applies the values that need more than a field read (the game scene's start).
    static void UpdatePara();
    // What UpdatePara calls to apply the remote prices (the skins above, set by the scene
    // builder); without one it does nothing.
    static void SetPriceListener(std::function<void()> applyPrices);

    // Before the component is created: the service to use (tests), or the source of the
    // default one (the app, from the command line or environment).
    static void UseService(std::unique_ptr<RemoteConfigService> service);
    static void SetSource(std::string source);

    static bool IsFinish();
    // Valid while the engine runs.
    static const Fields& Values();
    static float adBreakCooldownTime() { return Values().adBreakCooldownTime; }
    static bool canShowSplashAd() { return Values().canShowSplashAd; }
    static int shareFreeDiamond() { return Values().shareFreeDiamond; }
    static float boosterDiscountPercent() { return Values().boosterDiscountPercent; }
    static float activeFromAFKDuration() { return Values().activeFromAFKDuration; }
    static float afkDuration() { return Values().afkDuration; }
    static const std::string& newGame() { return Values().newGame; }
    static const std::string& moreGames() { return Values().moreGames; }
    static int resetAdbreakTimeAfterRewarded() { return Values().resetAdbreakTimeAfterRewarded; }
    static bool ShouldForceUpdate() { return Values().ShouldForceUpdate; }
    static const std::string& skinPrice() { return Values().skinPrice; }

    // Fixed in-app switches with no remote key: tutorial's closing mode (0 = classic)
    // and the reminder notifications (0 = off).
    static int defaultMode();
    static int enableLocalNoti();
    static void SetDefaultMode(int value);
    static void SetEnableLocalNoti(int value);

private:
    struct Statics;
    static Statics& GetStatics();
    static void RegisterDefaults(RemoteConfigService& service);
    static void OnFetchDone(Statics& statics, RemoteConfigService& service, FetchStatus status);

    static constexpr const char* FBASE_AD_BREAK_COOLDOWN_TIME = "AdBreakCooldownTime";
    static constexpr const char* FBASE_CAN_SHOW_SPLASH_AD = "CanShowSplashAd";
    static constexpr const char* FBASE_SHARE_FREE_DIAMOND = "ShareFreeDiamond";
    static constexpr const char* FBASE_BOOSTER_DISCOUNT_PERCENT = "BoosterDiscountPercent";
    static constexpr const char* FBASE_AFK_ACTIVE_DURATION = "ActiveFromAFKDuration";
    static constexpr const char* FBASE_AFK_DURATION = "AFKDuration";
    static constexpr const char* FBASE_NEW_GAME = "NewGame";
    static constexpr const char* FBASE_MORE_GAMES = "MoreGames";
    static constexpr const char* FBASE_RESET_ADBREAK_AFTER_REWARDED =
        "ResetAdbreakTimeAfterRewarded";
    static constexpr const char* FBASE_SHOULD_FORCE_UPDATE = "ShouldForceUpdate";
    static constexpr const char* FBASE_SKIN_PRICE = "SkinPrice";

public:
    // What remote value `key` may be (src/services/RemoteValueTable.h); `key` must be one
    // the game reads.
    static const RemoteValueRule& RangeOf(const char* key);
    // Sets the number `key` names in `fields` as a fetch would: checked against its range,
    // and a whole number where the fetch reads whole seconds or counts. False, with `why`,
    // for a key that names no number field (SkinPrice is a document of prices) or a value
    // that does not fit, which leaves `fields` as it was.
    static bool SetNumber(Fields& fields, const std::string& key, double value, std::string& why);
};

}  // namespace blendrix
