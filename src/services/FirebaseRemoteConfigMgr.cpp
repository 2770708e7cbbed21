/*
 * Fetches the remote tuning values once per launch and publishes them to the main thread. Awake
 * registers the defaults and starts the fetch; OnFetchDone, possibly on a worker, checks each
 * number, fills the shared fields and raises isFinish last. Until that flag is seen, Values
 * answers a constant set of defaults, so readers need no lock. The service and its source must be
 * chosen before Awake. SetNumber applies the same range table to a caller's own Fields.
 */
#include "services/FirebaseRemoteConfigMgr.h"

#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/RemoteConfigService.h"

namespace blendrix {

// Kept among the engine's globals rather than in the component, so the values do not depend on the
// launch scene's object. The two atomics are the flags the completion may touch from a worker; the
// other plain members apart from the fields belong to the main thread.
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

// One constant object, so that Values can return a reference even when no engine exists.
const FirebaseRemoteConfigMgr::Fields& InAppDefaults() {
    static const FirebaseRemoteConfigMgr::Fields defaults;
    return defaults;
}

// A number that does not fit the field keeps the built-in default: read as 0 it
// would mean, for the ad cooldown, no cooldown at all.
void KeepDefault(const char* key) {
    engine::Log::Warning(std::string("Remote config: ") + key +
                         " does not fit its type; the default stays");
}

// Whole numbers as such ("-1000000", not "-1e+06").
std::string Number(double value) {
    // Below 1e15 the cast to int64_t cannot overflow. So 300.0 gives "300", while 0.5, infinity
    // and NaN go through the stream.
    if (std::floor(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<int64_t>(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

bool InRange(const char* key, double value, double fallback) {
    const RemoteValueRule& range = FirebaseRemoteConfigMgr::RangeOf(key);
    // Both bounds are allowed. A NaN fails both comparisons and is refused.
    if (value >= range.min && value <= range.max)
        return true;
    engine::Log::Warning(std::string("Remote config: ") + key + " = " + Number(value) +
                         " is outside " + Number(range.min) + ".." + Number(range.max) +
                         "; the default " + Number(fallback) + " stays");
    return false;
}

int LongAsInt(const RemoteConfigService& service, const char* key, int fallback) {
    const RemoteValue value = service.GetValue(key);
    const int64_t v = value.LongValue();
    // Checked before narrowing: 3000000000 fits int64_t but not a 32-bit int, and the cast would
    // yield some other number instead of the default.
    if (!value.FitsLong() || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max()) {
        KeepDefault(key);
        return fallback;
    }
    return InRange(key, static_cast<double>(v), fallback) ? static_cast<int>(v) : fallback;
}

// Whole seconds, as the service's integer view reads them.
float LongAsFloat(const RemoteConfigService& service, const char* key, float fallback) {
    const RemoteValue value = service.GetValue(key);
    if (!value.FitsLong()) {
        KeepDefault(key);
        return fallback;
    }
    const double v = static_cast<double>(value.LongValue());
    return InRange(key, v, fallback) ? static_cast<float>(v) : fallback;
}

float DoubleAsFloat(const RemoteConfigService& service, const char* key, float fallback) {
    const RemoteValue value = service.GetValue(key);
    const double v = value.DoubleValue();
    // Converting a double beyond float's range is undefined behaviour, so the size is tested
    // before the cast. A NaN is not caught by the fabs test, but InRange refuses it.
    if (!value.FitsDouble() || std::fabs(v) > std::numeric_limits<float>::max()) {
        KeepDefault(key);
        return fallback;
    }
    return InRange(key, v, fallback) ? static_cast<float>(v) : fallback;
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
    // Set before the fetch begins. From here UseService refuses a replacement, which would destroy
    // the service whose raw pointer the completion holds.
    statics.started = true;
    // A service given through UseService wins; only without one is the source read, and only at
    // this moment.
    if (!statics.service)
        statics.service = std::make_unique<LocalRemoteConfig>(statics.source);
    RemoteConfigService* service = statics.service.get();
    // Must come before the fetch, because OnFetchDone reads these defaults back when the fetch
    // fails.
    RegisterDefaults(*service);
    // Both pointers are taken here, on the main thread: the worker must not look up the
    // engine's globals.
    Statics* target = &statics;
    service->FetchAsync(
        0, [target, service](FetchStatus status) { OnFetchDone(*target, *service, status); });
}

void FirebaseRemoteConfigMgr::RegisterDefaults(RemoteConfigService& service) {
    // A fresh Fields carries the initial values from the header, so the registered defaults and
    // the fallbacks in OnFetchDone come from one place.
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
        {FBASE_MORE_GAMES, RemoteValue::FromString(d.moreGames)},
    });
}

// Runs on the service's thread: touches only `statics` and the service.
void FirebaseRemoteConfigMgr::OnFetchDone(Statics& statics, RemoteConfigService& service,
                                          FetchStatus status) {
    // The exchange lets exactly one caller through, even if two reports race. A second pass would
    // rewrite fields that the main thread may already be reading.
    if (statics.completionRan.exchange(true)) {
        engine::Log::Warning("Remote config: the fetch reported twice; kept the first");
        return;
    }
    if (status != FetchStatus::Completed) {
        engine::Log::Warning("Load Config Failed.");
    } else {
        engine::Log::Warning("Load Config Completed.");
        // Comes before the reads below, so that they see the values just fetched.
        service.Activate();
    }
    // Read even after a failure: the service answers the defaults.
    Fields& f = statics.fields;
    const Fields d;
    // Each number falls back on its own: a cooldown out of range keeps 300 without discarding the
    // other fetched values. Flags and texts are copied without a range check.
    f.adBreakCooldownTime =
        LongAsFloat(service, FBASE_AD_BREAK_COOLDOWN_TIME, d.adBreakCooldownTime);
    f.canShowSplashAd = service.GetValue(FBASE_CAN_SHOW_SPLASH_AD).BooleanValue();
    f.shareFreeDiamond = LongAsInt(service, FBASE_SHARE_FREE_DIAMOND, d.shareFreeDiamond);
    f.boosterDiscountPercent =
        DoubleAsFloat(service, FBASE_BOOSTER_DISCOUNT_PERCENT, d.boosterDiscountPercent);
    f.resetAdbreakTimeAfterRewarded =
        LongAsInt(service, FBASE_RESET_ADBREAK_AFTER_REWARDED, d.resetAdbreakTimeAfterRewarded);
    f.afkDuration = LongAsFloat(service, FBASE_AFK_DURATION, d.afkDuration);
    f.activeFromAFKDuration =
        LongAsFloat(service, FBASE_AFK_ACTIVE_DURATION, d.activeFromAFKDuration);
    f.newGame = service.GetValue(FBASE_NEW_GAME).StringValue();
    f.ShouldForceUpdate = service.GetValue(FBASE_SHOULD_FORCE_UPDATE).BooleanValue();
    f.skinPrice = service.GetValue(FBASE_SKIN_PRICE).StringValue();
    f.moreGames = service.GetValue(FBASE_MORE_GAMES).StringValue();
    // Release: a reader that sees the flag also sees every field above.
    statics.isFinish.store(true, std::memory_order_release);
}

const RemoteValueRule& FirebaseRemoteConfigMgr::RangeOf(const char* key) {
    if (const RemoteValueRule* rule = RemoteValueTable::Find(key))
        return *rule;
    // With assertions compiled out, the 0..0 rule below is returned, so any number but 0 is
    // refused and the default stays.
    assert(false && "every remote value the game reads is in the table");
    static constexpr RemoteValueRule NONE{"", RemoteValueType::Text, 0, 0, ""};
    return NONE;
}

bool FirebaseRemoteConfigMgr::SetNumber(Fields& fields, const std::string& key, double value,
                                        std::string& why) {
    struct Target {
        const char* key;
        std::function<void(Fields&, double)> set;
    };
    // Only number fields are listed; the key of a flag or a text falls through to the "no remote
    // number" answer.
    static const Target TARGETS[] = {
        {FBASE_AD_BREAK_COOLDOWN_TIME,
         [](Fields& f, double v) { f.adBreakCooldownTime = static_cast<float>(v); }},
        {FBASE_SHARE_FREE_DIAMOND,
         [](Fields& f, double v) { f.shareFreeDiamond = static_cast<int>(v); }},
        {FBASE_BOOSTER_DISCOUNT_PERCENT,
         [](Fields& f, double v) { f.boosterDiscountPercent = static_cast<float>(v); }},
        {FBASE_AFK_ACTIVE_DURATION,
         [](Fields& f, double v) { f.activeFromAFKDuration = static_cast<float>(v); }},
        {FBASE_AFK_DURATION, [](Fields& f, double v) { f.afkDuration = static_cast<float>(v); }},
        {FBASE_RESET_ADBREAK_AFTER_REWARDED,
         [](Fields& f, double v) { f.resetAdbreakTimeAfterRewarded = static_cast<int>(v); }},
    };
    for (const Target& t : TARGETS) {
        if (key != t.key)
            continue;
        const RemoteValueRule& range = RangeOf(t.key);
        // The isfinite test is needed here: a NaN compares false with both bounds and would
        // otherwise pass.
        if (!std::isfinite(value) || value < range.min || value > range.max) {
            why = key + " takes " + Number(range.min) + " to " + Number(range.max) + ", not " +
                  Number(value);
            return false;
        }
        // The fetch reads these through the integer view.
        if (range.type == RemoteValueType::Integer && std::floor(value) != value) {
            // Reached only for a value within range: 29.5 under an Integer rule is refused rather
            // than cut to 29.
            why = key + " takes a whole number, not " + Number(value);
            return false;
        }
        t.set(fields, value);
        return true;
    }
    why = "no remote number is called " + key;
    return false;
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
    // Passing null is the same as never calling this: Awake then builds the local service.
    statics.service = std::move(service);
}

void FirebaseRemoteConfigMgr::SetSource(std::string source) {
    // Has no effect once Awake has built the service, which receives the source in its
    // constructor.
    GetStatics().source = std::move(source);
}

bool FirebaseRemoteConfigMgr::IsFinish() {
    engine::Engine* eng = engine::Engine::TryGet();
    // Without an engine the answer is simply false. The acquire pairs with the release store in
    // OnFetchDone.
    return eng != nullptr && eng->Globals<Statics>().isFinish.load(std::memory_order_acquire);
}

const FirebaseRemoteConfigMgr::Fields& FirebaseRemoteConfigMgr::Values() {
    engine::Engine* eng = engine::Engine::TryGet();
    if (eng == nullptr)
        return InAppDefaults();
    const Statics& statics = eng->Globals<Statics>();
    // Readers get the whole default set or the whole fetched set, never a mixture. A reference
    // taken before the finish keeps pointing at the defaults, so call this again instead of
    // holding on to it.
    return statics.isFinish.load(std::memory_order_acquire) ? statics.fields : InAppDefaults();
}

int FirebaseRemoteConfigMgr::defaultMode() {
    engine::Engine* eng = engine::Engine::TryGet();
    // The 0 given without an engine equals the initial value in Statics.
    return eng != nullptr ? eng->Globals<Statics>().defaultMode : 0;
}

int FirebaseRemoteConfigMgr::enableLocalNoti() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<Statics>().enableLocalNoti : 0;
}

void FirebaseRemoteConfigMgr::SetDefaultMode(int value) {
    // The setters use Get where the getters use TryGet, so call them only while the engine exists.
    GetStatics().defaultMode = value;
}

void FirebaseRemoteConfigMgr::SetEnableLocalNoti(int value) {
    GetStatics().enableLocalNoti = value;
}

}  // namespace blendrix
