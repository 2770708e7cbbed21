#include "services/FirebaseRemoteConfigMgr.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/RemoteConfigService.h"

namespace blendrix {

struct FirebaseRemoteConfigMgr::Statics {
    Fields fields;  // written by the fetch completion only, before isFinish
    int defaultMode = 0;
    int enableLocalNoti = 0;
    std::atomic<bool> isFinish{false};
    std::atomic<bool> completionRan{false};
    bool started = false;
    std::string source;
    std::function<void()> applyPrices;
    // Declared last so it goes first: its worker ends while the fields still exist.
    std::unique_ptr<RemoteConfigService> service;
};

namespace {

const FirebaseRemoteConfigMgr::Fields& InAppDefaults() {
    static const FirebaseRemoteConfigMgr::Fields defaults;
    return defaults;
}

int ToInt(const char* key, int64_t value) {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        engine::Log::Warning(std::string("Remote config: ") + key + " is out of range");
        return 0;
    }
    return static_cast<int>(value);
}

float ToFloat(const char* key, double value) {
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        engine::Log::Warning(std::string("Remote config: ") + key + " is out of range");
        return 0.0f;
    }
    return static_cast<float>(value);
}

}  // namespace

FirebaseRemoteConfigMgr::Statics& FirebaseRemoteConfigMgr::GetStatics() {
    return engine::Engine::Get().Globals<Statics>();
}

void FirebaseRemoteConfigMgr::Awake() {
    Statics& statics = GetStatics();
    if (statics.started) {
        engine::Log::Warning("Remote config: already fetched in this launch");
        return;
    }
    statics.started = true;
    if (!statics.service)
        statics.service = std::make_unique<LocalRemoteConfig>(statics.source);
    RemoteConfigService* service = statics.service.get();
    RegisterDefaults(*service);
    // Both pointers are taken here, on the main thread: the worker must not look up the
    // engine's globals.
    Statics* target = &statics;
    service->FetchAsync(
        0, [target, service](FetchStatus status) { OnFetchDone(*target, *service, status); });
}

void FirebaseRemoteConfigMgr::RegisterDefaults(RemoteConfigService& service) {
    const Fields d;
    service.SetDefaults({
        {FBASE_AD_BREAK_COOLDOWN_TIME, RemoteValue::FromDouble(d.adBreakCooldownTime)},
        {FBASE_CAN_SHOW_SPLASH_AD, RemoteValue::FromBool(d.canShowSplashAd)},
        {FBASE_SHARE_FREE_DIAMOND, RemoteValue::FromLong(d.shareFreeDiamond)},
        {FBASE_BOOSTER_DISCOUNT_PERCENT, RemoteValue::FromDouble(d.boosterDiscountPercent)},
        {FBASE_AFK_ACTIVE_DURATION, RemoteValue::FromDouble(d.activeFromAFKDuration)},
        {FBASE_AFK_DURATION, RemoteValue::FromDouble(d.afkDuration)},
        {FBASE_NEW_GAME, RemoteValue::FromString(d.newGame)},
        {FBASE_RESET_ADBREAK_AFTER_REWARDED,
         RemoteValue::FromLong(d.resetAdbreakTimeAfterRewarded)},
        {FBASE_SHOULD_FORCE_UPDATE, RemoteValue::FromBool(d.ShouldForceUpdate)},
        {FBASE_SKIN_PRICE, RemoteValue::FromString(d.skinPrice)},
    });
}

// Runs on the service's thread: touches only `statics` and the service.
void FirebaseRemoteConfigMgr::OnFetchDone(Statics& statics, RemoteConfigService& service,
                                          FetchStatus status) {
    if (statics.completionRan.exchange(true)) {
        engine::Log::Warning("Remote config: the fetch reported twice; kept the first");
        return;
    }
    if (status != FetchStatus::Completed) {
        engine::Log::Warning("Load Config Failed.");
    } else {
        engine::Log::Warning("Load Config Completed.");
        service.Activate();
    }
    // Read even after a failure: the service answers the defaults.
    Fields& f = statics.fields;
    f.adBreakCooldownTime =
        static_cast<float>(service.GetValue(FBASE_AD_BREAK_COOLDOWN_TIME).LongValue());
    f.canShowSplashAd = service.GetValue(FBASE_CAN_SHOW_SPLASH_AD).BooleanValue();
    f.shareFreeDiamond =
        ToInt(FBASE_SHARE_FREE_DIAMOND, service.GetValue(FBASE_SHARE_FREE_DIAMOND).LongValue());
    f.boosterDiscountPercent =
        ToFloat(FBASE_BOOSTER_DISCOUNT_PERCENT,
                service.GetValue(FBASE_BOOSTER_DISCOUNT_PERCENT).DoubleValue());
    f.resetAdbreakTimeAfterRewarded =
        ToInt(FBASE_RESET_ADBREAK_AFTER_REWARDED,
              service.GetValue(FBASE_RESET_ADBREAK_AFTER_REWARDED).LongValue());
    f.afkDuration = static_cast<float>(service.GetValue(FBASE_AFK_DURATION).LongValue());
    f.activeFromAFKDuration =
        static_cast<float>(service.GetValue(FBASE_AFK_ACTIVE_DURATION).LongValue());
    f.newGame = service.GetValue(FBASE_NEW_GAME).StringValue();
    f.ShouldForceUpdate = service.GetValue(FBASE_SHOULD_FORCE_UPDATE).BooleanValue();
    f.skinPrice = service.GetValue(FBASE_SKIN_PRICE).StringValue();
    // Release: a reader that sees the flag also sees every field above.
    statics.isFinish.store(true, std::memory_order_release);
}

void FirebaseRemoteConfigMgr::UpdatePara() {
    if (const auto& apply = GetStatics().applyPrices)
        apply();
}

void FirebaseRemoteConfigMgr::SetPriceListener(std::function<void()> applyPrices) {
    GetStatics().applyPrices = std::move(applyPrices);
}

void FirebaseRemoteConfigMgr::UseService(std::unique_ptr<RemoteConfigService> service) {
    Statics& statics = GetStatics();
    if (statics.started) {
        engine::Log::Warning("Remote config: the fetch has started; the new service is ignored");
        return;
    }
    statics.service = std::move(service);
}

void FirebaseRemoteConfigMgr::SetSource(std::string source) {
    GetStatics().source = std::move(source);
}

bool FirebaseRemoteConfigMgr::IsFinish() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr && eng->Globals<Statics>().isFinish.load(std::memory_order_acquire);
}

const FirebaseRemoteConfigMgr::Fields& FirebaseRemoteConfigMgr::Values() {
    engine::Engine* eng = engine::Engine::TryGet();
    if (eng == nullptr)
        return InAppDefaults();
    const Statics& statics = eng->Globals<Statics>();
    return statics.isFinish.load(std::memory_order_acquire) ? statics.fields : InAppDefaults();
}

int FirebaseRemoteConfigMgr::defaultMode() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<Statics>().defaultMode : 0;
}

int FirebaseRemoteConfigMgr::enableLocalNoti() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<Statics>().enableLocalNoti : 0;
}

void FirebaseRemoteConfigMgr::SetDefaultMode(int value) {
    GetStatics().defaultMode = value;
}

void FirebaseRemoteConfigMgr::SetEnableLocalNoti(int value) {
    GetStatics().enableLocalNoti = value;
}

}  // namespace blendrix
